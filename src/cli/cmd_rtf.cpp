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
#include "core/line_list.h"
#include "rtf/convert.h"

namespace tessaly::cli {
namespace {

struct RtfCommandOptions {
  InputOutputOptions io;
  bool optimize = false;
  bool onlyDefinite = false;
  bool noFonts = false;
  bool html5 = false;
  std::string title;
  BatchOptions batch;
};

std::string ErrnoText(int error) {
  return std::strerror(error);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

// Passes the engine's page on with LF line breaks: a CR that an LF follows is dropped. A CR
// at the end of a piece is held back until the next piece shows what follows it.
class LfBreaksBuffer : public std::streambuf {
 public:
  explicit LfBreaksBuffer(std::ostream& target) : target_(target) {}

  // Writes a CR still held back: nothing follows it.
  void Finish() {
    if (heldCr_) target_.put('\r');
    heldCr_ = false;
  }

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    Write(std::string_view(data, static_cast<std::size_t>(size)));
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      const char byte = traits_type::to_char_type(c);
      Write(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }

 private:
  void Write(std::string_view piece) {
    if (piece.empty()) return;
    std::string out;
    if (heldCr_ && piece.front() != '\n') out += '\r';
    heldCr_ = piece.back() == '\r';
    if (heldCr_) piece.remove_suffix(1);
    out += WithLineBreaks(piece, LineBreak::Lf);
    target_.write(out.data(), static_cast<std::streamsize>(out.size()));
  }

  std::ostream& target_;
  bool heldCr_ = false;
};

// What one page is made with.
struct RtfRun {
  rtf::RtfOptions engine;
  LineBreak lineBreak;
  std::string title;
};

// Converts into `page` with the run's line breaks; the engine itself breaks lines with CR LF.
void ConvertPage(std::istream& in, std::ostream& page, const RtfRun& run, const std::string& input,
                 const std::string& output) {
  const std::string title = TitleFor(run.title, input);
  if (run.lineBreak == LineBreak::CrLf) {
    rtf::ConvertToHtml(in, page, title, run.engine, input, output);
    return;
  }
  LfBreaksBuffer buffer(page);
  std::ostream filtered(&buffer);
  filtered.exceptions(std::ios::badbit);
  rtf::ConvertToHtml(in, filtered, title, run.engine, input, output);
  buffer.Finish();
}

// A thread's converter: pages are streamed into their files, or onto standard output.
class RtfConverter : public BatchConverter {
 public:
  explicit RtfConverter(const RtfRun& run) : run_(run) {}

  PendingReplacement Convert(const std::string& input, const std::string& output,
                             std::string* held) override {
    const std::unique_ptr<std::istream> file = OpenInput(input);
    std::istream& in = file ? *file : std::cin;
    if (!output.empty()) {
      // Written whole or not at all: a failure halfway keeps any earlier page.
      AtomicFileWriter page(output);
      ConvertPage(in, page.stream(), run_, input, output);
      return page.Complete();
    }
    if (held != nullptr) {
      std::ostringstream page;
      ConvertPage(in, page, run_, input, "standard output");
      *held = std::move(page).str();
    } else {
      StdoutBuffer buffer;
      std::ostream page(&buffer);
      page.exceptions(std::ios::badbit);
      ConvertPage(in, page, run_, input, "standard output");
    }
    return {};
  }

 private:
  const RtfRun& run_;
};

int RunRtf(const RtfCommandOptions& options, const GlobalOptions& global) {
  const OutputPlan plan = PlanOutputs("rtf", options.io, "html");
  if (plan.exitCode != kExitOk) return plan.exitCode;
  RtfRun run{{}, global.lineBreak, options.title};
  run.engine.optimize = options.optimize;
  run.engine.onlyDefiniteOpt = options.onlyDefinite;
  run.engine.noFonts = options.noFonts;
  run.engine.html5 = options.html5;
  run.engine.encoding = global.encoding;
  return RunBatch(plan.items, options.batch,
                  [&run] { return std::make_unique<RtfConverter>(run); });
}

}  // namespace

void AddRtfCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<RtfCommandOptions>();
  CLI::App* command = app.add_subcommand("rtf", "Convert RTF documents into HTML pages");
  command->add_flag("--optimize", options->optimize,
                    "Remove redundant tag pairs, and join runs of the same font face");
  command->add_flag("--only-definite", options->onlyDefinite,
                    "With --optimize, make only removals that never change the meaning");
  command->add_flag("--no-fonts", options->noFonts, "Write no font faces");
  command->add_flag("--html5", options->html5,
                    "Write an HTML5 page with CSS: paragraphs, headings, lists and tables as "
                    "the document lays them out");
  command->add_option("--title", options->title,
                      "Title of the page (default: the input's file name, 'Untitled' for "
                      "standard input)");
  AddInputOutputOptions(*command, options->io);
  AddBatchOptions(*command, options->batch);
  command->callback([options, &global, &exitCode] { exitCode = RunRtf(*options, global); });
}

}  // namespace tessaly::cli
