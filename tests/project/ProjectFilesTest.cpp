/*
 * Tests how a project is saved to and loaded from its folder. SaveProjectFiles writes project.ini,
 * with a pathpara section for paths, a renderpara section for the version and the optional edges
 * and placement keys, and the project.QX8 record. LoadProjectFiles reads both files back, places
 * the project's paths in the folder the record was loaded from, and replaces the image list from
 * imglist.lst when that file exists. ProjectVersionAccepted judges only the ver key of
 * project.ini. The probes give a record with set fields, its encoded bytes and a per-field Show,
 * so whole records can be compared field by field.
 */
#include "project/ProjectFiles.h"

#include "common/FileIO.h"
#include "common/IniFile.h"
#include "common/QuiltixError.h"
#include "project/ImageListFile.h"

#include "ProjectFieldProbes.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace fs = std::filesystem;
using probes::AllFields;
using probes::PokedFileBytes;
using probes::PokedProject;
using qx::TqxProject07;

namespace {

using Lines = std::vector<std::string>;

// Wrapping the text as a string_view writes its characters exactly as given, so the \r\n line
// endings in these ini texts reach the file unchanged.
void WriteText(const fs::path& file, const std::string& text)
{
    qx::WriteFileAtomically(file, std::string_view(text));
}

} // namespace

TEST(ProjectFiles, SaveWritesThePathKeysTheVersionAndTheRecord)
{
    const fs::path dir = ScratchFolder();
    // A default record has no folder and would be refused, as a later test shows, so the scratch
    // folder is set as Projectpath before saving.
    TqxProject07 p = PokedProject();
    p.Projectpath = dir.string();
    qx::SaveProjectFiles(p);

    const qx::IniFile ini = qx::IniFile::Load(dir / "project.ini");
    // Sections and keys come back in file order, so this also checks that pathpara is written
    // before renderpara and that its four keys appear in this order.
    EXPECT_EQ(ini.Sections(), (Lines{"pathpara", "renderpara"}));
    EXPECT_EQ(ini.Keys("pathpara"), (Lines{"Projectpath", "Projectname", "MainimageFilename", "OrgMainimageFilename"}));
    EXPECT_EQ(ini.ReadString("pathpara", "Projectpath", ""), dir.string());
    EXPECT_EQ(ini.ReadString("pathpara", "Projectname", ""), "Sunset-1");
    EXPECT_EQ(ini.ReadString("pathpara", "MainimageFilename", ""), "/somewhere/Sunset-1/mainimage.jpg");
    EXPECT_EQ(ini.ReadString("pathpara", "OrgMainimageFilename", ""), "/photos/sunset.jpg");
    EXPECT_EQ(ini.Keys("renderpara"), (Lines{"ver"}));
    // Save writes version 10, which falls inside the 0 to 100 range that VersionTest shows
    // ProjectVersionAccepted accepts.
    EXPECT_EQ(ini.ReadString("renderpara", "ver", ""), "10");
    // The record file matches the probe bytes exactly, which lets other tests write PokedFileBytes
    // directly as a saved record.
    EXPECT_EQ(qx::ReadWholeFile(dir / "project.QX8"), PokedFileBytes());
}

TEST(ProjectFiles, SaveKeepsSectionsAndKeysItDoesNotKnow)
{
    const fs::path dir = ScratchFolder();
    // This ini mimics a hand-edited file: an extra section placed first, an extra key in each
    // known section, and an old ver of 3.
    WriteText(dir / "project.ini", "[custom]\r\nColour=blue\r\n\r\n[pathpara]\r\nProjectname=Old\r\n"
                                   "Note=keep me\r\n\r\n[renderpara]\r\nver=3\r\nQuality=high\r\n");
    TqxProject07 p;
    p.Projectpath = dir.string();
    p.Projectname = "New";
    qx::SaveProjectFiles(p);

    const qx::IniFile ini = qx::IniFile::Load(dir / "project.ini");
    // Save rewrites only its own keys. The unknown section keeps its first place, Projectname
    // changes from Old to New, and ver changes from 3 to 10, while Note and Quality stay.
    EXPECT_EQ(ini.Sections(), (Lines{"custom", "pathpara", "renderpara"}));
    EXPECT_EQ(ini.ReadString("custom", "Colour", ""), "blue");
    EXPECT_EQ(ini.ReadString("pathpara", "Note", ""), "keep me");
    EXPECT_EQ(ini.ReadString("pathpara", "Projectname", ""), "New");
    EXPECT_EQ(ini.ReadString("renderpara", "Quality", ""), "high");
    EXPECT_EQ(ini.ReadInteger("renderpara", "ver", 0), 10);
}

TEST(ProjectFiles, SaveWithoutAProjectFolderIsRefused)
{
    // A default record has an empty Projectpath, which is what makes the save refuse.
    const TqxProject07 p;
    try {
        qx::SaveProjectFiles(p);
        // This line is reached only if no error was thrown.
        FAIL() << "saved without a folder";
    } catch (const qx::QuiltixError& e) {
        EXPECT_EQ(std::string(e.what()), "The project has no project folder, so its files cannot be saved.");
    }
}

TEST(ProjectFiles, MovedProjectLoadsEveryFieldWithItsPathsInTheNewPlace)
{
    const fs::path root = ScratchFolder();
    // The project sits two levels below root, so renaming root/old moves it without renaming the
    // Sunset-1 folder itself.
    const fs::path oldDir = root / "old" / "Sunset-1";
    fs::create_directories(oldDir);
    TqxProject07 saved = PokedProject();
    saved.Projectpath = oldDir.string();
    saved.MainimageFilename = (oldDir / "mainimage.jpg").string();
    qx::SaveProjectFiles(saved);
    qx::WriteImageListFile(oldDir / "imglist.lst", {"/photos/a.jpg", "/photos/b.jpg"});
    // After the rename, project.ini still holds the old paths; only the location of the record has
    // changed.
    fs::rename(root / "old", root / "new");

    const fs::path newDir = root / "new" / "Sunset-1";
    TqxProject07 loaded;
    // The list starts with a stale entry, so the check below shows that the load replaced it from
    // imglist.lst rather than appending to it.
    Lines list{"stale.jpg"};
    ASSERT_TRUE(qx::LoadProjectFiles(loaded, newDir / "project.QX8", list));
    EXPECT_EQ(loaded.Projectpath, newDir.string());
    // The main image keeps its file name but takes the folder of the loaded record, not the folder
    // stored in the ini.
    EXPECT_EQ(loaded.MainimageFilename, (newDir / "mainimage.jpg").string());
    EXPECT_EQ(list, (Lines{"/photos/a.jpg", "/photos/b.jpg"}));
    for (const auto& f : AllFields()) {
        // These two fields were checked above against the new folder and differ from the saved
        // record on purpose.
        if (f.Name == "Projectpath" || f.Name == "MainimageFilename")
            continue;
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(f.Show(loaded), f.Show(saved));
    }
}

// One ini text, or no ini at all, together with the fields a load is expected to produce from it.
struct IniCase {
    const char* Name;
    std::optional<std::string> Ini; // nullopt: no project.ini at all
    std::string Projectname;
    std::string OrgMainimageFilename;
    // A key that is missing loads as "N/A", and a missing main image name falls back to
    // "mainimage".
    std::string MainimageName; // expected name inside the loaded folder
};

class LoadedPaths : public ::testing::TestWithParam<IniCase> {};

TEST_P(LoadedPaths, FollowTheIniWithNotAvailableForMissingKeys)
{
    const IniCase& c = GetParam();
    const fs::path dir = ScratchFolder();
    // The record is written directly rather than saved, so project.ini, when present, is the only
    // source of the path fields.
    qx::WriteFileAtomically(dir / "project.QX8", PokedFileBytes());
    if (c.Ini)
        WriteText(dir / "project.ini", *c.Ini);
    TqxProject07 p;
    Lines list;
    ASSERT_TRUE(qx::LoadProjectFiles(p, dir / "project.QX8", list));
    // Projectpath always comes from the record's location, whatever the ini says.
    EXPECT_EQ(p.Projectpath, dir.string());
    EXPECT_EQ(p.Projectname, c.Projectname);
    EXPECT_EQ(p.OrgMainimageFilename, c.OrgMainimageFilename);
    EXPECT_EQ(p.MainimageFilename, (dir / c.MainimageName).string());
}

// WindowsPaths shows that backslashes split the path even here, leaving mainimage.BMP. The two
// DotOnly rows show that a dot in a folder name is not taken as part of the file name.
// "Projectname=" with nothing after it loads as an empty string, not "N/A". The last row shows
// that LF-only endings work and that section and key names match in any case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadedPaths,
    ::testing::Values(
        IniCase{"NoIniFile", std::nullopt, "N/A", "N/A", "mainimage"},
        IniCase{"EmptyPathSection", "[pathpara]\r\n\r\n[renderpara]\r\nver=10\r\n", "N/A", "N/A", "mainimage"},
        IniCase{"WindowsPaths",
                "[pathpara]\r\nProjectpath=C:\\Old\\Tiles\r\nProjectname=Tiles\r\n"
                "MainimageFilename=C:\\Old.dir\\mainimage.BMP\r\nOrgMainimageFilename=C:\\Pics\\tiles.BMP\r\n",
                "Tiles", "C:\\Pics\\tiles.BMP", "mainimage.BMP"},
        IniCase{"DotOnlyInAWindowsFolder", "[pathpara]\r\nMainimageFilename=C:\\Old.dir\\mainimage\r\n", "N/A",
                "N/A", "mainimage"},
        IniCase{"DotOnlyInTheFolder", "[pathpara]\nMainimageFilename=/old.place/mainimage\nProjectname=\n", "",
                "N/A", "mainimage"},
        IniCase{"LfOnlyAndOtherCase", "[PathPara]\nprojectname=Lower\nmainimagefilename=/x/mainimage.jpeg\n",
                "Lower", "N/A", "mainimage.jpeg"}),
    [](const ::testing::TestParamInfo<IniCase>& row) { return std::string(row.param.Name); });

TEST(ProjectFiles, MissingProjectFileChangesNothing)
{
    const fs::path dir = ScratchFolder();
    TqxProject07 p = PokedProject();
    Lines list{"kept.jpg"};
    // A missing record makes the load return false before anything is assigned, so the poked
    // fields and the list both stay as they were.
    EXPECT_FALSE(qx::LoadProjectFiles(p, dir / "project.QX8", list));
    const TqxProject07 poked = PokedProject();
    for (const auto& f : AllFields())
        EXPECT_EQ(f.Show(p), f.Show(poked)) << f.Name;
    EXPECT_EQ(list, (Lines{"kept.jpg"}));
}

TEST(ProjectFiles, MissingImageListKeepsTheCurrentList)
{
    const fs::path dir = ScratchFolder();
    qx::WriteFileAtomically(dir / "project.QX8", PokedFileBytes());
    TqxProject07 p;
    Lines list{"kept.jpg"};
    ASSERT_TRUE(qx::LoadProjectFiles(p, dir / "project.QX8", list));
    EXPECT_EQ(list, (Lines{"kept.jpg"}));
    // The record was still read, as its MaxRepeat comes from the probe bytes, even though no image
    // list was found.
    EXPECT_EQ(p.MaxRepeat, 17);
}

TEST(ProjectFiles, DamagedProjectFileChangesNeitherRecordNorList)
{
    const fs::path dir = ScratchFolder();
    auto bytes = PokedFileBytes();
    // These four bytes are overwritten to corrupt the record while keeping it the expected length.
    std::fill(bytes.begin() + 8, bytes.begin() + 12, 0xFF); // section 2 claims -1 bytes
    qx::WriteFileAtomically(dir / "project.QX8", bytes);
    WriteText(dir / "project.ini", "[pathpara]\r\nProjectname=Damaged\r\n");
    // Both the ini and the image list would change the record and the list, so their absence from
    // the results shows that nothing is assigned once the record is found damaged.
    qx::WriteImageListFile(dir / "imglist.lst", {"/new.jpg"});

    const TqxProject07 fresh;
    TqxProject07 p;
    Lines list{"kept.jpg"};
    EXPECT_THROW(qx::LoadProjectFiles(p, dir / "project.QX8", list), qx::QuiltixError);
    for (const auto& f : AllFields())
        EXPECT_EQ(f.Show(p), f.Show(fresh)) << f.Name;
    EXPECT_EQ(list, (Lines{"kept.jpg"}));
}

struct VersionCase {
    const char* Name;
    std::optional<std::string> Ini;
    bool Accepted;
};

class VersionTest : public ::testing::TestWithParam<VersionCase> {};

// Only project.ini is written, so the version check works from the folder of the given path and
// never needs the record itself.
TEST_P(VersionTest, AcceptsZeroToHundredAndTakesMissingAsZero)
{
    const VersionCase& c = GetParam();
    const fs::path dir = ScratchFolder();
    if (c.Ini)
        WriteText(dir / "project.ini", *c.Ini);
    EXPECT_EQ(qx::ProjectVersionAccepted(dir / "project.QX8"), c.Accepted);
}

// Versions 0 to 100 are accepted, and 101 and -1 are refused. A missing ini or a missing ver key
// counts as 0, and a ver under any section other than renderpara is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionTest,
    ::testing::Values(VersionCase{"NoIniFile", std::nullopt, true},
                      VersionCase{"NoVersionKey", "[renderpara]\r\nother=5\r\n", true},
                      VersionCase{"Written", "[renderpara]\r\nver=10\r\n", true},
                      VersionCase{"Zero", "[renderpara]\r\nver=0\r\n", true},
                      VersionCase{"Hundred", "[renderpara]\r\nver=100\r\n", true},
                      VersionCase{"HundredAndOne", "[renderpara]\r\nver=101\r\n", false},
                      VersionCase{"MinusOne", "[renderpara]\r\nver=-1\r\n", false},
                      VersionCase{"OtherSection", "[pathpara]\r\nver=500\r\n", true}),
    [](const ::testing::TestParamInfo<VersionCase>& row) { return std::string(row.param.Name); });

struct EdgesCase {
    const char* Name;
    qx::TEdgeFit Saved;
    // On save, Keep writes no key, while Centre and Trim write their lowercase names.
    std::optional<std::string> Key; // the "edges" value project.ini holds; nullopt: no key
};

class EdgesKey : public ::testing::TestWithParam<EdgesCase> {};

// Projects that keep their edges carry no key, so their project.ini stays
// as it always was; a project written before the key existed keeps them.
TEST_P(EdgesKey, IsWrittenOnlyWhenTheEdgesChangeAndReadsBack)
{
    const fs::path dir = ScratchFolder();
    TqxProject07 saved = PokedProject();
    saved.Projectpath = dir.string();
    saved.EdgeFit = GetParam().Saved;
    qx::SaveProjectFiles(saved);

    const qx::IniFile ini = qx::IniFile::Load(dir / "project.ini");
    EXPECT_EQ(ini.ValueExists("renderpara", "edges"), GetParam().Key.has_value());
    if (GetParam().Key) {
        EXPECT_EQ(ini.ReadString("renderpara", "edges", ""), *GetParam().Key);
    }
    TqxProject07 loaded;
    // The loaded record starts as Trim, so the Keep row shows that a missing key sets Keep rather
    // than leaving the earlier value.
    loaded.EdgeFit = qx::TEdgeFit::Trim;
    Lines list;
    ASSERT_TRUE(qx::LoadProjectFiles(loaded, dir / "project.QX8", list));
    EXPECT_EQ(loaded.EdgeFit, GetParam().Saved);
}

INSTANTIATE_TEST_SUITE_P(Choices, EdgesKey,
                         ::testing::Values(EdgesCase{"Keep", qx::TEdgeFit::Keep, std::nullopt},
                                           EdgesCase{"Centre", qx::TEdgeFit::Centre, "centre"},
                                           EdgesCase{"Trim", qx::TEdgeFit::Trim, "trim"}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(ProjectFiles, SavingKeepRemovesAnEarlierEdgesKey)
{
    const fs::path dir = ScratchFolder();
    TqxProject07 p = PokedProject();
    p.Projectpath = dir.string();
    p.EdgeFit = qx::TEdgeFit::Centre;
    // The first save writes edges=centre, so the second save must delete that key. Other unknown
    // keys, by contrast, are kept, as an earlier test shows.
    qx::SaveProjectFiles(p);
    p.EdgeFit = qx::TEdgeFit::Keep;
    qx::SaveProjectFiles(p);
    EXPECT_FALSE(qx::IniFile::Load(dir / "project.ini").ValueExists("renderpara", "edges"));
}

TEST(ProjectFiles, UnknownEdgesAreRefusedWithoutChangingTheRecord)
{
    const fs::path dir = ScratchFolder();
    TqxProject07 saved = PokedProject();
    saved.Projectpath = dir.string();
    qx::SaveProjectFiles(saved);
    // The ini is overwritten after the save, so the record is valid and only the edges spelling
    // "center" can be wrong.
    WriteText(dir / "project.ini", "[pathpara]\r\nProjectname=Odd\r\n[renderpara]\r\nver=10\r\nedges=center\r\n");

    TqxProject07 p;
    Lines list;
    try {
        qx::LoadProjectFiles(p, dir / "project.QX8", list);
        FAIL() << "no error";
    } catch (const qx::QuiltixError& error) {
        EXPECT_EQ(std::string(error.what()), "The project file " + qx::QuotedPath(dir / "project.ini") +
                                                 " gives the edges as \"center\", which is none of keep, centre "
                                                 "and trim.");
    }
    // The ini's "Odd" name never reaches the record: the edges value is checked before any path
    // field is assigned.
    EXPECT_EQ(p.Projectname, TqxProject07().Projectname);
}

// A project placed in scan order writes no key, so projects made before the
// choice existed, and their project.ini, stay as they were.
TEST(ProjectFiles, PlacementIsWrittenOnlyWhenNotScanOrderAndReadsBack)
{
    // The ScanOrder row expects "", the ReadString default, which means no placement key was
    // written at all.
    for (const auto& [placement, key] : {std::pair{qx::TPlacement::BestOverall, "best"},
                                         std::pair{qx::TPlacement::ScanOrder, ""}}) {
        const fs::path dir = ScratchFolder();
        TqxProject07 saved = PokedProject();
        saved.Projectpath = dir.string();
        saved.Placement = placement;
        qx::SaveProjectFiles(saved);
        EXPECT_EQ(qx::IniFile::Load(dir / "project.ini").ReadString("renderpara", "placement", ""), key);

        TqxProject07 loaded;
        // The loaded record starts with the other placement, so the check shows that the load sets
        // the placement in both cases.
        loaded.Placement = placement == qx::TPlacement::ScanOrder ? qx::TPlacement::BestOverall
                                                                  : qx::TPlacement::ScanOrder;
        Lines list;
        ASSERT_TRUE(qx::LoadProjectFiles(loaded, dir / "project.QX8", list));
        EXPECT_EQ(loaded.Placement, placement);
    }
}

TEST(ProjectFiles, AnUnknownPlacementIsRefusedByName)
{
    const fs::path dir = ScratchFolder();
    TqxProject07 saved = PokedProject();
    saved.Projectpath = dir.string();
    qx::SaveProjectFiles(saved);
    // "flow" is neither of the two accepted names, and the error quotes both of them.
    WriteText(dir / "project.ini", "[pathpara]\r\nProjectname=Odd\r\n[renderpara]\r\nver=10\r\nplacement=flow\r\n");
    TqxProject07 p;
    Lines list;
    try {
        qx::LoadProjectFiles(p, dir / "project.QX8", list);
        FAIL() << "no error";
    } catch (const qx::QuiltixError& error) {
        EXPECT_EQ(std::string(error.what()), "The project file " + qx::QuotedPath(dir / "project.ini") +
                                                 " gives the placement as \"flow\", which is neither scan nor best.");
    }
}
