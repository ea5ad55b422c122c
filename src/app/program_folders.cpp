#include "app/program_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tessaly {
namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

bool IsFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : path.parent_path().string();
}

std::string InstalledDataFolder(const std::string& executableFolder) {
  // The build writes the path of the data folder relative to bin/, so a relocated prefix
  // (cmake --install --prefix, an unpacked .deb) is found as well as the configured one.
  return executableFolder + "/" TESSALY_DATA_FROM_BIN;
}

bool IsInstalled(const std::string& executableFolder) {
  return IsFolder(InstalledDataFolder(executableFolder));
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  // Relative values are invalid by the XDG rules and would depend on the current folder.
  if (xdgDataHome && *xdgDataHome == '/') return std::string(xdgDataHome) + "/tessaly";
  const std::string base = home && *home ? home : ".";
  return base + "/.local/share/tessaly";
}

std::string UserDataFolder() {
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string HelpFilePath(const std::string& executableFolder) {
  const std::string installed = InstalledDataFolder(executableFolder) + "/help.html";
  const std::string beside = executableFolder + "/help.html";
  if (IsFile(installed)) return installed;
  if (IsFile(beside)) return beside;
  return IsInstalled(executableFolder) ? installed : beside;
}

std::string SchemeFolder(const std::string& executableFolder, const std::string& userData) {
  if (!IsInstalled(executableFolder)) {
    const std::string beside = executableFolder + "/ColorSchemes";
    if (!IsFolder(beside)) ::mkdir(beside.c_str(), 0777);
    if (IsFolder(beside) && ::access(beside.c_str(), W_OK) == 0) return beside;
  }
  const std::string own = userData + "/ColorSchemes";
  std::error_code ignored;
  std::filesystem::create_directories(own, ignored);
  return own;
}

}  // namespace tessaly
