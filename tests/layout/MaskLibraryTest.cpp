/*
 * Checks how MaskLibrary reads masks/patterndefine.ini from an application folder and fills a
 * TQXPattern target. Each fixture test writes the definitions text, opens the library and calls
 * ReadPattern. The expectations then compare the target field by field against a fresh or a
 * FilledPattern target. The cases cover picture names resolved under masks/, the layer-count cap,
 * section and key names in any case, and patterns that give no layers. They also cover how layer
 * numbers are parsed, and non-finite values, which throw QuiltixError before anything in the
 * target is written.
 */
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "layout/MaskLibrary.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qx {
namespace {

namespace fs = std::filesystem;

// A fresh application folder per test, with an empty masks/ below it.
class MaskLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test gets a new folder with this prefix, so files written by one test never show
        // up in another.
        app_ = test::FreshTestFolder("qx-masklib-");
        fs::create_directories(app_ / "masks");
    }

    // The definitions file is written before Open is called, so the returned library is opened
    // over exactly this text.
    MaskLibrary OpenWith(const std::string& definitions)
    {
        WriteFileAtomically(app_ / "masks" / "patterndefine.ini", definitions);
        return MaskLibrary::Open(app_);
    }
    // Relative paths may contain subfolders, and these are created first; the result is always a
    // file under masks/.
    void Touch(const fs::path& relative)
    {
        fs::create_directories((app_ / "masks" / relative).parent_path());
        // The two bytes only make the file exist as a regular file; no test here decodes a picture
        // written this way.
        WriteFileAtomically(app_ / "masks" / relative, std::string("BM"));
    }

    // The application folder; masks/ and its patterndefine.ini sit directly below it.
    fs::path app_;
};

// A target that already holds a different pattern, to show what a read
// leaves alone.
TQXPattern FilledPattern()
{
    // Every field is set away from what a read gives, so any field that a read overwrites shows up
    // as a difference.
    TQXPattern pattern;
    pattern.MaskName = "old mask";
    pattern.PatternName = "old pattern";
    pattern.LayerCount = 3;
    // Only layers 1 to 3 are filled; for k=1 the values are HorzFactor 3.5, VertFactor 4.5,
    // HorzOffset -0.25 and VertOffset 0.125, none equal to the read defaults of 1 and 0.
    for (int k = 1; k <= 3; ++k) {
        TLayerPattern& layer = pattern.Layer(k);
        layer.Enabled = true;
        layer.HasMaskImage = true;
        layer.MaskImageFile = "/elsewhere/old" + std::to_string(k) + ".bmp";
        layer.HorzFactor = 2.5 + k;
        layer.VertFactor = 3.5 + k;
        layer.HorzOffset = -0.25 * k;
        layer.VertOffset = 0.125 * k;
    }
    return pattern;
}

// hex.bmp exists and resolves to masks/hex.bmp, but gone.bmp is never created, so layer 2 on a
// fresh target gets no picture and an empty file. Keys that are not written keep their defaults,
// and layers 3 to MaxLayers stay default-constructed.
TEST_F(MaskLibraryTest, TwoLayersWithOneExistingMaskPicture)
{
    Touch("hex.bmp");
    const MaskLibrary library = OpenWith("[brief]\nmaskcount=1\n"
                                         "[mask1]\nmaskname=hexagon\npatterncount=1\n"
                                         "[mask1,pat1]\npatternname=honeycomb\nlayercount=2\n"
                                         "[mask1,pat1,layer1]\nmaskimage=hex.bmp\nHorzFactor=1.5\n"
                                         "[mask1,pat1,layer2]\nmaskimage=gone.bmp\nHorzOffset=0.75\nVertOffset=-0.5\n");
    TQXPattern pattern;
    library.ReadPattern(1, 1, pattern);

    EXPECT_EQ(pattern.MaskName, "hexagon");
    EXPECT_EQ(pattern.PatternName, "honeycomb");
    EXPECT_EQ(pattern.LayerCount, 2);
    EXPECT_TRUE(pattern.Layer(1).Enabled);
    EXPECT_TRUE(pattern.Layer(1).HasMaskImage);
    EXPECT_EQ(pattern.Layer(1).MaskImageFile, app_ / "masks" / "hex.bmp");
    EXPECT_DOUBLE_EQ(pattern.Layer(1).HorzFactor, 1.5);
    EXPECT_TRUE(pattern.Layer(2).Enabled);
    EXPECT_FALSE(pattern.Layer(2).HasMaskImage);
    EXPECT_TRUE(pattern.Layer(2).MaskImageFile.empty());
    EXPECT_DOUBLE_EQ(pattern.Layer(2).HorzOffset, 0.75);
    EXPECT_DOUBLE_EQ(pattern.Layer(2).VertOffset, -0.5);
    for (int k = 3; k <= TQXPattern::MaxLayers; ++k)
        EXPECT_EQ(pattern.Layer(k), TLayerPattern{}) << "layer " << k;
}

// Unlike the fresh target above, a filled target keeps HasMaskImage and MaskImageFile when the
// named picture is absent. The factors are still read, so HorzFactor 3.5 becomes the default 1.0.
TEST_F(MaskLibraryTest, LayerWithMissingPictureKeepsTheTargetsMaskFields)
{
    const MaskLibrary library = OpenWith("[mask1,pat1]\nlayercount=1\n[mask1,pat1,layer1]\nmaskimage=gone.bmp\n");
    TQXPattern pattern = FilledPattern();
    library.ReadPattern(1, 1, pattern);

    EXPECT_EQ(pattern.LayerCount, 1);
    EXPECT_TRUE(pattern.Layer(1).HasMaskImage);
    EXPECT_EQ(pattern.Layer(1).MaskImageFile, "/elsewhere/old1.bmp");
    EXPECT_DOUBLE_EQ(pattern.Layer(1).HorzFactor, 1.0);
    // Layers beyond the pattern's count are not touched.
    EXPECT_EQ(pattern.Layer(2), FilledPattern().Layer(2));
}

// The overview pictures square.bmp and grid.bmp are never created, yet both paths come back, so
// overview names are resolved without checking that the file exists. Mask 2 and pattern 2 are not
// defined and give empty paths.
TEST_F(MaskLibraryTest, PictureNamesResolveToFilesInTheMasksFolder)
{
    Touch("shapes/star.bmp");
    // A directory carrying a picture's name, used to show that only a regular file counts as a
    // mask picture.
    fs::create_directories(app_ / "masks" / "folder.bmp");
    const MaskLibrary library = OpenWith("[mask1]\nmaskov=square.bmp\n"
                                         "[mask1,pat1]\npatov=grid.bmp\nlayercount=2\n"
                                         "[mask1,pat1,layer1]\nmaskimage=shapes\\star.bmp\n"
                                         "[mask1,pat1,layer2]\nmaskimage=folder.bmp\n");
    // The backslash in shapes\star.bmp, read further down, resolves to the subfolder path
    // masks/shapes/star.bmp.
    EXPECT_EQ(library.MaskOverviewFile(1), app_ / "masks" / "square.bmp");
    EXPECT_EQ(library.PatternOverviewFile(1, 1), app_ / "masks" / "grid.bmp");
    EXPECT_TRUE(library.MaskOverviewFile(2).empty());
    EXPECT_TRUE(library.PatternOverviewFile(1, 2).empty());

    TQXPattern pattern;
    library.ReadPattern(1, 1, pattern);
    EXPECT_TRUE(pattern.Layer(1).HasMaskImage);
    EXPECT_EQ(pattern.Layer(1).MaskImageFile, app_ / "masks" / "shapes" / "star.bmp");
    EXPECT_FALSE(pattern.Layer(2).HasMaskImage) << "a folder is not a mask picture";
}

// Seven layer sections are written, each with HorzFactor equal to its number, written by
// std::to_string as "1" to "7".
TEST_F(MaskLibraryTest, LayerCountAboveSixReadsSixLayers)
{
    std::string definitions = "[mask1,pat1]\nlayercount=7\n";
    for (int k = 1; k <= 7; ++k)
        definitions += "[mask1,pat1,layer" + std::to_string(k) + "]\nHorzFactor=" + std::to_string(k) + "\n";
    const MaskLibrary library = OpenWith(definitions);
    TQXPattern pattern;
    library.ReadPattern(1, 1, pattern);

    // PatternLayerCount reports the raw 7, while ReadPattern caps LayerCount at MaxLayers. Layer k
    // still gets HorzFactor k, and layer 7's section is never applied.
    EXPECT_EQ(library.PatternLayerCount(1, 1), 7);
    EXPECT_EQ(pattern.LayerCount, TQXPattern::MaxLayers);
    for (int k = 1; k <= TQXPattern::MaxLayers; ++k) {
        EXPECT_TRUE(pattern.Layer(k).Enabled) << "layer " << k;
        EXPECT_DOUBLE_EQ(pattern.Layer(k).HorzFactor, k);
    }
}

// Sections such as [BRIEF] and [MASK2,Pat1] and keys such as MASKNAME and horzfactor are all found
// as if they were written in lower case.
TEST_F(MaskLibraryTest, SectionAndKeyNamesMatchInAnyCase)
{
    const MaskLibrary library = OpenWith("[BRIEF]\nMaskCount=2\n"
                                         "[Mask2]\nMASKNAME=circle\nPatternCount=1\n"
                                         "[MASK2,Pat1]\nPatternName=grid\nLAYERCOUNT=1\n"
                                         "[mask2,PAT1,Layer1]\nhorzfactor=0.5\nVERTOFFSET=0.25\n");
    EXPECT_EQ(library.MaskCount(), 2);
    EXPECT_EQ(library.MaskName(2), "circle");
    EXPECT_EQ(library.PatternCount(2), 1);
    EXPECT_EQ(library.PatternName(2, 1), "grid");
    TQXPattern pattern;
    library.ReadPattern(2, 1, pattern);
    EXPECT_EQ(pattern.LayerCount, 1);
    EXPECT_DOUBLE_EQ(pattern.Layer(1).HorzFactor, 0.5);
    EXPECT_DOUBLE_EQ(pattern.Layer(1).VertOffset, 0.25);
}

TEST(MaskLibraryMissing, MissingDefinitionsGiveAnEmptyLibrary)
{
    // The folder "absent" is never created, so Open finds no definitions file at all.
    const fs::path app = test::FreshTestFolder("qx-masklib-") / "absent";
    // Opening a missing folder and default construction are checked alike: zero counts, empty
    // names and paths, and a target left equal to FilledPattern.
    for (const MaskLibrary& library : {MaskLibrary::Open(app), MaskLibrary{}}) {
        EXPECT_EQ(library.MaskCount(), 0);
        EXPECT_EQ(library.PatternCount(1), 0);
        EXPECT_EQ(library.PatternLayerCount(1, 1), 0);
        EXPECT_EQ(library.MaskName(1), "");
        EXPECT_EQ(library.PatternName(1, 1), "");
        EXPECT_TRUE(library.MaskOverviewFile(1).empty());
        EXPECT_TRUE(library.PatternOverviewFile(1, 1).empty());
        TQXPattern pattern = FilledPattern();
        library.ReadPattern(1, 1, pattern);
        EXPECT_EQ(pattern, FilledPattern());
    }
}

// Patterns that give no layers, in a library that does define mask 1
// pattern 1.
struct AbsentPattern {
    // One-based mask number passed to ReadPattern.
    int Mask;
    // One-based pattern number within that mask.
    int Pattern;
    // Label printed when the target was changed, naming the case.
    const char* Why;
};

// Inherits the fixture, so each case gets its own application folder.
class AbsentPatternTest : public MaskLibraryTest, public ::testing::WithParamInterface<AbsentPattern> {};

TEST_P(AbsentPatternTest, LeavesTheTargetUnchanged)
{
    // Pattern 2 has layercount=0 yet defines a layer section with HorzFactor=4; that section must
    // not reach the target. Pattern 3's count is negative.
    const MaskLibrary library = OpenWith("[brief]\nmaskcount=1\n[mask1]\nmaskname=square\npatterncount=3\n"
                                         "[mask1,pat1]\npatternname=grid\nlayercount=1\n"
                                         "[mask1,pat2]\npatternname=none\nlayercount=0\n"
                                         "[mask1,pat2,layer1]\nHorzFactor=4\n"
                                         "[mask1,pat3]\npatternname=negative\nlayercount=-2\n");
    TQXPattern pattern = FilledPattern();
    library.ReadPattern(GetParam().Mask, GetParam().Pattern, pattern);
    EXPECT_EQ(pattern, FilledPattern()) << GetParam().Why;

    // Reading pattern 1 afterwards proves the file itself parsed, so an unchanged target above
    // comes from the numbers asked for and not from an unreadable library.
    library.ReadPattern(1, 1, pattern);
    EXPECT_EQ(pattern.PatternName, "grid") << "the library itself was readable";
}

// Pattern 4 lies beyond patterncount=3, mask 2 beyond maskcount=1, and {0, 0} checks that
// numbering starts at 1.
INSTANTIATE_TEST_SUITE_P(MaskLibrary, AbsentPatternTest,
                         ::testing::Values(AbsentPattern{1, 4, "pattern beyond patterncount"},
                                           AbsentPattern{2, 1, "mask beyond maskcount"},
                                           AbsentPattern{1, 2, "layercount 0"},
                                           AbsentPattern{1, 3, "negative layercount"},
                                           AbsentPattern{0, 0, "numbers start at 1"}));

// One value of a layer section, as written, and what the layer gets.
struct LayerValue {
    // Key written into the layer section, in the case used by the library file.
    const char* Key;
    // The text written after '='.
    const char* Text; // nullptr: the key is absent
    // The four expected values after the read; keys not written expect the defaults of 1 for
    // factors and 0 for offsets.
    double HorzFactor;
    double VertFactor;
    double HorzOffset;
    double VertOffset;
};

class LayerValueTest : public MaskLibraryTest, public ::testing::WithParamInterface<LayerValue> {};

// Only one key is written at most; the other three are absent and must take their defaults, and
// the layer is still enabled.
TEST_P(LayerValueTest, ReadsDecimalsWithAPointAndDefaultsTheRest)
{
    const LayerValue& row = GetParam();
    std::string definitions = "[mask1,pat1]\nlayercount=1\n[mask1,pat1,layer1]\n";
    if (row.Text)
        definitions += std::string(row.Key) + "=" + row.Text + "\n";
    const MaskLibrary library = OpenWith(definitions);
    TQXPattern pattern;
    library.ReadPattern(1, 1, pattern);

    const TLayerPattern& layer = pattern.Layer(1);
    EXPECT_TRUE(layer.Enabled);
    EXPECT_DOUBLE_EQ(layer.HorzFactor, row.HorzFactor);
    EXPECT_DOUBLE_EQ(layer.VertFactor, row.VertFactor);
    EXPECT_DOUBLE_EQ(layer.HorzOffset, row.HorzOffset);
    EXPECT_DOUBLE_EQ(layer.VertOffset, row.VertOffset);
}

// "1,5", "wide", an empty text and "0.5cm" all leave the default. A value is therefore taken only
// when the whole text is a decimal number with a point.
INSTANTIATE_TEST_SUITE_P(MaskLibrary, LayerValueTest,
                         ::testing::Values(LayerValue{"HorzFactor", nullptr, 1, 1, 0, 0},
                                           LayerValue{"HorzFactor", "1.5", 1.5, 1, 0, 0},
                                           LayerValue{"VertFactor", "2", 1, 2, 0, 0},
                                           LayerValue{"HorzOffset", "0.75", 1, 1, 0.75, 0},
                                           LayerValue{"VertOffset", "-0.5", 1, 1, 0, -0.5},
                                           LayerValue{"HorzFactor", "1,5", 1, 1, 0, 0},
                                           LayerValue{"VertFactor", "wide", 1, 1, 0, 0},
                                           LayerValue{"HorzOffset", "", 1, 1, 0, 0},
                                           LayerValue{"VertOffset", "0.5cm", 1, 1, 0, 0}));

// Layout arithmetic multiplies these values with cell sides, so a value
// that is no number is refused where it is read, naming where it stands.
TEST_F(MaskLibraryTest, NonFiniteLayerValuesAreRefusedAndChangeNothing)
{
    // Each spelling of an infinity or NaN is tried on its own freshly written library.
    for (const char* text : {"inf", "-inf", "nan", "-INF", "infinity"}) {
        // Tags any failure inside the loop with the text being tried.
        SCOPED_TRACE(text);
        // No [brief] or patterncount is written, yet the read reaches layer 2 of pattern 3 of mask
        // 2, as the expected message shows.
        const MaskLibrary library =
            OpenWith("[mask2,pat3]\nlayercount=2\n[mask2,pat3,layer2]\nHorzOffset=" + std::string(text) + "\n");
        TQXPattern pattern = FilledPattern();
        try {
            library.ReadPattern(2, 3, pattern);
            // Reached only if ReadPattern returned instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const QuiltixError& e) {
            // The message quotes the file path with QuotedPath and names the key, the layer, the
            // pattern, the mask and the text as written.
            EXPECT_EQ(std::string(e.what()), "The mask library " + QuotedPath(app_ / "masks" / "patterndefine.ini") +
                                                 " gives HorzOffset of layer 2 of pattern 3 of mask 2 the value " +
                                                 text + ", which is not a finite number.");
        }
        // Layer 1 would read cleanly, yet nothing changes: LayerCount stays 3 and MaskName stays
        // "old mask", so the throw comes before any field is written.
        EXPECT_EQ(pattern, FilledPattern());
    }
}

} // namespace
} // namespace qx
