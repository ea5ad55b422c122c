/*
 * Finds the program's private temporary folder, preferring the runtime folder and falling back to
 * a per-user folder in the system temp, and sweeps old work files out of it.
 */
#include "app/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tessaly {
namespace {

bool IsOwnPrivateFolder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  // lstat does not follow links, so a planted link fails S_ISDIR; the mode must grant nothing to
  // group or others.
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

std::string Candidate() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    if (IsOwnPrivateFolder(runtime) || ::access(runtime, W_OK) == 0) {
      return std::string(runtime) + "/tessaly";
    }
  }
  std::error_code error;
  std::string system = std::filesystem::temp_directory_path(error).string();
  if (error || system.empty()) system = "/tmp";
  // With a system temp of /tmp and user 1000, this gives /tmp/tessaly-1000.
  return system + "/tessaly-" + std::to_string(::geteuid());
}

}  // namespace

void RemoveStaleTempFiles(const std::string& folder, std::chrono::seconds age) {
  if (folder.empty()) return;
  const auto limit = std::filesystem::file_time_type::clock::now() - age;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code entryError;
    // is_regular_file follows links, so links to files are skipped by the second test.
    if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
    const auto changed = entry.last_write_time(entryError);
    if (!entryError && changed < limit) std::filesystem::remove(entry.path(), entryError);
  }
}

std::string PrivateTempFolder() {
  const std::string folder = Candidate();
  // A folder that already exists is accepted here and checked next.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  return IsOwnPrivateFolder(folder) ? folder : std::string();
}

}  // namespace tessaly
