/*
 * Tests project creation from the Beginner panel. CreationTimeStamp formats a std::tm into the
 * suffix of the folder name. SelectedPhotoCount and SelectedPhotoCounter count distinct photos
 * across libraries and own lists. CreateProject checks a panel project against a TProjectCreation
 * request, makes a folder, copies the main image, writes the project and image-list files, and
 * sets the Session's current project. The fixture builds a private app folder with a
 * photo-libraries folder, a link to the masks data and small BMP pictures. Each refusal must throw
 * QuiltixError and write nothing.
 */
#include "panels/ProjectCreation.h"

#include "PanelTestFolder.h"
#include "common/FileIO.h"
#include "common/QuiltixError.h"
#include "common/RenderReporter.h"
#include "imaging/BmpCodec.h"
#include "library/LibraryBuilder.h"
#include "library/LibraryConfig.h"
#include "library/LibraryIndexing.h"
#include "panels/BeginnerSettings.h"
#include "panels/SelectedPhotos.h"
#include "project/ImageListFile.h"
#include "project/ProjectFiles.h"
#include "session/Session.h"
#include "support/PathsToOnePicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qx {
namespace {

namespace fs = std::filesystem;

// 7 March 2012, 09:05:42.
std::tm CreationTime()
{
    // Every request uses this one time. Repeated creations within a test therefore collide on the
    // same base folder name, which is what exercises the numbered suffixes.
    std::tm t{};
    t.tm_year = 2012 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 42;
    return t;
}

// Converts paths to strings so they can be compared with the string lists that the image-list
// reader and the session hold.
std::vector<std::string> Strings(const std::vector<fs::path>& paths)
{
    std::vector<std::string> strings;
    for (const fs::path& p : paths)
        strings.push_back(p.string());
    return strings;
}

// fs::is_empty throws for a path that does not exist; projects_ is always made in SetUp, so here
// it only reports whether anything was written.
bool IsEmptyFolder(const fs::path& folder)
{
    return fs::is_empty(folder);
}

TEST(CreationTimeStampTest, JoinsTheFieldsWithoutLeadingZeros)
{
    const struct {
        int Year, Month, Day, Hour, Minute, Second;
        const char* Expected;
    } rows[] = {
        {2012, 3, 7, 9, 5, 42, "2012-3-7-9-5-42"},
        {2024, 12, 31, 23, 59, 59, "2024-12-31-23-59-59"},
        {2000, 1, 1, 0, 0, 0, "2000-1-1-0-0-0"},
    };
    for (const auto& row : rows) {
        // std::tm counts years from 1900 and months from zero, so each row's calendar values are
        // shifted before formatting.
        std::tm t{};
        t.tm_year = row.Year - 1900;
        t.tm_mon = row.Month - 1;
        t.tm_mday = row.Day;
        t.tm_hour = row.Hour;
        t.tm_min = row.Minute;
        t.tm_sec = row.Second;
        EXPECT_EQ(CreationTimeStamp(t), row.Expected);
    }
}

// A session over an app folder of the test's own, a projects folder, and
// small BMP pictures made on demand.
class ProjectCreationTest : public ::testing::Test {
protected:
    // The folders are made before the Session, which is given app_. The masks directory from
    // QX_DATA_DIR is linked in rather than copied.
    void SetUp() override
    {
        fs::create_directories(projects_);
        fs::create_directories(photos_);
        fs::create_directories(app_ / PhotoLibsFolderName);
        fs::create_directory_symlink(fs::path(QX_DATA_DIR) / "masks", app_ / "masks");
        session_ = std::make_unique<Session>(app_, 1);
    }

    // Writes an 8 by 6 BMP in one colour. shade sets the red channel, so pictures made with
    // different shades differ in content. The parent folders are created first, and the path is
    // returned so the call can be nested.
    fs::path Picture(const fs::path& file, unsigned shade = 90) const
    {
        fs::create_directories(file.parent_path());
        TBitmap32 bitmap(8, 6);
        bitmap.Clear(Color32(shade, 40, 200));
        SaveBmp32(file, bitmap);
        return file;
    }

    // Builds a photo library named name over photoFolder inside the app's photo-libraries folder
    // and returns the library's folder.
    fs::path Library(const std::string& name, const fs::path& photoFolder) const
    {
        return BuildPhotoLibrary(app_ / PhotoLibsFolderName, {name, photoFolder}).Folder;
    }

    // The panel project as the Beginner panel's update leaves it.
    TqxProject07 PanelProject(const fs::path& mainImage) const
    {
        TBeginnerSettings settings;
        // The main image is declared 8 by 6, the size Picture writes. Every other field of the
        // project is whatever UpdateBeginnerProject sets.
        settings.MainImage = {mainImage, false, 8, 6};
        TqxProject07 project;
        UpdateBeginnerProject(settings, project);
        return project;
    }

    TProjectCreation Request(std::vector<fs::path> libraries, std::vector<std::string> own) const
    {
        // Every request writes into projects_ and carries the fixed creation time. Tests change
        // ProjectsDirectory or OwnPhotos afterwards where they need to.
        return {projects_, std::move(libraries), std::move(own), CreationTime()};
    }

    // folder_ must be declared before the path members, because they are initialised from it in
    // declaration order.
    test::PanelTestFolder folder_;
    fs::path projects_ = folder_.Path() / "Mosaics";
    fs::path photos_ = folder_.Path() / "photos";
    fs::path app_ = folder_.Path() / "app";
    // The session is created in SetUp, not here, because the folders under app_ must exist first.
    std::unique_ptr<Session> session_;
};

// A library photo the decoder refused when the library was indexed is
// remembered as unreadable and not counted as selected.
TEST_F(ProjectCreationTest, SelectedPhotosLeaveOutThoseRememberedAsUnreadable)
{
    const fs::path shared = photos_ / "shared";
    Picture(shared / "a.bmp");
    Picture(shared / "b.bmp", 30);
    // c.jpg holds bytes the decoder refuses when indexing. Before indexing, it still counts like
    // the two BMPs because the library lists it.
    WriteFileAtomically(shared / "c.jpg", std::string_view("\xFF\xD8garbage\xFF\xD9", 11));
    const fs::path library = Library("one", shared);
    const TProjectCreation request = Request({library}, {});
    EXPECT_EQ(SelectedPhotoCount(request), 3);
    TPhotoLibState state;
    // The state is initialised over app_ with a callback that returns no value for every lookup.
    InitPhotoLibs(state, app_, [](std::string_view) { return std::nullopt; });
    SilentReporter quiet;
    ASSERT_EQ(IndexPhotoLibrary(state, library, quiet)->Undecodable, 1);
    // The same request now counts 2. The count therefore consults what indexing recorded, not only
    // the library's list.
    EXPECT_EQ(SelectedPhotoCount(request), 2);
}

TEST_F(ProjectCreationTest, NamesTheFolderAfterTheMainImageAndTheTime)
{
    // The folder name is the main image's file name up to its last dot, followed by the stamp. A
    // name that is only an extension gives a folder name that starts with the dash.
    const struct {
        const char* MainImage;
        const char* Folder;
        const char* Copy; // the extension keeps its letter case
    } rows[] = {
        {"Holiday.Beach.JPG", "Holiday.Beach-2012-3-7-9-5-42", "mainimage.JPG"},
        {"sunset.bmp", "sunset-2012-3-7-9-5-42", "mainimage.bmp"},
        {"noextension", "noextension-2012-3-7-9-5-42", "mainimage"},
        {".Bmp", "-2012-3-7-9-5-42", "mainimage.Bmp"},
    };
    // One cell photo serves every row. Each row gets a folder of its own because the main image
    // names differ.
    const fs::path photo = Picture(photos_ / "cell.bmp");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.MainImage);
        const fs::path main = Picture(folder_.Path() / "pics" / row.MainImage, 30);
        TqxProject07 panel = PanelProject(main);

        // The request names no library and a single own photo.
        const fs::path folder = CreateProject(*session_, panel, Request({}, {photo.string()}));

        const fs::path expected = projects_ / row.Folder;
        EXPECT_EQ(folder, expected);
        // CreateProject writes back into the panel project: its path, its name, the path of the
        // copied main image and stage 0.
        EXPECT_EQ(panel.Projectpath, expected.string());
        EXPECT_EQ(panel.Projectname, row.Folder);
        EXPECT_EQ(panel.MainimageFilename, (expected / row.Copy).string());
        EXPECT_EQ(panel.ProjectStage, 0);
        // The copy, named mainimage plus the original extension, is byte-identical to the source.
        EXPECT_EQ(ReadWholeFile(expected / row.Copy), ReadWholeFile(main));

        TqxProject07 loaded;
        std::vector<std::string> cells;
        // Reading the project back shows that the files on disk also carry the name, the original
        // main image path, the mosaic width and the one-photo list.
        ASSERT_TRUE(LoadProjectFiles(loaded, expected / "project.QX8", cells));
        EXPECT_EQ(loaded.Projectname, row.Folder);
        EXPECT_EQ(loaded.OrgMainimageFilename, main.string());
        EXPECT_EQ(loaded.MosaicWidth, panel.MosaicWidth);
        EXPECT_EQ(cells, std::vector<std::string>{photo.string()});
        // The session's current project and its render list are set to the new project as well.
        EXPECT_EQ(session_->CurrentProject.Projectpath, expected.string());
        EXPECT_EQ(session_->RenderCellImgList, cells);
    }
}

TEST_F(ProjectCreationTest, ACreationInTheSameSecondGetsAFreshFolder)
{
    const fs::path main = Picture(folder_.Path() / "Garden.bmp");
    const fs::path first = Picture(photos_ / "first.bmp");
    const fs::path later = Picture(photos_ / "later.bmp");
    // Each creation here uses the same time, so the second finds the base name taken and adds -2,
    // and the third adds -3.
    const std::string base = "Garden-2012-3-7-9-5-42";

    TqxProject07 panel = PanelProject(main);
    EXPECT_EQ(CreateProject(*session_, panel, Request({}, {first.string()})), projects_ / base);
    EXPECT_EQ(CreateProject(*session_, panel, Request({}, {later.string()})), projects_ / (base + "-2"));
    // The panel carries the name of its latest creation.
    EXPECT_EQ(panel.Projectname, base + "-2");
    EXPECT_EQ(CreateProject(*session_, panel, Request({}, {later.string()})), projects_ / (base + "-3"));

    // The earlier project keeps its own photo list.
    EXPECT_EQ(ReadImageListFile(projects_ / base / "imglist.lst"), std::vector<std::string>{first.string()});
    EXPECT_EQ(ReadImageListFile(projects_ / (base + "-2") / "imglist.lst"), std::vector<std::string>{later.string()});
}

TEST_F(ProjectCreationTest, RenderListTakesLibrariesThenOwnPhotosKeepingOnlyPictures)
{
    const fs::path shared = folder_.Path() / "shared";
    const fs::path a = Picture(shared / "a.bmp");
    const fs::path b = Picture(shared / "b.bmp");
    const fs::path c = Picture(shared / "c.bmp");
    // Both libraries list the same three photos; one is deleted afterwards.
    const fs::path one = Library("one", shared);
    const fs::path two = Library("two", shared);
    fs::remove(b);
    const fs::path gif = photos_ / "anim.gif";
    WriteFileAtomically(gif, std::string_view("GIF89a not a picture this system reads"));
    const fs::path own = Picture(photos_ / "own.bmp");
    // The own photos repeat library photo a, include the GIF, and include a path that was never
    // written.
    const std::vector<std::string> ownPhotos{a.string(), gif.string(), own.string(),
                                             (photos_ / "missing.bmp").string()};
    const TProjectCreation request = Request({one, two}, ownPhotos);

    // Each photo once: the libraries' three (the deleted one too, which
    // the lists still name) and the three own photos not in them.
    EXPECT_EQ(SelectedPhotoCount(request), 3 + 3);

    TqxProject07 panel = PanelProject(Picture(folder_.Path() / "main.bmp"));
    std::vector<std::string> notes;
    // Given a vector, CreateProject appends its warnings to it.
    const fs::path folder = CreateProject(*session_, panel, request, &notes);

    // A photo listed twice would be two photos to the matching, which could
    // then put it beside itself.
    const std::vector<std::string> expected = Strings({a, c, own});
    EXPECT_EQ(ReadImageListFile(folder / "imglist.lst"), expected);
    EXPECT_EQ(session_->RenderCellImgList, expected);
    // The user learns of library photos that are gone; own photos that are
    // gone the user picked by hand just now, and the GIF is no library's.
    EXPECT_EQ(notes, std::vector<std::string>{"1 photo of the chosen libraries no longer exists and was left out."});
    // The note takes the plural form for a count of 2.
    EXPECT_EQ(VanishedPhotosNote(2), "2 photos of the chosen libraries no longer exist and were left out.");

    notes.clear();
    // A request with only own photos that exist produces no note.
    CreateProject(*session_, panel, Request({}, {own.string()}), &notes);
    EXPECT_EQ(notes, std::vector<std::string>{});
    // With c removed as well, library one lists two photos that are gone, b and c. Because notes
    // was empty after the previous call, it holds just this call's note.
    fs::remove(c);
    CreateProject(*session_, panel, Request({one}, {}), &notes);
    EXPECT_EQ(notes, std::vector<std::string>{VanishedPhotosNote(2)});
}

// The libraries count by what their lists hold, whatever their settings
// state, and a photo named twice counts once.
TEST_F(ProjectCreationTest, SelectedCountCountsEachListedPhotoOnce)
{
    const fs::path shared = folder_.Path() / "counted";
    std::vector<fs::path> pictures;
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"})
        pictures.push_back(Picture(shared / name));
    const fs::path library = Library("stated", shared);
    Tlibcfg config = ReadLibraryConfig(library / LibraryConfigFileName);
    // 120 differs from the 4 photos listed, so a count that trusted the config would show it.
    config.PhotoCount = 120;
    WriteLibraryConfig(library / LibraryConfigFileName, config);
    // own repeats a.bmp, names b.bmp through a "." component and names one nonexistent path twice.
    // Only e.jpg adds to the library's 4, making 5, and the library named twice still counts once.
    const std::vector<std::string> own{pictures[0].string(), (shared / "." / "b.bmp").string(), "/nowhere/e.jpg",
                                       "/nowhere/e.jpg"};

    EXPECT_EQ(SelectedPhotoCount(Request({library}, {})), 4);
    EXPECT_EQ(SelectedPhotoCount(Request({library, library}, own)), 5);
    // The counter reports the library part apart from the total. The same counter object is used
    // again below after the list changes.
    SelectedPhotoCounter counter;
    const SelectedPhotoCounter::TCount count = counter.Count({library}, own);
    EXPECT_EQ(count.Libraries, 4);
    EXPECT_EQ(count.Total, 5);

    // A list that changes is read again.
    fs::remove(pictures[3]);
    // A second library built over the folder, which now holds three pictures, supplies a
    // three-photo list. That list is moved over the first library's list file, so the file's
    // content changes in place.
    Library("stated2", shared);
    fs::rename(app_ / PhotoLibsFolderName / "stated2" / PhotoListFileName, library / PhotoListFileName);
    // The counter reads the changed list and counts 3.
    EXPECT_EQ(counter.Count({library}, {}).Libraries, 3);
}

TEST_F(ProjectCreationTest, PhotoCountUpToTheIndexCapacityIsAccepted)
{
    const fs::path main = Picture(folder_.Path() / "Crowd.bmp");
    const fs::path photo = Picture(photos_ / "p.bmp");
    TqxProject07 panel = PanelProject(main);

    // All 5000 entries survive into the written list, so they are distinct paths that
    // deduplication keeps.
    const fs::path folder = CreateProject(*session_, panel, Request({}, test::PathsToOnePicture(photo, 5000)));
    EXPECT_EQ(ReadImageListFile(folder / "imglist.lst").size(), 5000u);

    // One more photo than TileIndex::PhotoCapacity must be refused, and the message must name both
    // the requested count and the capacity.
    const int capacity = TileIndex::PhotoCapacity();
    try {
        CreateProject(*session_, panel, Request({}, test::PathsToOnePicture(photo, capacity + 1)));
        FAIL() << "more photos than the capacity were accepted";
    } catch (const QuiltixError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(std::to_string(capacity + 1)), std::string::npos) << message;
        EXPECT_NE(message.find(std::to_string(capacity)), std::string::npos) << message;
    }
    // The first creation took the base name, so a second creation would have used -2. Its absence
    // shows the refusal wrote no folder.
    EXPECT_FALSE(fs::exists(projects_ / "Crowd-2012-3-7-9-5-42-2"));
}

TEST_F(ProjectCreationTest, MoreCellsThanCanBeMatchedAreRefusedWithTheCount)
{
    const fs::path main = Picture(folder_.Path() / "Crowd.bmp");
    const std::string photo = Picture(photos_ / "p.bmp").string();
    // One-pixel square cells in a plain grid: one cell per pixel.
    auto panelOf = [&](int height) {
        TqxProject07 panel = PanelProject(main);
        panel.MaskIndex = 1;
        panel.PatternIndex = 1;
        panel.MosaicWidth = 1000;
        panel.MosaicHeight = height;
        panel.CellWidth = 1;
        panel.CellHeight = 1;
        return panel;
    };

    // 1000 by 500 one-pixel cells make 500000, the limit, which is accepted. One more row gives
    // 501000, which is refused.
    TqxProject07 largest = panelOf(500);
    EXPECT_TRUE(fs::exists(CreateProject(*session_, largest, Request({}, {photo}))));
    TqxProject07 tooLarge = panelOf(501);
    try {
        CreateProject(*session_, tooLarge, Request({}, {photo}));
        FAIL() << "501000 cells were accepted";
    } catch (const QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The mosaic would have 501000 cells, more than the 500000 that can be "
                                         "matched in reasonable time; please choose larger cells or a smaller "
                                         "mosaic.");
    }
    EXPECT_FALSE(fs::exists(projects_ / "Crowd-2012-3-7-9-5-42-2"));
    // The refused panel keeps an empty Projectpath, so it is not linked to any folder.
    EXPECT_TRUE(tooLarge.Projectpath.empty());
}

TEST_F(ProjectCreationTest, MissingProjectsFolderIsMadeWithItsParents)
{
    const fs::path photo = Picture(photos_ / "p.bmp");
    TqxProject07 panel = PanelProject(Picture(folder_.Path() / "main.bmp"));
    TProjectCreation request = Request({}, {photo.string()});
    // Neither level exists yet. CreateProject makes both and puts the new project folder directly
    // inside the deeper one.
    request.ProjectsDirectory = projects_ / "new" / "deeper";
    EXPECT_EQ(CreateProject(*session_, panel, request).parent_path(), request.ProjectsDirectory);
}

TEST_F(ProjectCreationTest, RefusalsWriteNothing)
{
    const fs::path photo = Picture(photos_ / "p.bmp");
    const fs::path gif = photos_ / "only.gif";
    WriteFileAtomically(gif, std::string_view("GIF89a"));
    const fs::path main = Picture(folder_.Path() / "main.bmp");
    const fs::path notPicture = folder_.Path() / "main.jpg";
    WriteFileAtomically(notPicture, std::string_view("text, not a picture"));

    // Each row changes one field of a panel and request that otherwise pass. photo is a file, so
    // no folder can be made below it. A cell one pixel wider than the mosaic leaves no cell.
    // Two-pixel pages cut the mosaic into more than 1000 pages. A width of 0x7fffffff exceeds the
    // 32768-pixel side limit.
    const struct {
        const char* Case;
        std::function<void(TqxProject07&, TProjectCreation&)> Change;
        std::string Message;
        bool Whole; // the whole sentence, else a part naming the file
    } rows[] = {
        {"no photos", [](TqxProject07&, TProjectCreation& r) { r.OwnPhotos.clear(); },
         "You have not load any images for cells", true},
        {"no picture among the photos", [&](TqxProject07&, TProjectCreation& r) { r.OwnPhotos = {gif.string()}; },
         "None of the chosen cell photos is a JPEG, BMP, PNG, WebP, TIFF or HEIF picture.", true},
        {"no main image", [](TqxProject07& p, TProjectCreation&) { p.OrgMainimageFilename.clear(); },
         "No main image has been chosen", false},
        {"main image gone",
         [&](TqxProject07& p, TProjectCreation&) { p.OrgMainimageFilename = (folder_.Path() / "gone.jpg").string(); },
         "gone.jpg\" does not exist.", false},
        {"main image not a picture",
         [&](TqxProject07& p, TProjectCreation&) { p.OrgMainimageFilename = notPicture.string(); },
         "main.jpg\" is not a JPEG, BMP, PNG, WebP, TIFF or HEIF picture.", false},
        {"projects folder below a file",
         [&](TqxProject07&, TProjectCreation& r) { r.ProjectsDirectory = photo / "no" / "such"; },
         "The projects folder \"" + (photo / "no" / "such").string() + "\" cannot be created: ", false},
        {"pattern without a cell",
         [](TqxProject07& p, TProjectCreation&) { p.CellWidth = p.MosaicWidth + 1; },
         "The pattern gives 0 cells on a mosaic of ", false},
        {"pages of a few pixels",
         [](TqxProject07& p, TProjectCreation&) { p.PageWidth = p.PageHeight = 2; },
         " pages, more than the 1000 a render may write.", false},
        {"mosaic beyond the side limit",
         [](TqxProject07& p, TProjectCreation&) { p.MosaicWidth = p.PageWidth = 0x7fffffff; },
         "a side may be at most 32768 pixels.", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        // A fresh panel and request for each row keep one row's change from reaching the next.
        TqxProject07 panel = PanelProject(main);
        TProjectCreation request = Request({}, {photo.string()});
        row.Change(panel, request);
        try {
            CreateProject(*session_, panel, request);
            ADD_FAILURE() << "the creation was not refused";
        } catch (const QuiltixError& e) {
            const std::string message = e.what();
            if (row.Whole)
                EXPECT_EQ(message, row.Message);
            else
                EXPECT_NE(message.find(row.Message), std::string::npos) << message;
        }
        // After each refusal the projects folder is empty, the panel has no project path and the
        // session has no current project.
        EXPECT_TRUE(IsEmptyFolder(projects_));
        EXPECT_TRUE(panel.Projectpath.empty());
        EXPECT_TRUE(session_->CurrentProject.Projectpath.empty());
    }
}

} // namespace
} // namespace qx
