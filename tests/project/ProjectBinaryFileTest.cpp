/*
 * Tests the encoding and decoding of a TqxProject07 record as a 328-byte binary project file. The
 * file starts with eight 32-bit section sizes, followed by the sections in order. The probes list
 * every stored field with its offset and a poked value. A decoded record can therefore be compared
 * field by field with either the poked record or a default one. The tests cover the golden bytes
 * of a default record, reading back every field, normalising out-of-range values, sections stored
 * larger or smaller than standard, and refusing files whose header and length disagree.
 */
#include "project/ProjectBinaryFile.h"

#include "common/FileIO.h"
#include "common/QuiltixError.h"

#include "ProjectFieldProbes.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

namespace fs = std::filesystem;
using probes::AllFields;
using probes::kSectionSize;
using probes::kSectionStart;
using probes::PokedFileBytes;
using probes::PokedProject;
using qx::TqxProject07;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes value as probes::Le32 lays it out, so a negative size goes in as its two's-complement bit
// pattern.
void Put32(Bytes& bytes, int offset, std::int32_t value)
{
    const auto b = probes::Le32(static_cast<std::uint32_t>(value));
    std::copy(b.begin(), b.end(), bytes.begin() + offset);
}

// Writes values in pairs as consecutive 32-bit x and y, so each curve point takes 8 bytes.
void PutCurve(Bytes& bytes, int offset, std::initializer_list<std::int32_t> xy)
{
    for (std::int32_t v : xy) {
        Put32(bytes, offset, v);
        offset += 4;
    }
}

// The bytes a field occupies in the file, taken from the length of its poked bytes.
int Width(const probes::FieldProbe& f)
{
    return static_cast<int>(f.PokedBytes.size());
}

// Decodes into a fresh record and checks each stored field: probe value
// where `expectRead` says so, the fresh record's value otherwise.
void ExpectFieldsRead(const Bytes& bytes, const std::function<bool(const probes::FieldProbe&)>& expectRead)
{
    const TqxProject07 fresh;
    const TqxProject07 poked = PokedProject();
    TqxProject07 p;
    qx::DecodeProjectBinary(bytes, "test.QX8", p);
    for (const auto& f : AllFields()) {
        SCOPED_TRACE(f.Name);
        // Fields with a negative offset are not stored in the file, so they must keep the fresh
        // record's value.
        const bool read = f.Offset >= 0 && expectRead(f);
        EXPECT_EQ(f.Show(p), f.Show(read ? poked : fresh));
    }
}

} // namespace

TEST(ProjectBinaryFile, DefaultRecordGivesTheGoldenBytes)
{
    Bytes expected(328, 0);
    // The eight sizes add up to 296, and the 32-byte header brings the file to 328. The first
    // section is empty, so section data begins right at 32.
    const int sizes[8] = {0, 52, 4, 52, 56, 8, 116, 8};
    for (int s = 0; s < 8; ++s)
        Put32(expected, 4 * s, sizes[s]);
    Put32(expected, 36, 1024);
    Put32(expected, 40, 1024);
    Put32(expected, 44, 48);
    Put32(expected, 48, 48);
    Put32(expected, 52, 72);
    Put32(expected, 72, 0x00FFFFFF);
    expected[80] = 1;
    expected[89] = 1;
    Put32(expected, 108, 400);
    Put32(expected, 196, 1);
    Put32(expected, 200, 1);
    Put32(expected, 204, 40);
    Put32(expected, 208, 4);
    Put32(expected, 216, 70);
    Put32(expected, 220, 255);
    expected[224] = 4;
    PutCurve(expected, 225, {10, 255, 50, 190, 100, 150, 150, 120, 200, 100});
    PutCurve(expected, 265, {10, 0, 15, 20, 35, 40, 50, 50, 120, 75});
    Put32(expected, 308, 50);
    Put32(expected, 312, 60);
    Put32(expected, 316, 40);
    // Any byte not set above must come out zero.
    EXPECT_EQ(qx::EncodeProjectBinary(TqxProject07()), expected);
}

TEST(ProjectBinaryFile, EveryFieldLandsAtItsOffsetAndPaddingStaysZero)
{
    // PokedFileBytes holds every poked value at its probe offset, so a field written at the wrong
    // offset, or a padding byte left nonzero, shows as a difference.
    EXPECT_EQ(qx::EncodeProjectBinary(PokedProject()), PokedFileBytes());
}

TEST(ProjectBinaryFile, WrittenFileReadsBackEveryStoredField)
{
    const fs::path file = ScratchFolder() / "project.QX8";
    qx::WriteProjectBinaryFile(file, PokedProject());
    EXPECT_EQ(fs::file_size(file), 328u);
    const TqxProject07 fresh;
    const TqxProject07 poked = PokedProject();
    TqxProject07 p;
    qx::ReadProjectBinaryFile(file, p);
    for (const auto& f : AllFields()) {
        SCOPED_TRACE(f.Name);
        // Fields with a negative offset are not written, so reading leaves them at the fresh
        // record's value.
        EXPECT_EQ(f.Show(p), f.Show(f.Offset >= 0 ? poked : fresh));
    }
}

TEST(ProjectBinaryFile, OutOfRangeValuesAreNormalisedOnReading)
{
    Bytes bytes = PokedFileBytes();
    // A flag byte of 7, rather than 0 or 1, must still read as true.
    bytes[86] = 7; // MonoMainImage
    // Only the first point of EnhanceCurve is overwritten, and (300, -5) must come back as (255,
    // 0). At 8 bytes a point, 32 bytes in is AlphaCurve's fifth point, which must come back from
    // (-1, 256) as (0, 255).
    PutCurve(bytes, 225, {300, -5});
    PutCurve(bytes, 265 + 32, {-1, 256});
    TqxProject07 p;
    qx::DecodeProjectBinary(bytes, "test.QX8", p);
    EXPECT_TRUE(p.MonoMainImage);
    EXPECT_EQ(p.EnhanceCurve[0], (qx::TCurvePoint{255, 0}));
    EXPECT_EQ(p.EnhanceCurve[1], (qx::TCurvePoint{21, 202}));
    EXPECT_EQ(p.AlphaCurve[4], (qx::TCurvePoint{0, 255}));
}

struct Resize {
    int Section;
    int Size;
};

class ResizedSection : public ::testing::TestWithParam<Resize> {};

// A larger section is padded with junk after its run; a smaller one loses
// the tail of its run. Either way the later sections follow it directly.
TEST_P(ResizedSection, FillsTheCoveredPartOfItsRunAndLaterSectionsFollowIt)
{
    // Plain copies: a lambda may not capture structured bindings everywhere.
    const int section = GetParam().Section;
    const int size = GetParam().Size;
    const int start = kSectionStart[section];
    const int standard = kSectionSize[section];
    Bytes bytes = PokedFileBytes();
    // Growing a section inserts 0xEE filler after its standard bytes; shrinking erases its tail.
    // The section's size slot at 4 * section is then rewritten so the header matches the new
    // length.
    if (size > standard)
        bytes.insert(bytes.begin() + start + standard, static_cast<std::size_t>(size - standard), 0xEE);
    else
        bytes.erase(bytes.begin() + start + size, bytes.begin() + start + standard);
    Put32(bytes, 4 * section, size);
    // A field counts as read if it lies in another section or ends within the covered bytes. With
    // Resize{1, 50}, a four-byte field starting 48 bytes into section 1 would end at 52 and fall
    // back to its default.
    const int covered = std::min(size, standard);
    ExpectFieldsRead(bytes, [&](const probes::FieldProbe& f) {
        return probes::SectionOf(f.Offset) != section || f.Offset - start + Width(f) <= covered;
    });
}

// Sizes go above and below the standard for several sections; Resize{6, 0} drops all 116 bytes of
// section 6.
INSTANTIATE_TEST_SUITE_P(Sizes, ResizedSection,
                         ::testing::Values(Resize{0, 12}, Resize{1, 60}, Resize{1, 50}, Resize{2, 2},
                                           Resize{3, 53}, Resize{3, 30}, Resize{4, 10}, Resize{5, 6},
                                           Resize{6, 200}, Resize{6, 40}, Resize{6, 0}, Resize{7, 9},
                                           Resize{7, 4}));

struct Malformed {
    const char* Name;
    std::function<void(Bytes&)> Damage;
    std::string Fault;
};

class MalformedFile : public ::testing::TestWithParam<Malformed> {};

// A cut-off, padded or foreign file would load as a half-default project
// that the next save overwrites, so any of them is refused whole.
TEST_P(MalformedFile, IsRefusedWithItsSentenceAndChangesNothing)
{
    const Malformed& c = GetParam();
    const fs::path file = ScratchFolder() / "project.QX8";
    Bytes bytes = PokedFileBytes();
    c.Damage(bytes);
    qx::WriteFileAtomically(file, bytes);

    const TqxProject07 fresh;
    TqxProject07 p;
    try {
        qx::ReadProjectBinaryFile(file, p);
        FAIL() << "the file was accepted";
    } catch (const qx::QuiltixError& e) {
        // An empty Fault means the bare sentence ending in a full stop. Otherwise the length
        // mismatch follows after " file: ".
        const std::string tail = c.Fault.empty() ? "." : " file: " + c.Fault;
        EXPECT_EQ(std::string(e.what()), "The file \"" + file.string() + "\" is not a Quiltix project" + tail);
    }
    // Every field of p must still equal the fresh record, so a refused file leaves the caller's
    // record untouched.
    for (const auto& f : AllFields())
        EXPECT_EQ(f.Show(p), f.Show(fresh)) << f.Name;
}

std::function<void(Bytes&)> ReplaceWith(std::string text)
{
    return [text](Bytes& b) { b.assign(text.begin(), text.end()); };
}

std::function<void(Bytes&)> CutTo(std::size_t length)
{
    return [length](Bytes& b) { b.resize(length); };
}

// All zero sizes announce only the 32-byte header. With 1048576 in section 3's slot the sizes
// total 1,048,852, which is refused with the length sentence, while 1048577 and the negative sizes
// get the bare sentence. A size of 9 in section 7 gives 329, and 400 in the empty section gives
// 728.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFile,
    ::testing::Values(
        Malformed{"Empty", CutTo(0), ""},
        Malformed{"Text", ReplaceWith("hello"), ""},
        Malformed{"Jpeg", ReplaceWith(std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + std::string(400, 'x')),
                  ""},
        Malformed{"ZerosOfTheRightLength", [](Bytes& b) { std::fill(b.begin(), b.end(), 0); },
                  "its header announces 32 bytes, but it holds 328."},
        Malformed{"CutInsideTheHeader", CutTo(31), ""},
        Malformed{"BareHeader", CutTo(32), "its header announces 328 bytes, but it holds 32."},
        Malformed{"CutInsideARun", CutTo(227), "its header announces 328 bytes, but it holds 227."},
        Malformed{"OneByteShort", CutTo(327), "its header announces 328 bytes, but it holds 327."},
        Malformed{"TrailingBytes", [](Bytes& b) { b.push_back(0); }, "its header announces 328 bytes, but it holds 329."},
        Malformed{"NegativeSize", [](Bytes& b) { Put32(b, 8, -4); }, ""},
        Malformed{"LowestSize", [](Bytes& b) { Put32(b, 28, INT_MIN); }, ""},
        Malformed{"NegativeSizeInBareHeader",
                  [](Bytes& b) {
                      // A negative size is refused with the bare sentence even when the file is
                      // only the header.
                      b.resize(32);
                      Put32(b, 4, -1);
                  },
                  ""},
        Malformed{"HugeSize", [](Bytes& b) { Put32(b, 16, 2000000); },
                  ""},
        Malformed{"JustAboveTheLimit", [](Bytes& b) { Put32(b, 12, 1048577); },
                  ""},
        Malformed{"LimitBeyondTheEnd", [](Bytes& b) { Put32(b, 12, 1048576); },
                  "its header announces 1048852 bytes, but it holds 328."},
        Malformed{"OneByteTooManyAtTheEnd", [](Bytes& b) { Put32(b, 28, 9); },
                  "its header announces 329 bytes, but it holds 328."},
        Malformed{"EmptySectionClaimingBytes", [](Bytes& b) { Put32(b, 0, 400); },
                  "its header announces 728 bytes, but it holds 328."}),
    [](const ::testing::TestParamInfo<Malformed>& row) { return std::string(row.param.Name); });

TEST(ProjectBinaryFile, UnreadableFileIsNamed)
{
    // A file that does not exist gets the cannot-be-opened sentence, not the not-a-project one.
    const fs::path file = ScratchFolder() / "missing.QX8";
    TqxProject07 p;
    try {
        qx::ReadProjectBinaryFile(file, p);
        FAIL() << "a missing file was read";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The file \"" + file.string() + "\" cannot be opened for reading.");
    }
}
