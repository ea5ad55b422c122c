// `tessaly text`: plain text to HTML.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "cli/commands.h"
#include "convert/header_footer_templates.h"
#include "convert/text_to_html.h"
#include "core/file_io.h"

namespace tessaly::cli {
namespace {

struct TextOptions {
  InputOutputOptions io;
  bool nbsp = false;
  bool header = false;
  std::string headerFile;
  std::string footerFile;
};

int RunText(const TextOptions& options, Encoding encoding) {
  TextToHtmlOptions convert;
  convert.blanks = options.nbsp ? BlankMode::NonBreaking : BlankMode::Standard;
  convert.addHeader = options.header || !options.headerFile.empty() || !options.footerFile.empty();
  convert.encoding = encoding;
  // A template file given but unreadable stops the run before any output is written.
  HeaderFooterTemplates templates(encoding);
  try {
    if (!options.headerFile.empty()) {
      templates.header() = ReadLineListFile(options.headerFile, encoding);
    }
    if (!options.footerFile.empty()) {
      templates.footer() = ReadLineListFile(options.footerFile, encoding);
    }
  } catch (const FileError& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  return ConvertEach(options.io, "htm", [&](const std::string& bytes, const std::string&) {
    const LineList text = SplitLines(DecodeFileText(bytes, encoding));
    return JoinLines(ConvertTextToHtml(text, convert, templates.header(), templates.footer()));
  });
}

}  // namespace

void AddTextCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<TextOptions>();
  CLI::App* command = app.add_subcommand(
      "text", "Turn plain text into HTML: entities for reserved characters, <br /> on every line");
  command->add_flag("--nbsp", options->nbsp, "Make every blank a non-breaking space (&nbsp;)");
  command->add_flag("--header", options->header,
                    "Wrap the result in the header and footer (the default HTML page frame)");
  command->add_option("--header-file", options->headerFile,
                      "Take the header lines from a file (implies --header)");
  command->add_option("--footer-file", options->footerFile,
                      "Take the footer lines from a file (implies --header)");
  AddInputOutputOptions(*command, options->io);
  command->callback(
      [options, &global, &exitCode] { exitCode = RunText(*options, global.encoding); });
}

}  // namespace tessaly::cli
