/*
 * Checks how a save name is planned from the typed name and the picture type chosen in the dialog.
 * PlanPictureSave keeps a typed extension that matches the chosen type, in either case and in
 * either long or short form. Otherwise it appends the chosen type's extension. When the typed
 * extension names a different known picture type, it also offers TypedFile as an alternative.
 * PictureTypeQuestion turns that alternative into a question, and is empty when there is nothing
 * to ask. PictureSavedText reports the finished save.
 */
#include "workspace/PictureSaveName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using qx::TPictureFormat;

struct SaveCase {
    const char* Name;
    const char* Typed;
    TPictureFormat Chosen;
    // The planned file must map back to the chosen type through KnownPictureFormat.
    const char* File;         // what the chosen type writes
    const char* TypedFile;    // the alternative offered, or nullptr
};

// The type chosen in the dialog decides; a typed picture extension of
// another type is the only thing that is asked about.
const SaveCase kSaveCases[] = {
    {"NoExtensionTakesTheChosenOne", "/m/poster", TPictureFormat::Tiff, "/m/poster.tif", nullptr},
    {"MatchingExtensionStays", "/m/poster.png", TPictureFormat::Png, "/m/poster.png", nullptr},
    {"EitherJpegExtensionMatches", "/m/poster.JPEG", TPictureFormat::Jpeg, "/m/poster.JPEG", nullptr},
    {"LongTiffExtensionMatches", "/m/poster.tiff", TPictureFormat::Tiff, "/m/poster.tiff", nullptr},
    {"OtherExtensionIsPartOfTheName", "/m/poster.v2", TPictureFormat::Bmp, "/m/poster.v2.bmp", nullptr},
    {"DisagreeingExtensionIsAsked", "/m/poster.png", TPictureFormat::Tiff, "/m/poster.png.tif", "/m/poster.png"},
    {"DisagreeingBmpIsAsked", "/m/poster.bmp", TPictureFormat::Jpeg, "/m/poster.bmp.jpg", "/m/poster.bmp"},
};

class PictureSavePlanTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(PictureSavePlanTest, TheChosenTypeDecidesAndADisagreeingNameIsAQuestion)
{
    const SaveCase& c = GetParam();
    // ".v2" is no picture extension, so it stays part of the name and ".bmp" is appended.
    const qx::TPictureSavePlan plan = qx::PlanPictureSave(c.Typed, c.Chosen);
    EXPECT_EQ(plan.File.string(), c.File);
    EXPECT_EQ(plan.Format, c.Chosen);
    EXPECT_EQ(qx::KnownPictureFormat(plan.File), c.Chosen);
    if (c.TypedFile == nullptr) {
        EXPECT_FALSE(plan.TypedFile.has_value());
        // With no alternative there is nothing to ask, so the question text is empty.
        EXPECT_EQ(qx::PictureTypeQuestion(plan), "");
    } else {
        ASSERT_TRUE(plan.TypedFile.has_value());
        EXPECT_EQ(plan.TypedFile->string(), c.TypedFile);
        // The alternative's format is whatever its own extension names, for example PNG for
        // "/m/poster.png".
        EXPECT_EQ(plan.TypedFormat, qx::KnownPictureFormat(c.TypedFile));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, PictureSavePlanTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PictureSaveTexts, TheQuestionNamesBothChoicesAndTheReportTheFile)
{
    const qx::TPictureSavePlan plan = qx::PlanPictureSave("/m/poster.png", TPictureFormat::Tiff);
    // The question names the file only, without its folder, in both choices.
    EXPECT_EQ(qx::PictureTypeQuestion(plan),
              "The name \"poster.png\" is that of a PNG picture, but TIFF pictures were chosen. Save a PNG picture as "
              "\"poster.png\"? No saves a TIFF picture as \"poster.png.tif\".");
    // Unlike the question, the report names the full path and the pixel size.
    EXPECT_EQ(qx::PictureSavedText("/m/poster.tif", TPictureFormat::Tiff, 6600, 4125),
              "Saved the mosaic (6600 x 4125 pixels) as the TIFF picture \"/m/poster.tif\".");
}

} // namespace
