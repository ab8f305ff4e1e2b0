/*
 * Tests the recent-projects list. WithRecentProject returns a new list with the given project
 * first, reducing a folder, its project file, "folder/." and "folder/" to one entry and keeping at
 * most kRecentProjectsKept entries. It records a path whether or not the project still exists.
 * ExistingRecentProjects keeps only entries whose folder still holds a project file, dropping
 * empty and repeated entries, and RecentProjectName gives the name of an entry's folder.
 */
#include "project/RecentProjects.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using List = std::vector<std::string>;

fs::path Project(const fs::path& root, const std::string& name)
{
    fs::create_directories(root / name);
    // Only the existence of the project file matters here; its contents are placeholder text.
    std::ofstream(root / name / "project.QX8") << "record";
    return root / name;
}

// However a project is reached it has one entry, the newest first.
TEST(RecentProjects, OneEntryPerProjectNewestFirst)
{
    const fs::path root = ScratchFolder();
    const fs::path a = Project(root, "a");
    const fs::path b = Project(root, "b");
    List list = qx::WithRecentProject({}, a);
    list = qx::WithRecentProject(list, b / "project.QX8");
    EXPECT_EQ(list, (List{b.string(), a.string()}));
    // "a/." reduces to a, so a moves back to the front instead of being added a second time.
    list = qx::WithRecentProject(list, a / ".");
    EXPECT_EQ(list, (List{a.string(), b.string()}));
    list = qx::WithRecentProject(list, a.string() + "/");
    EXPECT_EQ(list, (List{a.string(), b.string()}));
    EXPECT_EQ(qx::RecentProjectName(list[0]), "a");
}

TEST(RecentProjects, TheTenNewestAreKept)
{
    const fs::path root = ScratchFolder();
    List list;
    for (int i = 0; i < 12; ++i)
        list = qx::WithRecentProject(list, Project(root, "p" + std::to_string(i)));
    ASSERT_EQ(list.size(), qx::kRecentProjectsKept);
    EXPECT_EQ(list.front(), (root / "p11").string());
    // With ten entries kept, the oldest two, p0 and p1, are dropped, and p2 is the last one left.
    EXPECT_EQ(list.back(), (root / "p2").string());
}

// A moved or deleted project, or a folder that lost its project file, is
// no longer offered; a project file named in any case still counts.
TEST(RecentProjects, MissingProjectsArePruned)
{
    const fs::path root = ScratchFolder();
    const fs::path kept = Project(root, "kept");
    const fs::path gone = Project(root, "gone");
    const fs::path emptied = Project(root, "emptied");
    fs::remove_all(gone);
    fs::remove(emptied / "project.QX8");
    // None of these calls checks existence, so all four paths are listed, newest first: never,
    // emptied, gone, kept. emptied is given by its lowercase project file name yet stored as its
    // folder.
    const List list = qx::WithRecentProject(
        qx::WithRecentProject(qx::WithRecentProject(qx::WithRecentProject({}, kept), gone), emptied / "project.qx8"),
        root / "never");
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1], emptied.string());
    EXPECT_EQ(list[2], gone.string());
    EXPECT_EQ(qx::ExistingRecentProjects(list), List{kept.string()});
    // The empty entry and the second copy of kept are both dropped.
    EXPECT_EQ(qx::ExistingRecentProjects({kept.string(), "", kept.string()}), List{kept.string()});
}

} // namespace
