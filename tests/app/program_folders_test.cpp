#include "app/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

// A prefix laid out as `cmake --install` leaves it: bin/ and share/tessaly/.
struct InstalledTree {
  TempDir root;
  std::string bin = root.File("bin");
  std::string data = root.File("share/tessaly");
  InstalledTree() {
    fs::create_directories(bin);
    fs::create_directories(data);
  }
};

TEST(ProgramFolders, InstalledDataFolderIsShareBesideBin) {
  EXPECT_EQ(fs::path(InstalledDataFolder("/usr/bin")).lexically_normal(), "/usr/share/tessaly");
  EXPECT_EQ(fs::path(InstalledDataFolder("/opt/t/bin")).lexically_normal(), "/opt/t/share/tessaly");
}

TEST(ProgramFolders, UserDataFolderFollowsXdgRules) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data", "/home/u", "/data/tessaly"},
      {nullptr, "/home/u", "/home/u/.local/share/tessaly"},
      {"", "/home/u", "/home/u/.local/share/tessaly"},
      // A relative value is invalid and must not depend on the current folder.
      {"relative/data", "/home/u", "/home/u/.local/share/tessaly"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.expected)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
  }
}

TEST(ProgramFolders, HelpIsFoundInTheDataFolderOfAnInstallation) {
  InstalledTree tree;
  WriteFile(tree.data + "/help.html", "<html></html>");
  EXPECT_EQ(fs::path(HelpFilePath(tree.bin)).lexically_normal(),
            fs::path(tree.data + "/help.html").lexically_normal());
}

TEST(ProgramFolders, HelpIsFoundBesideTheExecutableOfABuildTree) {
  TempDir build;
  WriteFile(build.File("help.html"), "<html></html>");
  EXPECT_EQ(HelpFilePath(build.path()), build.File("help.html"));
}

TEST(ProgramFolders, MissingHelpIsNamedWhereTheLayoutKeepsIt) {
  InstalledTree tree;
  EXPECT_EQ(fs::path(HelpFilePath(tree.bin)).lexically_normal(),
            fs::path(tree.data + "/help.html").lexically_normal());
  TempDir build;
  EXPECT_EQ(HelpFilePath(build.path()), build.File("help.html"));
}

TEST(ProgramFolders, SchemesOfABuildTreeStayBesideTheExecutable) {
  TempDir build;
  TempDir user;
  EXPECT_EQ(SchemeFolder(build.path(), user.path()), build.File("ColorSchemes"));
  EXPECT_TRUE(fs::is_directory(build.File("ColorSchemes")));
  EXPECT_FALSE(fs::exists(user.File("ColorSchemes")));
}

TEST(ProgramFolders, SchemesOfAnInstallationGoToTheUsersDataFolder) {
  InstalledTree tree;
  TempDir home;
  const std::string userData = home.File(".local/share/tessaly");
  EXPECT_EQ(SchemeFolder(tree.bin, userData), userData + "/ColorSchemes");
  // The whole chain is made on a first use, and nothing lands in the system's bin folder.
  EXPECT_TRUE(fs::is_directory(userData + "/ColorSchemes"));
  EXPECT_FALSE(fs::exists(tree.bin + "/ColorSchemes"));
}

TEST(ProgramFolders, SchemesGoToTheUsersDataFolderWhenNoneCanBeMadeBesideTheProgram) {
  TempDir root;
  TempDir user;
  const std::string gone = root.File("removed/bin");
  EXPECT_EQ(SchemeFolder(gone, user.path()), user.File("ColorSchemes"));
  EXPECT_TRUE(fs::is_directory(user.File("ColorSchemes")));
}

}  // namespace
}  // namespace tessaly
