#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>
#include <unistd.h>

namespace qx::test {

// Removes the folders FreshTestFolder made for a test once the test has
// passed; a failed test's folders stay for a look at what it wrote.
class PassedTestFolderRemover : public ::testing::EmptyTestEventListener {
public:
    void Add(const std::filesystem::path& dir) { made_.push_back(dir); }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (info.result() != nullptr && info.result()->Passed())
            for (const std::filesystem::path& dir : made_) {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        made_.clear();
    }

private:
    std::vector<std::filesystem::path> made_;
};

// The one remover of the test program, listening from its first use on;
// gtest owns it.
inline PassedTestFolderRemover& TestFolderRemover()
{
    static PassedTestFolderRemover* remover = [] {
        auto* r = new PassedTestFolderRemover;
        ::testing::UnitTest::GetInstance()->listeners().Append(r);
        return r;
    }();
    return *remover;
}

// A fresh, empty folder under the temp directory for the running test,
// named from the prefix, the test's suite and name and the process id,
// since ctest runs tests side by side. Removed when the test passes, kept
// for a look at what a failed test wrote.
inline std::filesystem::path FreshTestFolder(const std::string& prefix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TestFolderRemover().Add(dir);
    return dir;
}

// A FreshTestFolder that is removed with the object.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix) : path_(FreshTestFolder(prefix)) {}
    ~TestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace qx::test
