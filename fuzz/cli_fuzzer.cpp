// Runs the `tessaly` command line on arbitrary arguments: the input is split at NUL bytes
// into arguments. The command reads and writes real files, so it runs in a private folder of
// its own holding a few inputs, and arguments that could name anything outside it (a slash or
// "..") are not tried. Standard input and output are /dev/null.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

namespace fs = std::filesystem;

// The files the folder starts with; each run may create, change or delete files, and the
// folder is brought back to this afterwards so that every run starts alike.
const std::map<std::string, std::string>& Seeds() {
  static const std::map<std::string, std::string> seeds = {
      {"page.html", "<html><body><p class=\"x\">caf\xC3\xA9 &amp; \"q\"</p></body></html>\n"},
      {"notes.txt", "plain text\r\nwith \xE9 and \x99\r\n"},
      {"doc.rtf", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Hello {\\b bold}\\'e9\\par}"},
      {"unit.pas", "unit U; interface { c } (* d *) const s = 'x'; end.\n"},
      {"main.cpp", "#include <x>\nint main() { return 0x1F; /* c */ }\n"},
      {"scheme.csCPP", "[Comment]\nBackground=536870911\nForeground=8421376\nStyle=2\n"},
      {"empty", ""},
  };
  return seeds;
}

void RestoreFolder() {
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (!Seeds().contains(name)) fs::remove_all(entry.path());
  }
  for (const auto& [name, bytes] : Seeds()) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
  }
}

bool IsConfined(const std::string& argument) {
  return argument.find('/') == std::string::npos && argument.find("..") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (fs::temp_directory_path() / "tessaly-cli-fuzz-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(null, STDOUT_FILENO) < 0) std::abort();
  ::close(null);
  RestoreFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"tessaly"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != 0) {
      current += static_cast<char>(data[i]);
      continue;
    }
    arguments.push_back(current);
    current.clear();
  }
  arguments.push_back(current);
  if (arguments.size() > 16) return 0;
  for (const std::string& argument : arguments) {
    if (!IsConfined(argument)) return 0;
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::cin.clear();
  const int status = tessaly::cli::RunCommandLine(static_cast<int>(argv.size()), argv.data());
  if (status < 0 || status > 2) std::abort();
  RestoreFolder();
  return 0;
}
