#include "imaging/BmpCodec.h"
#include "library/FeatureCacheFile.h"
#include "library/LibraryBuilder.h"
#include "project/ProjectFiles.h"
#include "render/RenderJob.h"
#include "session/Session.h"
#include "support/RecordingReporter.h"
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
