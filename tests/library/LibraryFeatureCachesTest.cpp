/*
 * Checks that per-library feature caches, used while TileIndex builds over a photo list, give
 * exactly what a full decode gives. It also checks how UpdateLibraryCache keeps a library's cache
 * file current. The fixture builds the library "Holiday" from six noise photos and keeps two own
 * photos outside it. BuildWithCaches builds an index with caches and saves them, and BuildPlain
 * decodes everything; the tests compare the two. The cases cover photos changed with or without
 * their size and time kept, unreadable and vanished photos, stopped builds and updates, and a
 * cache moved to the user's cache folder when the library folder is not writable.
 */
#include "library/LibraryFeatureCaches.h"
#include "common/FileIO.h"
#include "common/StopCheckingReporter.h"
#include "imaging/BmpCodec.h"
#include "library/FeatureCacheFile.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryCacheUpdate.h"
#include "library/TileIndex.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The same value is passed to every build, update and cache Find, because cache records are looked
// up together with it.
constexpr std::uint32_t kGround = 0xFF000000;

// Asks for a stop once the job label has been shown `after` times.
class StopAfterLabels final : public qx::RenderReporter {
public:
    explicit StopAfterLabels(int after) : after_(after) {}
    void AddLogLine(const std::string&) override {}
    void SetProgress(int) override {}
    void ShowJobLabel(const std::string&) override { ++labels_; }
    void HideJobLabel() override {}
    // With after_ = 3, the first two labels leave it false and the third turns it true for good.
    bool StopRequested() const override { return labels_ >= after_; }

private:
    int after_;
    int labels_ = 0;
};

// An app folder with the library "Holiday" of six noisy photos (full paths)
// and two photos of the user's own beside it.
class LibraryFeatureCachesTest : public ::testing::Test {
protected:
    // Seeds 0 to 5 make the library photos and seeds 100 and 101 the own photos, so no two
    // pictures are alike.
    void SetUp() override
    {
        root_ = qx::test::FreshTestFolder("qx_libcaches_");
        for (int i = 0; i < 6; ++i)
            Photo(root_ / "photos" / ("p" + std::to_string(i) + ".bmp"), static_cast<std::uint32_t>(i));
        for (int i = 0; i < 2; ++i)
            Photo(root_ / "own" / ("o" + std::to_string(i) + ".bmp"), 100u + static_cast<std::uint32_t>(i));
        qx::TLibraryBuildRequest request;
        request.Name = "Holiday";
        request.PhotoFolder = root_ / "photos";
        // Only the name and the photo folder are set; the other request fields keep their
        // defaults.
        library_ = qx::BuildPhotoLibrary(root_ / "app" / "PhotoLibs", request).Folder;
        // The lookup answers no name, so no environment variable affects where the libraries are
        // found.
        qx::InitPhotoLibs(libs_, root_ / "app", [](std::string_view) { return std::nullopt; });
    }

    // Writes a 48 by 36 noise picture whose pixels depend on the seed.
    static void Photo(const fs::path& file, std::uint32_t seed)
    {
        fs::create_directories(file.parent_path());
        qx::SaveBmp32(file, qx::test::NoisePicture(48, 36, seed));
    }

    // Path of library photo i as it is listed in the library with its full path.
    std::string LibraryPhoto(int i) const { return (root_ / "photos" / ("p" + std::to_string(i) + ".bmp")).string(); }
    std::string OwnPhoto(int i) const { return (root_ / "own" / ("o" + std::to_string(i) + ".bmp")).string(); }

    // The job's list: own photos between library photos, one twice.
    std::vector<std::string> JobList() const
    {
        // Own photos sit between library photos and LibraryPhoto(0) appears at positions 0 and 5.
        // Matching the plain build checks that caches serve list positions and skip photos outside
        // any library.
        return {LibraryPhoto(0), OwnPhoto(0), LibraryPhoto(1), LibraryPhoto(2), OwnPhoto(1), LibraryPhoto(0),
                LibraryPhoto(3), LibraryPhoto(4), LibraryPhoto(5)};
    }

    // The default cache location, inside the library folder itself.
    fs::path CacheFile() const { return library_ / "photofeatures.cache"; }

    // Builds the index over the list with the libraries' caches and saves them.
    qx::TileIndex BuildWithCaches(const std::vector<std::string>& list)
    {
        qx::TileIndex index;
        // The caches are made for this exact list, so each lookup refers to a position in it.
        qx::LibraryFeatureCaches caches = qx::LibraryFeatureCaches::ForPhotoList(libs_, list);
        index.BuildTileIndex(list, kGround, quiet_, &caches);
        // Save is expected to return an empty result here in every test.
        EXPECT_TRUE(caches.Save().empty());
        return index;
    }

    static qx::TileIndex BuildPlain(const std::vector<std::string>& list)
    {
        qx::TileIndex index;
        qx::SilentReporter quiet;
        index.BuildTileIndex(list, kGround, quiet);
        return index;
    }

    // Every record and unreadable mark alike.
    static void ExpectSameIndex(const qx::TileIndex& a, const qx::TileIndex& b)
    {
        // Counts are compared first, so the per-photo loop never indexes past the shorter index.
        ASSERT_EQ(a.TileInfoCount(), b.TileInfoCount());
        for (int i = 0; i < a.TileInfoCount(); ++i)
            EXPECT_EQ(a.TileInfo(i).Feature, b.TileInfo(i).Feature) << "photo " << i;
        EXPECT_EQ(a.UnreadablePhotos(), b.UnreadablePhotos());
    }

    // Replaces a photo's pixels, keeping its size and, when asked, its time:
    // a file whose stamp still matches is taken from the cache.
    void RepaintKeepingSize(const std::string& photo, bool keepTime)
    {
        // keepTime=true restores the old stamp and false moves it 5 seconds on. The new pixels
        // come from seed 999, and the size stays 48 by 36.
        const auto time = fs::last_write_time(photo);
        qx::SaveBmp32(photo, qx::test::NoisePicture(48, 36, 999));
        fs::last_write_time(photo, keepTime ? time : time + std::chrono::seconds(5));
    }

    fs::path root_;
    fs::path library_;
    qx::TPhotoLibState libs_;
    qx::SilentReporter quiet_;
};

} // namespace

// The first build fills the cache; the second must find every photo in it.
TEST_F(LibraryFeatureCachesTest, CachedFeaturesGiveTheIndexAFullDecodeGives)
{
    const std::vector<std::string> list = JobList();
    const qx::TileIndex cold = BuildWithCaches(list);
    ExpectSameIndex(cold, BuildPlain(list));
    // Only the library's six photos are cached; own photos are not.
    EXPECT_EQ(qx::LoadFeatureCache(CacheFile()).RecordCount(), 6);

    const auto written = fs::last_write_time(CacheFile());
    ExpectSameIndex(BuildWithCaches(list), cold);
    // An unchanged file time shows the warm build's Save did not rewrite the cache.
    EXPECT_EQ(fs::last_write_time(CacheFile()), written) << "a warm build decoded something";
}

// A photo edited in place by a program that keeps its size and time is
// told apart by its content's fingerprint, like one of another size or time.
TEST_F(LibraryFeatureCachesTest, ChangedFilesAreDecodedAgainAlsoWithTheirSizeAndTimeKept)
{
    // Photo 0 is left alone as a control; its feature must stay the same.
    const std::vector<std::string> list = {LibraryPhoto(0), LibraryPhoto(1), LibraryPhoto(2), LibraryPhoto(3)};
    const qx::TileIndex before = BuildWithCaches(list);

    RepaintKeepingSize(LibraryPhoto(1), true);
    RepaintKeepingSize(LibraryPhoto(2), false);
    // Width 50 instead of 48 changes the file size.
    qx::SaveBmp32(LibraryPhoto(3), qx::test::NoisePicture(50, 36, 777)); // another size
    const qx::TileIndex after = BuildWithCaches(list);
    ExpectSameIndex(after, BuildPlain(list));
    EXPECT_EQ(after.TileInfo(0).Feature, before.TileInfo(0).Feature);
    // Photos 1 to 3 must all be decoded again, including photo 1, whose size and time are
    // unchanged.
    for (int i = 1; i <= 3; ++i)
        EXPECT_NE(after.TileInfo(i).Feature, before.TileInfo(i).Feature) << i;
}

// An update finds the photo edited in place; --full decodes everything.
TEST_F(LibraryFeatureCachesTest, UpdateFindsPhotosEditedInPlaceAndAFullOneDecodesEverything)
{
    // The default placer keeps the cache in the library folder.
    const qx::TFeatureCachePlacer placer;
    ASSERT_EQ(qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, placer).Indexed, 6);
    // The size and time are kept, so only a content check can notice this edit.
    RepaintKeepingSize(LibraryPhoto(4), true);
    const qx::TLibraryCacheUpdate edited = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, placer);
    EXPECT_EQ(edited.Indexed, 1);
    EXPECT_EQ(edited.FromCache, 5);
    // The last argument forces a full pass: all six photos are decoded and none is taken from the
    // cache.
    const qx::TLibraryCacheUpdate full = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, placer, true);
    EXPECT_EQ(full.Indexed, 6);
    EXPECT_EQ(full.FromCache, 0);
    EXPECT_EQ(qx::LoadFeatureCache(CacheFile()).RecordCount(), 6);
    ExpectSameIndex(BuildWithCaches(JobList()), BuildPlain(JobList()));
}

TEST_F(LibraryFeatureCachesTest, UnreadableAndVanishedLibraryPhotosComeOutAsAFullDecodeHasThem)
{
    // Photo 2 becomes plain text and photo 4 is deleted. In JobList they sit at positions 3 and 7,
    // which gives the expected unreadable list {3, 7}.
    qx::test::WriteTestFile(LibraryPhoto(2), "no longer a picture");
    fs::remove(LibraryPhoto(4));
    const std::vector<std::string> list = JobList();
    const qx::TileIndex cold = BuildWithCaches(list);
    // The warm build must report the same unreadable positions as the cold one, which it can do
    // only if the unreadable photo is served from the cache.
    const qx::TileIndex warm = BuildWithCaches(list);
    ExpectSameIndex(warm, BuildPlain(list));
    EXPECT_EQ(warm.UnreadablePhotos(), (std::vector<int>{3, 7}));
    // The unreadable file is cached as such; the vanished one has no stamp.
    EXPECT_EQ(qx::LoadFeatureCache(CacheFile()).RecordCount(), 5);
}

// Checks that photos measured before a stop stay in the saved cache.
TEST_F(LibraryFeatureCachesTest, AStoppedBuildKeepsThePhotosItFinished)
{
    const std::vector<std::string> list = {LibraryPhoto(0), LibraryPhoto(1), LibraryPhoto(2),
                                           LibraryPhoto(3), LibraryPhoto(4), LibraryPhoto(5)};
    qx::TileIndex index;
    // With one thread the photos are measured in list order, so the stop lands after a predictable
    // prefix.
    index.IndexThreads = 1;
    qx::LibraryFeatureCaches caches = qx::LibraryFeatureCaches::ForPhotoList(libs_, list);
    StopAfterLabels watcher(3);
    qx::StopCheckingReporter reporter(watcher);
    EXPECT_THROW(index.BuildTileIndex(list, kGround, reporter, &caches), qx::RenderStopped);
    // Saving after the throw still succeeds and writes what was finished.
    EXPECT_TRUE(caches.Save().empty());

    const qx::PhotoFeatureCache kept = qx::LoadFeatureCache(CacheFile());
    // At least the three photos measured before the stop are kept, but not all six.
    EXPECT_GE(kept.RecordCount(), 3);
    EXPECT_LT(kept.RecordCount(), 6);
    const qx::TileIndex full = BuildPlain(list);
    for (int i = 0; i < 3; ++i) {
        const std::string& photo = list[static_cast<std::size_t>(i)];
        // Each of the first three photos is looked up under its current stamp and ground, and it
        // must match the plain decode.
        const qx::TMeasuredPhoto* record = kept.Find(photo, *qx::ReadPhotoStamp(photo), kGround);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(record->Feature, full.TileInfo(i).Feature) << i;
    }
}

// Checks how a second update counts removed, changed, unchanged and refused photos, and what the
// cache keeps of each.
TEST_F(LibraryFeatureCachesTest, UpdateIndexesNewPhotosAndForgetsVanishedOnes)
{
    const qx::TFeatureCachePlacer placer;
    qx::TLibraryCacheUpdate first = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, placer);
    EXPECT_EQ(first.PhotoCount, 6);
    EXPECT_EQ(first.Indexed, 6);
    EXPECT_EQ(first.FromCache, 0);
    EXPECT_TRUE(first.Written);

    fs::remove(LibraryPhoto(3));
    // The time moves, so photo 0 is measured again.
    RepaintKeepingSize(LibraryPhoto(0), false);
    // A JPEG by its signature that the decoder refuses.
    qx::test::WriteTestFile(LibraryPhoto(5), std::string("\xFF\xD8garbage\xFF\xD9", 11));
    qx::test::RecordingReporter reporter;
    const qx::TLibraryCacheUpdate second = qx::UpdateLibraryCache(libs_, library_, kGround, reporter, placer);
    // Six photos are still listed even though one file is gone.
    EXPECT_EQ(second.PhotoCount, 6);
    EXPECT_EQ(second.Vanished, 1);
    // Of the five present photos, one (photo 0) is indexed, three (1, 2 and 4) come from the
    // cache, and one (photo 5) is refused.
    EXPECT_EQ(second.Indexed, 1);
    EXPECT_EQ(second.FromCache, 3);
    EXPECT_EQ(second.Undecodable, 1);
    ASSERT_EQ(second.Notes.size(), 1u);
    EXPECT_NE(second.Notes[0].find(LibraryPhoto(5)), std::string::npos) << second.Notes[0];
    // 4/5 counts the one indexed plus the three cached photos, out of the five still present; the
    // refused photo is not counted as done.
    EXPECT_EQ(reporter.Labels.back(), " Done Images:4/5");
    EXPECT_EQ(reporter.Progress.back(), 100);

    // The vanished photo's record is gone; the refused photo is remembered
    // as unreadable, so it is not decoded again until it changes.
    const qx::PhotoFeatureCache cache = qx::LoadFeatureCache(CacheFile());
    // The five records are four readable photos plus the refused one, which is marked not
    // readable.
    EXPECT_EQ(cache.RecordCount(), 5);
    const qx::TMeasuredPhoto* refused = cache.Find(LibraryPhoto(5), *qx::ReadPhotoStamp(LibraryPhoto(5)), kGround);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->Readable);
    // Photos 0 and 1 are the changed and the unchanged readable photos left after the update.
    const std::vector<std::string> kept = {LibraryPhoto(0), LibraryPhoto(1)};
    ExpectSameIndex(BuildWithCaches(kept), BuildPlain(kept));

    const qx::TLibraryCacheUpdate third = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, placer);
    EXPECT_EQ(third.Indexed, 0);
    EXPECT_EQ(third.Undecodable, 1);
    // Remembered with the decoder's own reason, not a generic one.
    EXPECT_EQ(third.Notes, std::vector<std::string>{second.Notes[0] + " It is left out until the file changes."});
}

TEST_F(LibraryFeatureCachesTest, AStoppedUpdateKeepsWhatItFinished)
{
    // Stops after the second label, during the update's pass over the photos.
    StopAfterLabels watcher(2);
    qx::StopCheckingReporter reporter(watcher);
    EXPECT_THROW(qx::UpdateLibraryCache(libs_, library_, kGround, reporter), qx::RenderStopped);
    const int kept = qx::LoadFeatureCache(CacheFile()).RecordCount();
    EXPECT_GE(kept, 2);
    EXPECT_LT(kept, 6);
    // The next update must take the kept records from the cache and index only the rest; for
    // example, 3 kept gives FromCache 3 and Indexed 3.
    const qx::TLibraryCacheUpdate rest = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_);
    EXPECT_EQ(rest.FromCache, kept);
    EXPECT_EQ(rest.Indexed, 6 - kept);
}

// Root writes anywhere, so a read-only library folder is stood for by the
// writability test.
TEST_F(LibraryFeatureCachesTest, ALibraryTheProgramMayNotWriteKeepsItsCacheInTheUsersCacheFolder)
{
    // The placer answers only XDG_CACHE_HOME, pointing it at this folder, and reports every folder
    // as not writable.
    const fs::path cacheHome = root_ / "xdg-cache";
    const qx::TFeatureCachePlacer readOnly{
        [&](std::string_view name) -> std::optional<std::string> {
            return name == "XDG_CACHE_HOME" ? std::optional<std::string>(cacheHome.string()) : std::nullopt;
        },
        [](const fs::path&) { return false; }};
    const qx::TLibraryCacheUpdate update = qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, readOnly);
    EXPECT_TRUE(update.Written);
    EXPECT_FALSE(fs::exists(CacheFile()));
    // Asked with the same placer, FeatureCacheFile finds where the update wrote the cache.
    const std::optional<fs::path> moved = qx::FeatureCacheFile(library_, readOnly);
    ASSERT_TRUE(moved);
    // The cache is placed in a "quiltix" folder under the cache home.
    EXPECT_EQ(moved->parent_path(), cacheHome / "quiltix");
    EXPECT_EQ(qx::LoadFeatureCache(*moved).RecordCount(), 6);

    const std::vector<std::string> list = {LibraryPhoto(2), LibraryPhoto(3)};
    // Lookups made with the same placer find the moved cache, so both listed photos come out
    // cached.
    qx::LibraryFeatureCaches caches = qx::LibraryFeatureCaches::ForPhotoList(libs_, list, readOnly);
    EXPECT_TRUE(caches.Look(0, kGround).Cached.has_value());
    EXPECT_TRUE(caches.Look(1, kGround).Cached.has_value());

    // No variable is known and no folder is writable, so the update has nowhere to write.
    const qx::TFeatureCachePlacer nowhere{[](std::string_view) { return std::nullopt; },
                                          [](const fs::path&) { return false; }};
    EXPECT_FALSE(qx::UpdateLibraryCache(libs_, library_, kGround, quiet_, nowhere).Written);
}
