#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "imaging/BmpCodec.h"
#include "imaging/ImageFunctions.h"
#include "library/LibraryIndexing.h"
#include "library/LibraryJobs.h"
#include "library/LibraryLeftOut.h"
#include "library/LibraryTable.h"
#include "library/TileFeature.h"
#include "support/TestFiles.h"
#include "support/TestFolder.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Asks for a stop once `stopAfter` photos were reported done.
class StoppingWatcher final : public qx::RenderReporter {
public:
    explicit StoppingWatcher(int stopAfter) : stopAfter_(stopAfter) {}
    void AddLogLine(const std::string&) override {}
    void SetProgress(int) override { ++done_; }
    void ShowJobLabel(const std::string&) override {}
    void HideJobLabel() override {}
    bool StopRequested() const override { return stopAfter_ >= 0 && done_ >= stopAfter_; }

private:
    int stopAfter_;
    std::atomic<int> done_{0};
};

class LibraryJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = qx::test::FreshTestFolder("qx_library_jobs_");
        state_.PhotoLibsFolder = root_ / "app" / "PhotoLibs";
        state_.UserPhotoLibsFolder = state_.PhotoLibsFolder;
        for (int i = 0; i < kPhotos; ++i)
            qx::SaveBmp32(Photos() / ("p" + std::to_string(100 + i) + ".bmp"), qx::test::NoisePicture(24, 18, 7u + i));
    }

    fs::path Photos() const
    {
        fs::create_directories(root_ / "photos");
        return root_ / "photos";
    }

    qx::TLibraryCacheUpdate Reindex(const fs::path& library) const
    {
        qx::SilentReporter quiet;
        return *qx::IndexPhotoLibrary(state_, library, quiet);
    }

    static constexpr int kPhotos = 40;
    fs::path root_;
    qx::TPhotoLibState state_;
};

} // namespace

TEST_F(LibraryJobs, MakingIndexesEveryPhotoAtOnce)
{
    StoppingWatcher never(-1);
    const qx::TLibraryJobOutcome outcome =
        qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::TileLibraryKind, false, false}, never);
    EXPECT_FALSE(outcome.Stopped);
    EXPECT_EQ(outcome.Summary, "Made the tile library \"Trip\" with 40 photos.");
    const qx::TLibraryCacheUpdate again = Reindex(state_.PhotoLibsFolder / "Trip");
    EXPECT_EQ(again.FromCache, kPhotos);
    EXPECT_EQ(again.Indexed, 0);
}

// A stop ends the indexing, never the library: the photos indexed before it
// stay in the cache and only the rest are decoded next time.
TEST_F(LibraryJobs, AStopKeepsTheLibraryAndThePhotosIndexedSoFar)
{
    const int stopAfter = 5;
    StoppingWatcher watcher(stopAfter);
    const qx::TLibraryJobOutcome outcome =
        qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, watcher);
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_NE(outcome.Summary.find("Indexing was stopped"), std::string::npos) << outcome.Summary;

    const std::vector<qx::TLibraryEntry> listed = qx::DescribeLibraries(state_, -1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].PhotoCount, kPhotos);
    const qx::TLibraryCacheUpdate again = Reindex(listed[0].Folder);
    EXPECT_GE(again.FromCache, stopAfter);
    EXPECT_LT(again.FromCache, kPhotos);
    EXPECT_EQ(again.FromCache + again.Indexed, kPhotos);
}

TEST_F(LibraryJobs, AddingAFolderIndexesItsNewPhotosOnly)
{
    StoppingWatcher never(-1);
    qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, never);
    const fs::path more = root_ / "more";
    fs::create_directories(more / "sub");
    qx::SaveBmp32(more / "new.bmp", qx::test::NoisePicture(10, 10, 99));
    qx::SaveBmp32(more / "sub" / "deep.bmp", qx::test::NoisePicture(10, 10, 98));
    const qx::TLibraryJobOutcome outcome = qx::AddFolderAndIndex(state_, {"Trip", more, true, {}}, never);
    EXPECT_EQ(outcome.Summary, "Added 2 photos to the library \"Trip\", which now holds 42 photos.");
    EXPECT_EQ(Reindex(state_.PhotoLibsFolder / "Trip").FromCache, kPhotos + 2);
}

// A photo the decoder refuses is listed and remembered, but the counts the
// user sees, in the jobs' summaries and the library listing, are of the
// good photos.
TEST_F(LibraryJobs, CountsAreOfTheGoodPhotos)
{
    StoppingWatcher never(-1);
    qx::test::WriteTestFile(Photos() / "p099.jpg", std::string("\xFF\xD8garbage\xFF\xD9", 11));
    const qx::TLibraryJobOutcome made =
        qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, never);
    EXPECT_EQ(made.Summary, "Made the photo library \"Trip\" with 40 photos.");
    ASSERT_EQ(made.Notes.size(), 1u);
    EXPECT_NE(made.Notes[0].find("p099.jpg"), std::string::npos) << made.Notes[0];

    const fs::path more = root_ / "more";
    fs::create_directories(more);
    qx::SaveBmp32(more / "new.bmp", qx::test::NoisePicture(10, 10, 99));
    const qx::TLibraryJobOutcome added = qx::AddFolderAndIndex(state_, {"Trip", more, false, {}}, never);
    EXPECT_EQ(added.Summary, "Added 1 photo to the library \"Trip\", which now holds 41 photos.");

    const std::vector<qx::TLibraryEntry> listed = qx::DescribeLibraries(state_, -1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].PhotoCount, 41);
    EXPECT_EQ(listed[0].Unreadable, 1);
    EXPECT_EQ(qx::PhotoCountCell(listed[0]), "41");
}

TEST_F(LibraryJobs, RefusalsComeAsSentencesAndMakeNothing)
{
    StoppingWatcher never(-1);
    qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, never);
    const fs::path empty = root_ / "empty";
    fs::create_directories(empty);
    EXPECT_THROW(qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), 0, false, false}, never), qx::QuiltixError);
    EXPECT_THROW(qx::MakeLibraryAndIndex(state_, {"Empty", empty, 0, false, false}, never), qx::QuiltixError);
    EXPECT_EQ(qx::DescribeLibraries(state_, -1).size(), 1u);
}

// The tile library that ships with the program: every photo it lists is a
// square picture that decodes, so the tile mode has tiles from the start.
TEST(ShippedTileLibrary, ListsSquareTilesThatDecode)
{
    qx::TPhotoLibState state;
    state.PhotoLibsFolder = fs::path(QX_DATA_DIR) / qx::PhotoLibsFolderName;
    const std::vector<qx::TLibraryEntry> tiles = qx::DescribeLibraries(state, qx::TileLibraryKind);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].Name, "Glazed Tiles");
    ASSERT_TRUE(tiles[0].PhotoCount);
    EXPECT_GE(*tiles[0].PhotoCount, 24);
    const std::vector<fs::path> photos = qx::LibraryPhotoPaths(state, {tiles[0].Folder}, 0);
    ASSERT_EQ(static_cast<int>(photos.size()), *tiles[0].PhotoCount);
    for (const fs::path& photo : photos) {
        qx::TBitmap32 tile;
        qx::LoadImageFile(tile, photo);
        EXPECT_EQ(tile.Width(), tile.Height()) << photo;
        EXPECT_GE(tile.Width(), 32) << photo;
    }
}

// Every colour comes in at least four near-identical shades, dark and
// light colours alike, so an area of one colour finds tiles of it that a
// repeat radius of one cell keeps apart. Near-identical: no channel of a
// shade's average lies further from its colour's first shade than the
// nearest other colours lie from each other.
TEST(ShippedTileLibrary, EveryColourComesInSeveralNearIdenticalShades)
{
    qx::TPhotoLibState state;
    const fs::path folder = fs::path(QX_DATA_DIR) / qx::PhotoLibsFolderName / "Glazed Tiles";
    std::map<std::string, std::vector<qx::TBlockColor>> colours; // "08-black" -> averages
    for (const fs::path& photo : qx::LibraryPhotoPaths(state, {folder}, 0)) {
        const std::string name = photo.stem().string();
        qx::TBitmap32 tile;
        qx::LoadImageFile(tile, photo);
        colours[name.substr(0, name.rfind('-'))].push_back(qx::ComputeTileFeature(tile).Words[1]);
    }
    ASSERT_GE(colours.size(), 24u);
    for (const char* needed : {"black", "charcoal", "white", "navy", "red", "green"})
        EXPECT_TRUE(std::any_of(colours.begin(), colours.end(),
                                [&](const auto& c) { return c.first.ends_with(std::string("-") + needed); }))
            << needed;
    for (const auto& [colour, shades] : colours) {
        EXPECT_GE(shades.size(), 4u) << colour;
        for (const qx::TBlockColor shade : shades)
            for (const auto channel : {qx::BlockRedOf, qx::BlockGreenOf, qx::BlockBlueOf})
                EXPECT_LE(std::abs(static_cast<int>(channel(shade)) - static_cast<int>(channel(shades.front()))), 20)
                    << colour;
    }
}

// Files of the folder the library does not take and photos it takes but
// cannot decode are told apart: a broken photo is added, and left out of
// projects, not counted among the files left out too.
TEST_F(LibraryJobs, WhatIsLeftOutIsCountedOnceAndRemembered)
{
    StoppingWatcher never(-1);
    qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, never);
    const fs::path more = root_ / "more";
    fs::create_directories(more);
    for (int i = 0; i < 3; ++i)
        qx::SaveBmp32(more / ("m" + std::to_string(i) + ".bmp"), qx::test::NoisePicture(24, 18, 50u + i));
    for (const char* name : {"a.txt", "b.txt", "c.doc", "d.txt"})
        qx::WriteFileAtomically(more / name, std::string_view("not a picture"));
    qx::WriteFileAtomically(more / "broken.bmp", std::string_view("BM and nothing a decoder can use"));

    const qx::TLibraryJobOutcome added = qx::AddFolderAndIndex(state_, {"Trip", more, false, {}}, never);
    // 44 listed, of which the broken one is not counted.
    EXPECT_EQ(added.Summary, "Added 4 photos to the library \"Trip\", which now holds 43 photos.");
    EXPECT_EQ(added.LeftOutFiles, 4);
    EXPECT_EQ(added.Undecodable, 1);
    EXPECT_EQ(qx::LeftOutSentences(added),
              " 4 files of the folder were left out. 1 photo could not be decoded and is left out of projects.");

    // The library remembers the broken photo, and a photo that went away.
    fs::remove(Photos() / "p100.bmp");
    const fs::path library = state_.PhotoLibsFolder / "Trip";
    const std::vector<std::string> leftOut = qx::LeftOutPhotos(state_, library);
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(leftOut[0], "The photo " + qx::QuotedPath(Photos() / "p100.bmp") + " no longer exists.");
    // The decoder's own sentence, which the cache kept, names the photo.
    EXPECT_NE(leftOut[1].find(qx::QuotedPath(more / "broken.bmp")), std::string::npos) << leftOut[1];
    EXPECT_TRUE(leftOut[1].ends_with(". It is left out until it changes.")) << leftOut[1];

    // After a job, its notes come first; the library's own sentence for a
    // photo a note names already is left out.
    const std::vector<std::string> remembered = qx::LeftOutPhotos(state_, library);
    const std::string decoder = "The BMP file " + qx::QuotedPath(more / "broken.bmp") + " is broken.";
    EXPECT_EQ(qx::JobLeftOutPhotos({decoder}, remembered), (std::vector<std::string>{decoder, remembered[0]}));

    // Update is the command line's: the same summary, the stop kept.
    const qx::TLibraryJobOutcome updated = qx::UpdateLibraryIndex(state_, "Trip", never);
    EXPECT_EQ(updated.Summary, qx::CacheUpdateSummary("Trip", Reindex(library)));
    EXPECT_EQ(updated.Summary,
              "Library \"Trip\": 42 photos, 0 indexed now, 42 from the cache, 1 no longer exists, 1 could not be "
              "decoded.");
    fs::remove(library / "photofeatures.cache");
    StoppingWatcher soon(2);
    const qx::TLibraryJobOutcome stopped = qx::UpdateLibraryIndex(state_, "Trip", soon);
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Summary,
              "The update of the photo library \"Trip\" was stopped; the photos indexed so far are kept.");
}

TEST_F(LibraryJobs, ANewLibraryNameIsCheckedAsItIsTyped)
{
    StoppingWatcher never(-1);
    qx::MakeLibraryAndIndex(state_, {"Trip", Photos(), qx::PhotoLibraryKind, false, false}, never);
    EXPECT_EQ(qx::NewLibraryNameProblem(state_, "Trip"),
              "A library named \"Trip\" exists already; choose another name.");
    EXPECT_EQ(qx::NewLibraryNameProblem(state_, "Trip 2"), "");
    for (const char* bad : {"", ".Trip", "a/b", "a\\b"})
        EXPECT_NE(qx::NewLibraryNameProblem(state_, bad).find("must be a plain folder name"), std::string::npos) << bad;
}
