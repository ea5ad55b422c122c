// `tessaly rtf`: RTF documents to HTML pages, streamed so that large documents need little
// memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "cli/cli_common.h"
#include "core/file_io.h"
#include "rtf/r2hconv.h"

namespace tessaly::cli {
namespace {

struct RtfCommandOptions {
  InputOutputOptions io;
  bool optimize = false;
  bool onlyDefinite = false;
  bool noFonts = false;
};

std::string ErrnoText(int error) { return std::strerror(error); }

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The page name of an input in an output folder: its file name with the last three characters
// replaced by "htm" (report.rtf gives report.htm).
std::string PageName(const std::string& input) {
  std::string name = input == "-" ? std::string("stdin.rtf") : input;
  const auto slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  name.erase(name.size() - std::min<std::size_t>(3, name.size()));
  return name + "htm";
}

std::string ResolveLink(const std::string& path) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
      ::realpath(path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return path;
}

// An output file written whole or not at all: the page goes to a temporary file beside the
// target, which replaces the target only when the page is complete.
class PageFile {
 public:
  explicit PageFile(const std::string& path) : path_(path), target_(ResolveLink(path)) {
    if (IsDirectory(target_)) throw FileError("write", path_, ErrnoText(EISDIR));
    const auto slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
    temp_ = folder + "/.tessaly-XXXXXX";
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) throw FileError("write", path_, ErrnoText(errno));
    ::close(fd);
    stream_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
      ::unlink(temp_.c_str());
      throw FileError("write", path_, ErrnoText(errno));
    }
  }
  ~PageFile() {
    if (!committed_) ::unlink(temp_.c_str());
  }
  PageFile(const PageFile&) = delete;
  PageFile& operator=(const PageFile&) = delete;

  std::ostream& stream() { return stream_; }

  void Commit() {
    stream_.close();
    if (!stream_) throw FileError("write", path_, ErrnoText(errno));
    struct stat info {};
    mode_t mode;
    if (::stat(target_.c_str(), &info) == 0) {
      mode = info.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      mode = 0666 & ~mask;
    }
    ::chmod(temp_.c_str(), mode);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      throw FileError("write", path_, ErrnoText(errno));
    }
    committed_ = true;
  }

 private:
  std::string path_;
  std::string target_;
  std::string temp_;
  std::ofstream stream_;
  bool committed_ = false;
};

std::unique_ptr<std::istream> OpenInput(const std::string& input) {
  if (input == "-") return nullptr;
  if (IsDirectory(input)) throw FileError("open", input, ErrnoText(EISDIR));
  auto stream = std::make_unique<std::ifstream>(input, std::ios::binary);
  if (!*stream) throw FileError("open", input, ErrnoText(errno));
  return stream;
}

void ConvertOne(const std::string& input, const std::string& output,
                const rtf::RtfOptions& options) {
  const std::unique_ptr<std::istream> file = OpenInput(input);
  std::istream& in = file ? *file : std::cin;
  if (output.empty()) {
    rtf::ConvertRtfToHtml(in, std::cout, input, options, input, "standard output");
    std::cout.flush();
    if (!std::cout) throw FileError("write", "standard output", ErrnoText(errno));
    return;
  }
  if (input != "-" && SameFile(input, output)) {
    throw FileError("write", output, "it is the input file");
  }
  PageFile page(output);
  rtf::ConvertRtfToHtml(in, page.stream(), input, options, input, output);
  page.Commit();
}

int RunRtf(const RtfCommandOptions& options, const GlobalOptions& global) {
  std::vector<std::string> inputs = options.io.inputs;
  if (inputs.empty()) inputs.push_back("-");
  const std::string& output = options.io.output;
  const bool intoFolder = !output.empty() && IsDirectory(output);
  if (inputs.size() > 1 && !output.empty() && !intoFolder) {
    ReportError("'" + output + "' is not a folder; several inputs need -o FOLDER");
    return kExitUsage;
  }
  rtf::RtfOptions rtfOptions;
  rtfOptions.optimize = options.optimize;
  rtfOptions.onlyDefiniteOpt = options.onlyDefinite;
  rtfOptions.noFonts = options.noFonts;
  rtfOptions.encoding = global.encoding;
  int status = kExitOk;
  for (const std::string& input : inputs) {
    try {
      ConvertOne(input, intoFolder ? output + "/" + PageName(input) : output, rtfOptions);
    } catch (const FileError& error) {
      ReportError(error.what());
      status = kExitFailure;
    } catch (const std::exception& error) {
      ReportError("'" + input + "': " + error.what());
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace

void AddRtfCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<RtfCommandOptions>();
  CLI::App* command = app.add_subcommand(
      "rtf", "Convert RTF documents into HTML pages (the page's title is the file name)");
  command->add_flag("--optimize", options->optimize,
                    "Remove redundant tag pairs, and join runs of the same font face");
  command->add_flag("--only-definite", options->onlyDefinite,
                    "With --optimize, make only removals that never change the meaning");
  command->add_flag("--no-fonts", options->noFonts, "Write no font faces");
  AddInputOutputOptions(*command, options->io);
  command->callback([options, &global, &exitCode] { exitCode = RunRtf(*options, global); });
}

}  // namespace tessaly::cli
