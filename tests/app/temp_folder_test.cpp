// The private temporary folder: what earlier runs left there goes after a day, and only that.
#include "app/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/test_support.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;

TEST(RemoveStaleTempFiles, RemovesOnlyRegularFilesOlderThanTheAge) {
  // Two folders, so a symlink can point at an old file outside the folder being cleaned.
  test::TempDir dir;
  test::TempDir outside;
  const auto now = fs::file_time_type::clock::now();
  // Every file is written and then backdated from the same now, so its age is exact against the
  // limit.
  const auto makeFile = [&](const std::string& path, hours age) {
    test::WriteFile(path, "x");
    fs::last_write_time(path, now - age);
  };
  // With a 24-hour limit, the 25-hour file goes and the 23-hour file stays.
  makeFile(dir.File("tmp-export-converter.tmp"), hours(25));
  makeFile(dir.File("~Tessaly_vpChar.htm"), hours(23));
  // A folder older than the limit is neither removed nor entered: its 48-hour file stays.
  fs::create_directory(dir.File("old folder"));
  makeFile(dir.File("old folder/inside"), hours(48));
  fs::last_write_time(dir.File("old folder"), now - hours(48));
  makeFile(outside.File("target"), hours(48));
  // The link is not removed, and neither is the old file it points to outside the folder.
  fs::create_symlink(outside.File("target"), dir.File("link"));

  RemoveStaleTempFiles(dir.path(), hours(24));

  const struct {
    std::string path;
    bool stays;
  } expected[] = {
      {dir.File("tmp-export-converter.tmp"), false},
      {dir.File("~Tessaly_vpChar.htm"), true},
      {dir.File("old folder/inside"), true},
      {dir.File("link"), true},
      {outside.File("target"), true},
  };
  for (const auto& e : expected) {
    // symlink_status looks at the link itself, so a link left dangling still counts as present.
    EXPECT_EQ(fs::exists(fs::symlink_status(e.path)), e.stays) << e.path;
  }
}

TEST(RemoveStaleTempFiles, AMissingOrUnnamedFolderIsNoError) {
  test::TempDir dir;
  // A folder that does not exist and an empty name both return without throwing and touch nothing
  // else.
  RemoveStaleTempFiles(dir.File("missing"), hours(24));
  RemoveStaleTempFiles("", hours(24));
  EXPECT_TRUE(fs::is_directory(dir.path()));
}

}  // namespace
}  // namespace tessaly
