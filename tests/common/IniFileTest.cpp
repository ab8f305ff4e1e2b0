/*
 * Tests `qx::IniFile`: case-insensitive lookup, typed reads that fall back to the default on
 * values that are not numbers, edits that keep the file's layout, and one-sentence parse errors
 * that name the file. Text is parsed through `Parse` with the name "test.ini", which appears in
 * the error messages. Files go through `Load` and `Save`.
 */
#include "common/IniFile.h"
#include "common/QuiltixError.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

qx::IniFile Parse(const std::string& text)
{
    return qx::IniFile::Parse(text, "test.ini");
}

} // namespace

TEST(IniFile, NamesMatchCaseInsensitivelyAndKeepTheirSpelling)
{
    // Section and key names match in any case, while `Sections` and `Keys` return the file's
    // spelling. The value loses the blanks around it.
    const qx::IniFile ini = Parse("[LibCFG07]\r\nColType=30\r\nPath = /photos/a \r\n");
    EXPECT_EQ(ini.ReadInteger("libcfg07", "COLTYPE", 0), 30);
    EXPECT_EQ(ini.ReadString("LIBCFG07", "path", "x"), "/photos/a");
    EXPECT_EQ(ini.Sections(), std::vector<std::string>{"LibCFG07"});
    EXPECT_EQ(ini.Keys("libcfg07"), (std::vector<std::string>{"ColType", "Path"}));
}

TEST(IniFile, NumbersFallBackWhenTheValueIsNotOne)
{
    // Each key probes one edge of number parsing: signs, hex, overflow, comma decimals, empty
    // values and 32-bit limits.
    const qx::IniFile ini = Parse("[n]\nint=-42\nhex=0x1F\nbad=12abc\nbig=99999999999\nf=0.75\nneg=-0.5\ncomma=0,75\n"
                                  "empty=\nminus2=--9223372036854775808\nhexminus=-0x-8000000000000000\n"
                                  "plusminus=+-5\nminusplus=-+5\nlowest=-2147483648\nbelow=-2147483649\n"
                                  "highest=+2147483647\nsignonly=-\nhexsign=0x+1F\n");
    struct Case {
        const char* key;
        int asInt;
        double asFloat;
    };
    // The int and float readers differ. "hex" is 31 as an integer but falls back as a float. "big"
    // and "below" overflow `int` and fall back, yet read fine as doubles.
    const Case cases[] = {
        {"int", -42, -42.0}, {"hex", 31, 7.0},    {"bad", 7, 7.0},   {"big", 7, 99999999999.0},
        {"f", 7, 0.75},      {"neg", 7, -0.5},    {"comma", 7, 7.0}, {"empty", 7, 7.0},
        {"missing", 7, 7.0},
        // One sign at most: a second one once let the lowest 64-bit value
        // through to be negated.
        {"minus2", 7, 7.0},  {"hexminus", 7, 7.0},  {"plusminus", 7, 7.0}, {"minusplus", 7, 7.0},
        {"lowest", INT32_MIN, -2147483648.0},      {"below", 7, -2147483649.0},
        {"highest", INT32_MAX, 2147483647.0},      {"signonly", 7, 7.0},  {"hexsign", 7, 7.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadInteger("n", c.key, 7), c.asInt) << c.key;
        EXPECT_EQ(ini.ReadFloat("n", c.key, 7.0), c.asFloat) << c.key;
    }
    // The value -42 reads as true; a missing key gives the default.
    EXPECT_TRUE(ini.ReadBool("n", "int", false));
    EXPECT_FALSE(ini.ReadBool("n", "missing", false));
}

TEST(IniFile, RewriteKeepsUnknownSectionsKeysCommentsAndOrder)
{
    qx::IniFile ini = Parse("; made by hand\r\n[pathpara]\r\nOwn=keep me\r\nProjectpath=/old\r\n\r\n"
                            "[extra]\r\nz=1\r\n\r\n");
    // The existing key keeps its spelling "Projectpath" and its place. A new key goes after the
    // section's last key, before the blank line. A new section is appended at the end with a
    // trailing blank line.
    ini.WriteString("PATHPARA", "projectpath", "/new");
    ini.WriteString("pathpara", "Projectname", "p1");
    ini.WriteInteger("renderpara", "ver", 10);
    EXPECT_EQ(ini.ToText(), "; made by hand\r\n[pathpara]\r\nOwn=keep me\r\nProjectpath=/new\r\n"
                            "Projectname=p1\r\n\r\n[extra]\r\nz=1\r\n\r\n[renderpara]\r\nver=10\r\n\r\n");
}

TEST(IniFile, BlanksAtTheEndsOfAValueSurviveARoundTrip)
{
    qx::IniFile ini;
    // `Parse` trims values, so `ToText` must write padding and quotes in a form that reads back
    // exactly.
    ini.WriteString("s", "a", " padded ");
    ini.WriteString("s", "b", "\"quoted\"");
    ini.WriteFloat("s", "f", 1.5);
    const qx::IniFile back = Parse(ini.ToText());
    EXPECT_EQ(back.ReadString("s", "a", ""), " padded ");
    EXPECT_EQ(back.ReadString("s", "b", ""), "\"quoted\"");
    EXPECT_EQ(back.ReadFloat("s", "f", 0), 1.5);
}

TEST(IniFile, EraseAndDeleteRemoveOnlyWhatIsNamed)
{
    qx::IniFile ini = Parse("[a]\nx=1\ny=2\n[b]\nx=3\n");
    // Deleting ignores case in names, as reads do.
    ini.DeleteKey("A", "X");
    ini.EraseSection("B");
    EXPECT_FALSE(ini.ValueExists("a", "x"));
    EXPECT_TRUE(ini.ValueExists("a", "y"));
    EXPECT_FALSE(ini.SectionExists("b"));
}

TEST(IniFile, MalformedTextIsRefusedWithTheLine)
{
    struct Case {
        std::string text;
        std::string sentence;
    };
    const std::string prefix = "The ini file \"test.ini\" ";
    // Line numbers count from 1, and a CRLF line counts once. The explicit length of 7 keeps the
    // NUL byte, which makes the whole text "not a text file".
    const Case cases[] = {
        {"[open\nx=1\n", prefix + "has a malformed line 1: the section name has no closing bracket."},
        {"[s]\nx=1\njust words\n",
         prefix + "has a malformed line 3: it is neither a section, a key with a value, nor a comment."},
        {"x=1\n[s]\n", prefix + "has a malformed line 1: a key appears before the first section."},
        {"[s]\r\n=5\r\n", prefix + "has a malformed line 2: the key name is empty."},
        {std::string("[s]\nx=\0\n", 7), prefix + "is not a text file."},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const qx::QuiltixError& e) {
            EXPECT_EQ(std::string(e.what()), c.sentence);
        }
    }
}

TEST(IniFile, MissingFileIsEmptyAndSaveWritesCrLf)
{
    const fs::path dir = qx::test::FreshTestFolder("qx_common_ini_");
    // A missing file loads as an empty ini rather than throwing, unlike `ReadWholeFile`.
    EXPECT_TRUE(qx::IniFile::Load(dir / "none.ini").Sections().empty());
    qx::IniFile ini;
    ini.WriteString("brief", "maskcount", "5");
    ini.Save(dir / "out.ini");
    std::ifstream in(dir / "out.ini", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // `Save` writes CRLF line ends and a blank line after each section.
    EXPECT_EQ(text, "[brief]\r\nmaskcount=5\r\n\r\n");
    EXPECT_EQ(qx::IniFile::Load(dir / "out.ini").ReadInteger("BRIEF", "MaskCount", 0), 5);
}
