/*
 * Holds an ini file as ordered sections of entries, so loading, editing and saving keeps comments,
 * blank lines and order. Parse turns each line into an entry: blank and comment lines keep the raw
 * line with an empty Key, and lines before the first header go to the preamble. Section and key
 * lookups ignore case and take the first match. Readers parse a stored value on request and return
 * the fallback on any error. Writers replace or insert entries, and ToText rebuilds the text with
 * CRLF line ends.
 */
#include "common/IniFile.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <utility>

namespace qx {

namespace {

// Letters are compared through tolower, so Colors matches COLORS; the unsigned char cast keeps
// bytes above 127 from becoming negative arguments.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Blank lines and lines starting with ';' or '#' are kept as they are and written back unchanged.
bool IsKeptVerbatim(std::string_view trimmed)
{
    return trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#';
}

// Values may be quoted to keep leading or trailing blanks; the quotes are
// not part of the value.
std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        return v.substr(1, v.size() - 2);
    return v;
}

[[noreturn]] void Malformed(const std::filesystem::path& source, int line, const std::string& what)
{
    throw QuiltixError("The ini file " + QuotedPath(source) + " has a malformed line " + std::to_string(line) +
                       ": " + what + ".");
}

// Quotes protect blanks at either end (the reader trims them) and values
// that are themselves quoted.
std::string StoredValue(std::string_view value)
{
    // A value with a blank at either end, or one already wrapped in quotes, gets one more pair of
    // quotes, so the reader's single unquote gives back the value exactly.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    std::string stored;
    if (quoted || Trim(value).size() != value.size()) {
        stored.reserve(value.size() + 2);
        stored.push_back('"');
        stored.append(value);
        stored.push_back('"');
        return stored;
    }
    stored.assign(value);
    return stored;
}

std::string FormatFloat(double value)
{
    char buffer[64];
    // to_chars without a format writes the shortest text that reads back to the same double, so
    // 0.1 becomes 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

IniFile IniFile::Load(const std::filesystem::path& file)
{
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, loads as an empty ini instead of
    // failing.
    if (!std::filesystem::exists(file, ec))
        return IniFile();
    const auto bytes = ReadWholeFile(file);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file);
}

IniFile IniFile::Parse(std::string_view text, const std::filesystem::path& source)
{
    if (text.find('\0') != std::string_view::npos)
        throw QuiltixError("The ini file " + QuotedPath(source) + " is not a text file.");
    IniFile ini;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline, and a trailing newline ends the loop without adding an
        // empty line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        // Entries bind to the latest section, or to the preamble before the first header.
        std::vector<Entry>& entries = ini.sections_.empty() ? ini.preamble_ : ini.sections_.back().Entries;
        if (IsKeptVerbatim(trimmed)) {
            // The untrimmed line is stored, so its indentation survives a save.
            entries.push_back({std::string(), std::string(line)});
        } else if (trimmed.front() == '[') {
            if (trimmed.back() != ']')
                Malformed(source, lineNumber, "the section name has no closing bracket");
            // The name is trimmed inside the brackets, so [ Colors ] names Colors; repeated
            // sections are kept, and lookups find the first one.
            ini.sections_.push_back({std::string(Trim(trimmed.substr(1, trimmed.size() - 2))), {}});
        } else {
            const std::size_t eq = trimmed.find('=');
            if (eq == std::string_view::npos)
                Malformed(source, lineNumber, "it is neither a section, a key with a value, nor a comment");
            if (ini.sections_.empty())
                Malformed(source, lineNumber, "a key appears before the first section");
            const std::string_view key = Trim(trimmed.substr(0, eq));
            if (key.empty())
                Malformed(source, lineNumber, "the key name is empty");
            // Only the first '=' splits the line, so a=b=c has the value b=c; quotes stay in the
            // stored value and are removed only when it is read.
            entries.push_back({std::string(key), std::string(Trim(trimmed.substr(eq + 1)))});
        }
    }
    return ini;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    for (const Section& s : sections_)
        if (SameName(s.Name, name))
            return &s;
    return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    for (const Entry& e : s->Entries)
        if (!e.Key.empty() && SameName(e.Key, key))
            return &e;
    return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> names;
    for (const Section& s : sections_)
        names.push_back(s.Name);
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const
{
    std::vector<std::string> keys;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->Entries)
            if (!e.Key.empty())
                keys.push_back(e.Key);
    return keys;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Entry* e = FindEntry(section, key);
    return std::string(e ? Unquote(e->Value) : fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const Entry* e = FindEntry(section, key);
    if (!e)
        return fallback;
    std::string_view v = Unquote(e->Value);
    const bool negative = !v.empty() && v.front() == '-';
    if (!v.empty() && (v.front() == '-' || v.front() == '+'))
        v.remove_prefix(1);
    int base = 10;
    // The 0x prefix may follow the sign, so -0x10 reads as -16; a bare 0x is too short for hex and
    // fails as a decimal.
    if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
        base = 16;
        v.remove_prefix(2);
    }
    // Only digits may follow the one sign; an unsigned read refuses a
    // second sign by itself.
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(v.data(), v.data() + v.size(), magnitude, base);
    // Empty text, a value past 64 bits, or leftover characters all give the fallback.
    if (v.empty() || result.ec != std::errc() || result.ptr != v.data() + v.size())
        return fallback;
    // A negative magnitude may reach 2^31, so -2147483648 fits, while positive values stop at
    // 2147483647.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : INT32_MAX;
    if (magnitude > limit)
        return fallback;
    const std::int64_t value = static_cast<std::int64_t>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const
{
    const Entry* e = FindEntry(section, key);
    if (!e)
        return fallback;
    std::string_view v = Unquote(e->Value);
    // from_chars takes a minus but no plus, so a plus is dropped here as
    // long as no second sign follows it.
    if (v.size() > 1 && v.front() == '+' && v[1] != '-')
        v.remove_prefix(1);
    double value = 0;
    // Only fixed notation is read, so in 1e5 the parse stops after the 1, the end check fails, and
    // the fallback is returned.
    const auto result = std::from_chars(v.data(), v.data() + v.size(), value, std::chars_format::fixed);
    if (v.empty() || result.ec != std::errc() || result.ptr != v.data() + v.size())
        return fallback;
    return value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    // Any nonzero integer counts as true; words such as true are not integers and give the
    // fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section* s = FindSection(section);
    if (!s) {
        // A missing section is added at the end under the name as given.
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    for (Entry& e : s->Entries)
        if (!e.Key.empty() && SameName(e.Key, key)) {
            // Only the first matching key changes; later duplicates keep their values.
            e.Value = StoredValue(value);
            return;
        }
    // New keys go after the last key, ahead of the blank lines that close
    // the section.
    auto pos = s->Entries.end();
    // The loop steps back over trailing keyless entries, comments included; with the entries a=1,
    // a blank line and a blank line, the new key lands at index 1.
    while (pos != s->Entries.begin() && std::prev(pos)->Key.empty())
        --pos;
    s->Entries.insert(pos, {std::string(key), StoredValue(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value)
{
    WriteString(section, key, FormatFloat(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::EraseSection(std::string_view section)
{
    // Every section of that name is removed, duplicates included.
    std::erase_if(sections_, [&](const Section& s) { return SameName(s.Name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    if (Section* s = FindSection(section))
        std::erase_if(s->Entries, [&](const Entry& e) { return !e.Key.empty() && SameName(e.Key, key); });
}

std::string IniFile::ToText() const
{
    std::string text;
    const auto put = [&text](const std::vector<Entry>& entries) {
        for (const Entry& e : entries)
            text += (e.Key.empty() ? e.Value : e.Key + "=" + e.Value) + "\r\n";
    };
    put(preamble_);
    for (const Section& s : sections_) {
        text += "[" + s.Name + "]\r\n";
        put(s.Entries);
        // A separating blank line is added unless the section already ends with one, so loading
        // and saving again adds no blank lines.
        if (s.Entries.empty() || !s.Entries.back().Key.empty() || !Trim(s.Entries.back().Value).empty())
            text += "\r\n";
    }
    return text;
}

void IniFile::Save(const std::filesystem::path& file) const
{
    // Saving goes through the atomic writer, so a failed save leaves the old file as it was.
    WriteFileAtomically(file, ToText());
}

} // namespace qx
