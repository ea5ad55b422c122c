// `tessaly rtf`: RTF documents to HTML pages, streamed so that large documents need little
// memory.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "cli/batch.h"
#include "cli/cli_common.h"
#include "core/file_io.h"
#include "rtf/convert.h"

namespace tessaly::cli {
namespace {

struct RtfCommandOptions {
  InputOutputOptions io;
  bool optimize = false;
  bool onlyDefinite = false;
  bool noFonts = false;
  BatchOptions batch;
};

std::string ErrnoText(int error) { return std::strerror(error); }

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

std::unique_ptr<std::istream> OpenInput(const std::string& input) {
  if (input == "-") return nullptr;
  if (IsDirectory(input)) throw FileError("open", input, ErrnoText(EISDIR));
  auto stream = std::make_unique<std::ifstream>(input, std::ios::binary);
  if (!*stream) throw FileError("open", input, ErrnoText(errno));
  return stream;
}

// Standard output without a buffer of its own: the engine hands over its page in pieces of
// 64 KiB, and each goes out in one write (through the C library's buffer it went out in two),
// and a failed write stops the conversion with its own reason.
class StdoutBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    WriteStdout(std::string_view(data, static_cast<std::size_t>(size)));
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      WriteStdout(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }
};

// A thread's converter: pages are streamed into their files, or onto standard output.
class RtfConverter : public BatchConverter {
 public:
  explicit RtfConverter(const rtf::RtfOptions& options) : options_(options) {}

  PendingReplacement Convert(const std::string& input, const std::string& output,
                             std::string* held) override {
    const std::unique_ptr<std::istream> file = OpenInput(input);
    std::istream& in = file ? *file : std::cin;
    if (!output.empty()) {
      // Written whole or not at all: a failure halfway keeps any earlier page.
      AtomicFileWriter page(output);
      rtf::ConvertToHtml(in, page.stream(), input, options_, input, output);
      return page.Complete();
    }
    if (held != nullptr) {
      std::ostringstream page;
      rtf::ConvertToHtml(in, page, input, options_, input, "standard output");
      *held = std::move(page).str();
    } else {
      StdoutBuffer buffer;
      std::ostream page(&buffer);
      page.exceptions(std::ios::badbit);
      rtf::ConvertToHtml(in, page, input, options_, input, "standard output");
    }
    return {};
  }

 private:
  const rtf::RtfOptions& options_;
};

int RunRtf(const RtfCommandOptions& options, const GlobalOptions& global) {
  const auto items = PlanOutputs(options.io, PageName);
  if (!items) return kExitUsage;
  rtf::RtfOptions rtfOptions;
  rtfOptions.optimize = options.optimize;
  rtfOptions.onlyDefiniteOpt = options.onlyDefinite;
  rtfOptions.noFonts = options.noFonts;
  rtfOptions.encoding = global.encoding;
  return RunBatch(*items, options.batch,
                  [&rtfOptions] { return std::make_unique<RtfConverter>(rtfOptions); });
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
  AddBatchOptions(*command, options->batch);
  command->callback([options, &global, &exitCode] { exitCode = RunRtf(*options, global); });
}

}  // namespace tessaly::cli
