#include "common/FileIO.h"
#include "imaging/BmpCodec.h"
#include "imaging/ColorValue.h"
#include "library/FeatureCacheFile.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryIndexing.h"
#include "project/ProjectFiles.h"
#include "render/LeftOutPhotos.h"
#include "render/RenderJob.h"
#include "session/Session.h"
#include "support/RecordingReporter.h"
#include "support/TestEncoders.h"
#include "support/SmallProject.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Logs like RecordingReporter and asks for a stop once the job label has
// been shown `after` times (never for 0).
class LabelStopper final : public qx::RenderReporter {
public:
    explicit LabelStopper(int after) : after_(after) {}
    void AddLogLine(const std::string& line) override { Lines.push_back(line); }
    void SetProgress(int) override {}
    void ShowJobLabel(const std::string&) override { ++labels_; }
    void HideJobLabel() override {}
    bool StopRequested() const override { return after_ > 0 && labels_ >= after_; }

    std::vector<std::string> Lines;

private:
    int after_;
    int labels_ = 0;
};

// A new 10 x 10 cell project whose photos are the library "Holiday" of
// the test's own app folder.
class RenderJobCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = qx::test::FreshTestFolder("qx_renderjob_cache_");
        for (int i = 0; i < 8; ++i) {
            photos_.push_back((root_ / "photos" / ("p" + std::to_string(i) + ".bmp")).string());
            fs::create_directories(root_ / "photos");
            qx::SaveBmp32(photos_.back(), qx::test::NoisePicture(40, 30, static_cast<std::uint32_t>(i)));
        }
        qx::TLibraryBuildRequest request;
        request.Name = "Holiday";
        request.PhotoFolder = root_ / "photos";
        library_ = qx::BuildPhotoLibrary(root_ / "app" / "PhotoLibs", request).Folder;
        qx::test::WriteSmallMainImage(root_ / "project");
    }

    std::unique_ptr<qx::Session> NewProjectSession(std::vector<std::string> photos)
    {
        auto session = std::make_unique<qx::Session>(QX_DATA_DIR, 7);
        qx::InitPhotoLibs(session->PhotoLibs, root_ / "app", [](std::string_view) { return std::nullopt; });
        qx::test::SetSmallProject(session->CurrentProject, root_ / "project", "cache-test");
        session->RenderCellImgList = std::move(photos);
        qx::SaveProjectFiles(session->CurrentProject);
        return session;
    }

    // A library "Clear" of three PNG photos, each half transparent.
    fs::path TransparentLibrary(std::vector<std::string>& photos)
    {
        fs::create_directories(root_ / "clear");
        for (int i = 0; i < 3; ++i) {
            qx::TBitmap32 picture = qx::test::NoisePicture(40, 30, 50u + static_cast<std::uint32_t>(i));
            picture.FillRect({0, 0, 20, 30}, qx::Color32(10, 20, 30, 0));
            photos.push_back((root_ / "clear" / ("t" + std::to_string(i) + ".png")).string());
            qx::WriteFileAtomically(photos.back(), qx::test::EncodePng(picture, {.Alpha = true}));
        }
        qx::TLibraryBuildRequest request;
        request.Name = "Clear";
        request.PhotoFolder = root_ / "clear";
        return qx::BuildPhotoLibrary(root_ / "app" / "PhotoLibs", request).Folder;
    }

    qx::TLibraryCacheUpdate Reindex(const fs::path& library)
    {
        qx::TPhotoLibState state;
        qx::InitPhotoLibs(state, root_ / "app", [](std::string_view) { return std::nullopt; });
        qx::SilentReporter quiet;
        return *qx::IndexPhotoLibrary(state, library, quiet);
    }

    fs::path root_;
    fs::path library_;
    std::vector<std::string> photos_;
};

} // namespace

// What the job decoded before a stop ends the indexing is not lost, and a
// damaged photo does not end it: the library's cache keeps what was decoded.
TEST_F(RenderJobCacheTest, AnIndexingThatEndsEarlyKeepsWhatItDecoded)
{
    const std::vector<std::string> broken = {photos_[0], photos_[1], photos_[2], photos_[3],
                                       (root_ / "broken.jpg").string(), photos_[4]};
    qx::test::WriteTestFile(root_ / "broken.jpg", std::string("\xFF\xD8garbage\xFF\xD9", 11));
    const struct {
        const char* Name;
        std::vector<std::string> Photos;
        int StopAfter;
        qx::TRenderOutcome Outcome;
    } cases[] = {
        {"stopped at the fifth photo", photos_, 4, qx::TRenderOutcome::Stopped},
        {"a damaged fifth photo", broken, 0, qx::TRenderOutcome::Created},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(library_ / qx::FeatureCacheFileName);
        auto session = NewProjectSession(c.Photos);
        session->PhotoIndex.IndexThreads = 1;
        LabelStopper reporter(c.StopAfter);
        EXPECT_EQ(qx::RunRenderJob(*session, reporter).Outcome, c.Outcome);
        const qx::PhotoFeatureCache kept = qx::LoadFeatureCache(library_ / qx::FeatureCacheFileName);
        for (int i = 0; i < 4; ++i) {
            const std::string& photo = photos_[static_cast<std::size_t>(i)];
            EXPECT_NE(kept.Find(photo, *qx::ReadPhotoStamp(photo), 0xFF000000), nullptr) << "photo " << i;
        }
        EXPECT_LT(kept.RecordCount(), 8);
    }
}

TEST_F(RenderJobCacheTest, ACacheThatCannotBeWrittenIsNotedOnceAndTheRenderGoesOn)
{
    // A folder where the cache file belongs can be neither read nor replaced.
    fs::create_directories(library_ / qx::FeatureCacheFileName);
    auto session = NewProjectSession(photos_);
    qx::test::RecordingReporter log;
    ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
    const std::string note =
        "The feature cache of the photo library \"Holiday\" cannot be written; its photos will be decoded again "
        "next time.";
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), note), 1);
    const auto done = std::find(log.Lines.begin(), log.Lines.end(), "Initalize image lib.............Done");
    ASSERT_NE(done, log.Lines.end());
    EXPECT_EQ(done[-1], note);
    EXPECT_TRUE(fs::exists(root_ / "project" / "output.bmp"));
}

// Transparent photos are measured on one ground by the library commands and
// by every project, whatever its border colour, so a project takes them
// from the cache the library command wrote and changes nothing there, and
// the next library update decodes nothing.
TEST_F(RenderJobCacheTest, TransparentPhotosAreMeasuredOnOneGroundAndServedByTheCache)
{
    std::vector<std::string> clear;
    const fs::path library = TransparentLibrary(clear);
    ASSERT_EQ(Reindex(library).Indexed, 3);
    const fs::path cacheFile = library / qx::FeatureCacheFileName;
    const std::vector<std::uint8_t> written = qx::ReadWholeFile(cacheFile);
    for (const std::uint32_t border : {qx::kNewProjectBorderColor, 0x000000u, 0x3080C0u}) {
        SCOPED_TRACE(border);
        auto session = NewProjectSession(clear);
        session->CurrentProject.BorderColor = border;
        qx::test::RecordingReporter log;
        ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
        EXPECT_EQ(qx::ReadWholeFile(cacheFile), written);
    }
    const qx::TLibraryCacheUpdate again = Reindex(library);
    EXPECT_EQ(again.Indexed, 0);
    EXPECT_EQ(again.FromCache, 3);
}

// A cache whose transparent photos were measured on another ground, as
// library commands of earlier versions measured them on black, is not
// trusted for them: each record names its ground, so those photos are
// decoded once more and the opaque ones still come from the cache.
TEST_F(RenderJobCacheTest, TransparentPhotosCachedOnAnotherGroundAreMeasuredAgainOnce)
{
    std::vector<std::string> clear;
    const fs::path library = TransparentLibrary(clear);
    fs::copy_file(photos_[0], root_ / "clear" / "opaque.bmp");
    qx::TLibraryAddRequest add;
    add.Name = "Clear";
    add.PhotoFolder = root_ / "clear";
    qx::TPhotoLibState state;
    qx::InitPhotoLibs(state, root_ / "app", [](std::string_view) { return std::nullopt; });
    ASSERT_EQ(qx::AddToPhotoLibrary(state, add).Added, 1);
    qx::SilentReporter quiet;
    ASSERT_EQ(qx::UpdateLibraryCache(state, library, 0xFF000000u, quiet).Indexed, 4);
    const qx::TLibraryCacheUpdate refreshed = Reindex(library);
    EXPECT_EQ(refreshed.Indexed, 3);
    EXPECT_EQ(refreshed.FromCache, 1);
    EXPECT_EQ(Reindex(library).Indexed, 0);
}

// A photo the library's cache remembers as unreadable is left out of a
// project with the decoder's own sentence, as when it was first refused,
// and the project keeps the count and the sentence.
TEST_F(RenderJobCacheTest, APhotoRememberedAsUnreadableIsNotedWithTheDecodersReason)
{
    qx::test::WriteTestFile(root_ / "photos" / "p9.jpg", std::string("\xFF\xD8garbage\xFF\xD9", 11));
    qx::TLibraryAddRequest add;
    add.Name = "Holiday";
    add.PhotoFolder = root_ / "photos";
    qx::TPhotoLibState state;
    qx::InitPhotoLibs(state, root_ / "app", [](std::string_view) { return std::nullopt; });
    ASSERT_EQ(qx::AddToPhotoLibrary(state, add).Added, 1);
    const qx::TLibraryCacheUpdate indexed = Reindex(library_);
    ASSERT_EQ(indexed.Undecodable, 1);
    const std::string reason = indexed.Notes.at(0);
    ASSERT_NE(reason.find("cannot be decoded"), std::string::npos) << reason;

    std::vector<std::string> photos = photos_;
    photos.push_back((root_ / "photos" / "p9.jpg").string());
    auto session = NewProjectSession(photos);
    qx::test::RecordingReporter log;
    ASSERT_EQ(qx::RunRenderJob(*session, log).Outcome, qx::TRenderOutcome::Created);
    const std::string note = reason + " The photo was left out.";
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), note), 1);
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "1 photos could not be read and were left out"), 1);
    EXPECT_EQ(qx::CountLeftOutPhotos(root_ / "project"), 1);
    const std::vector<std::uint8_t> report = qx::ReadWholeFile(root_ / "project" / qx::kLeftOutPhotosFileName);
    EXPECT_EQ(std::string(report.begin(), report.end()), note + "\r\n");
}
