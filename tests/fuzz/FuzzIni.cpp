/*
 * Parses the input as INI text and reads every key of every section as integer, float and bool,
 * each with a default. It then parses the file's written text once more.
 */
#include "FuzzInput.h"

#include "common/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return qx::fuzz::Refusable([&] {
        const qx::IniFile ini = qx::IniFile::Parse(qx::fuzz::Text(data, size), "fuzz.ini");
        for (const std::string& section : ini.Sections())
            for (const std::string& key : ini.Keys(section)) {
                ini.ReadInteger(section, key, 0);
                ini.ReadFloat(section, key, 0.0);
                ini.ReadBool(section, key, false);
            }
        qx::IniFile::Parse(ini.ToText(), "fuzz.ini");
    });
}
