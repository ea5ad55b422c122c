// Helpers shared by the test programs: fixture paths, golden files, running the CLI.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessaly::test {

// Path of a file under tests/data.
std::string DataPath(std::string_view relative);

// Reads a whole file; fails the test (returns empty) when it cannot.
std::string ReadFile(const std::string& path);

// Compares `actual` with the golden file at `path`. On a mismatch writes `path + ".new"`,
// and reports the first differing line as path:line. With TESSALY_UPDATE_GOLDEN=1 in the
// environment the golden file is rewritten instead.
void ExpectMatchesGolden(const std::string& path, const std::string& actual);

// Lists the files of a folder (not recursive) whose names end with `suffix`, sorted.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix);

struct CommandResult {
  int exitCode = -1;
  std::string out;
  std::string err;
  long peakRssKb = 0;  // the command's peak resident set size
};

// Runs the `tessaly` command with the arguments (no shell), feeding `input` on its standard
// input.
CommandResult RunCli(const std::vector<std::string>& args, const std::string& input = "");

// Runs a program (looked up in PATH when the name has no slash) with its arguments, no shell;
// exitCode stays -1 when it cannot be started.
CommandResult RunProgram(const std::vector<std::string>& command, const std::string& input = "");

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);

// A folder in which every write fails, for tests that a failed save loses nothing. Where the
// machine allows mounting it is a small tmpfs of its own, filled to the last byte (kFull) or
// remounted read-only (kReadOnly); elsewhere a folder without write permission, which stops
// every user but root. The given files are put there first; their folders are private.
class UnwritableFolder {
 public:
  enum Kind { kFull, kReadOnly };
  UnwritableFolder(Kind kind, const std::vector<std::pair<std::string, std::string>>& files);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

  // Empty when no such folder can be made here (root on a machine that forbids mounting).
  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  // The reason a write there fails with, as strerror words it.
  const std::string& reason() const { return reason_; }
  // The names in the folder, sorted: to show that nothing was added or left behind.
  std::vector<std::string> Names() const;

 private:
  TempDir base_;
  std::string path_;
  std::string reason_;
  bool mounted_ = false;
};

}  // namespace tessaly::test
