// Helpers shared by the test programs: fixture paths, golden files, running the CLI.
#pragma once

#include <string>
#include <string_view>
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

}  // namespace tessaly::test
