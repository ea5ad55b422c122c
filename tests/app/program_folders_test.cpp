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

}  // namespace
}  // namespace tessaly
