#pragma once

#include "common/WriteFault.h"

#include <filesystem>
#include <string>

namespace qx::test {

// Makes the `occurrence`-th write (counted from 1) of a file named `name`
// fail as a full disk does, for as long as it lives.
class DiskFullAt {
public:
    DiskFullAt(std::string name, int occurrence)
    {
        SetWriteFault([name = std::move(name), occurrence, seen = 0](const std::filesystem::path& file) mutable {
            return file.filename() == name && ++seen == occurrence;
        });
    }
    ~DiskFullAt() { SetWriteFault({}); }
    DiskFullAt(const DiskFullAt&) = delete;
    DiskFullAt& operator=(const DiskFullAt&) = delete;
};

} // namespace qx::test
