/*
 * Provides file and process helpers for gtest-based tests. It builds fixture paths, reads and
 * writes files while recording test failures, and compares output with golden files. RunProgram
 * runs a program through pipes and collects its output, exit code and peak memory use. TempDir
 * owns a fresh temporary folder. UnwritableFolder builds its folder inside its own TempDir: it
 * mounts a tmpfs there when it can, or removes write permission when it cannot. Members are
 * destroyed after the destructor body runs, so the tmpfs is unmounted before base_ deletes the
 * folder.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The process environment, handed to posix_spawnp so the child runs with the test's own variables.
extern char** environ;

namespace tessaly::test {
namespace fs = std::filesystem;

std::string DataPath(std::string_view relative) {
  // TESSALY_TEST_DATA is a string macro supplied at build time; `relative` is appended after a
  // slash as it stands.
  return std::string(TESSALY_TEST_DATA) + "/" + std::string(relative);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // ADD_FAILURE marks the test failed but lets it continue, so callers get an empty string
    // rather than an abort.
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE in a void function returns only from WriteFile; the caller keeps running after the
  // failure is recorded.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

void ExpectMatchesGolden(const std::string& path, const std::string& actual) {
  const char* update = std::getenv("TESSALY_UPDATE_GOLDEN");
  // Only the exact value "1" switches to rewriting; any other value still compares.
  if (update && std::string(update) == "1") {
    WriteFile(path, actual);
    return;
  }
  if (!fs::exists(path)) {
    WriteFile(path + ".new", actual);
    ADD_FAILURE() << path << ": golden file missing; wrote " << path << ".new";
    return;
  }
  const std::string expected = ReadFile(path);
  if (expected == actual) {
    // A match deletes any ".new" left by an earlier failing run, so stale candidates do not pile
    // up.
    fs::remove(path + ".new");
    return;
  }
  std::size_t line = 1;
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
    if (expected[i] == '\n') ++line;
    ++i;
  }
  WriteFile(path + ".new", actual);
  ADD_FAILURE() << path << ":" << line << ": output differs from the golden file; wrote " << path
                << ".new";
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().string();
    // Compares the end of the full path string, so a suffix such as ".html" must be a real ending;
    // entries that are not regular files are left out.
    if (entry.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      files.push_back(name);
    }
  }
  // Sorting full paths gives a stable order across file systems, since directory_iterator order is
  // unspecified.
  std::sort(files.begin(), files.end());
  return files;
}

namespace {

std::string Drain(int fd) {
  std::string text;
  char chunk[65536];
  ssize_t got;
  while ((got = ::read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(got));
  ::close(fd);
  return text;
}

}  // namespace

CommandResult RunCli(const std::vector<std::string>& args, const std::string& input) {
  // TESSALY_CLI is the program path from the build, placed as argv[0].
  std::vector<std::string> command{TESSALY_CLI};
  command.insert(command.end(), args.begin(), args.end());
  return RunProgram(command, input);
}

CommandResult RunProgram(const std::vector<std::string>& command, const std::string& input) {
  // A command that exits without reading its input must not kill the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  int inPipe[2], outPipe[2], errPipe[2];
  // When a pipe cannot be made, the default CommandResult comes back with exitCode -1.
  if (::pipe(inPipe) || ::pipe(outPipe) || ::pipe(errPipe)) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, each pipe end is duplicated onto descriptors 0, 1 and 2 first; the six originals
  // are then closed. Without those closes the child would hold its own stdin write end and never
  // see end of file.
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
  for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  std::vector<std::string> argvStrings = command;
  std::vector<char*> argv;
  // exec-style argv needs non-const char*, so a copy of the strings is used and command stays
  // unchanged.
  for (auto& arg : argvStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(inPipe[0]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  CommandResult result;
  if (spawned != 0) {
    ::close(inPipe[1]);
    ::close(outPipe[0]);
    ::close(errPipe[0]);
    return result;
  }
  // Input, stdout and stderr are serviced on three threads at once, because a child blocked on one
  // full pipe would otherwise deadlock with a parent blocked on another. A failed write, such as
  // EPIPE with SIGPIPE ignored, stops the feeding; closing the write end gives the child end of
  // file.
  std::thread feeder([fd = inPipe[1], &input] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t put = ::write(fd, input.data() + done, input.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    ::close(fd);
  });
  // Only this thread writes result.err and only the main thread writes result.out, and both joins
  // happen before result is read.
  std::thread errReader([&] { result.err = Drain(errPipe[0]); });
  result.out = Drain(outPipe[0]);
  errReader.join();
  feeder.join();
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  result.peakRssKb = usage.ru_maxrss;
  // Follows the shell convention for signals: a child killed by SIGKILL (9) reports 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tessaly-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern holds the created folder's name.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Restores owner permissions first so that remove_all can enter a folder UnwritableFolder made
  // read-only; errors are ignored so the destructor never throws.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

namespace {

// Writes until the file system has no byte left: large pieces first, then single bytes for
// the rest of the last block.
void FillFileSystem(const std::string& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ADD_FAILURE() << "cannot create " << file;
    return;
  }
  const std::string piece(1 << 16, 'x');
  // The second pass writes one byte at a time from the same buffer, filling what a 64 KiB write
  // could not.
  for (std::size_t size : {piece.size(), std::size_t{1}}) {
    while (::write(fd, piece.data(), size) > 0) {
    }
  }
  ::close(fd);
}

}  // namespace

UnwritableFolder::UnwritableFolder(Kind kind,
                                   const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string folder = base_.File("folder");
  fs::create_directory(folder);
  // A 256 KiB tmpfs fills quickly; mounting usually needs privileges, and mounted_ records whether
  // it worked.
  mounted_ = ::mount("tessaly-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                     "size=256k,mode=0755") == 0;
  // Returns with path_ empty, which callers read as "cannot be made here".
  if (!mounted_ && ::geteuid() == 0) return;  // permissions do not stop root
  for (const auto& [name, bytes] : files) {
    const fs::path file = folder + "/" + name;
    // Only names containing a slash get their own subfolders, made owner-only (0700).
    if (file.parent_path() != folder) {
      fs::create_directories(file.parent_path());
      fs::permissions(file.parent_path(), fs::perms::owner_all);
    }
    WriteFile(file.string(), bytes);
  }
  // The files are written before the folder is locked, so they exist even though writes fail
  // afterwards.
  if (!mounted_) {
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    reason_ = std::strerror(EACCES);
  } else if (kind == kFull) {
    FillFileSystem(folder + "/filler");
    reason_ = std::strerror(ENOSPC);
  } else {
    // The remount keeps the files just written but refuses new writes with EROFS.
    if (::mount(nullptr, folder.c_str(), nullptr,
                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, nullptr) != 0) {
      ADD_FAILURE() << "cannot remount " << folder << " read-only: " << std::strerror(errno);
      return;
    }
    reason_ = std::strerror(EROFS);
  }
  // path_ is set last, so every early return above leaves it empty.
  path_ = folder;
}

UnwritableFolder::~UnwritableFolder() {
  // MNT_DETACH unmounts even if something still has the folder open; base_ then removes the mount
  // point.
  if (mounted_) ::umount2(base_.File("folder").c_str(), MNT_DETACH);
}

std::vector<std::string> UnwritableFolder::Names() const {
  std::vector<std::string> names;
  // Lists file names only, without "." and "..", and includes the "filler" file in a full folder.
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tessaly::test
