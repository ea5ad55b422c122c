#include "app/program_folders.h"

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

std::string HelpFilePath(const std::string& executableFolder) {
  const std::string installed = InstalledDataFolder(executableFolder) + "/help.html";
  const std::string beside = executableFolder + "/help.html";
  if (IsFile(installed)) return installed;
  if (IsFile(beside)) return beside;
  // An installation (its data folder exists beside bin/) keeps the page in the data folder.
  return IsFolder(InstalledDataFolder(executableFolder)) ? installed : beside;
}

void OpenHelpFile(const std::string& file, Desktop& desktop, const std::string& supportAddress) {
  if (!IsFile(file)) {
    desktop.ShowError("Can not find program help file:\r\n" + file + "\r\n" +
                      "Reinstall HTML Converter or contact " + supportAddress +
                      " to solve this problem." + "\r\n" +
                      "However, you may use this product without help ;-)");
    return;
  }
  if (!desktop.OpenWithShell(file)) {
    desktop.ShowError("Can not start a web browser to show the help file:\r\n" + file +
                      "\r\nOpen it in a browser by hand.");
  }
}

}  // namespace tessaly
