/*
 * Checks how the program finds its data folder and help page from the folder of its executable,
 * both for an installed prefix and for a build tree, and how OpenHelpFile reports each way of
 * failing. InstalledTree makes a temporary prefix with bin/ and share/tessaly/, while a plain
 * TempDir plays a build tree that keeps its files beside the executable.
 */
#include "app/program_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/fakes.h"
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
  // Results are compared after lexically_normal, so only the normalized path has to match: the
  // data folder is share/tessaly next to bin.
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
  // In a build tree there is no share folder, and help.html is taken from beside the executable,
  // with the path matched exactly.
  EXPECT_EQ(HelpFilePath(build.path()), build.File("help.html"));
}

// A missing help file is still given the path where its layout would keep it, so the error can
// name that path.
TEST(ProgramFolders, MissingHelpIsNamedWhereTheLayoutKeepsIt) {
  InstalledTree tree;
  EXPECT_EQ(fs::path(HelpFilePath(tree.bin)).lexically_normal(),
            fs::path(tree.data + "/help.html").lexically_normal());
  TempDir build;
  EXPECT_EQ(HelpFilePath(build.path()), build.File("help.html"));
}

TEST(OpenHelpFile, OpensTheFileOrNamesItInWhatWentWrong) {
  TempDir dir;
  WriteFile(dir.File("help.html"), "<html>");
  const struct {
    std::string file;
    bool shellWorks;
    bool opened;
    std::string error;  // the start of the one message, or empty for none
  } cases[] = {
      {dir.File("help.html"), true, true, ""},
      {dir.File("help.html"), false, true,
       "Can not start a web browser to show the help file:\r\n" + dir.File("help.html")},
      {dir.File("missing.html"), true, false,
       "Can not find program help file:\r\n" + dir.File("missing.html")},
  };
  // Each row gives a file, whether the shell works, whether an open was recorded and the start of
  // the single expected error. A browser that cannot start still counts as one open attempt. A
  // missing file is never opened.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + (c.shellWorks ? " with a browser" : " without a browser"));
    test::FakeDesktop desktop;
    desktop.shellWorks = c.shellWorks;
    OpenHelpFile(c.file, desktop, "help@example.org");
    EXPECT_EQ(desktop.opened.size(), c.opened ? 1u : 0u);
    if (c.error.empty()) {
      EXPECT_TRUE(desktop.errors.empty());
    } else {
      ASSERT_EQ(desktop.errors.size(), 1u);
      // Only the start of the message is checked, so text after the path is free to vary.
      EXPECT_TRUE(desktop.errors[0].starts_with(c.error)) << desktop.errors[0];
    }
  }
}

}  // namespace
}  // namespace tessaly
