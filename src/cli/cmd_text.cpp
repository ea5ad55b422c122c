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
  std::string title;
};

// Converts each input to HTML with one set of options and templates, built once before the first
// input.
int RunText(const TextOptions& options, const GlobalOptions& global) {
  const Encoding encoding = global.encoding;
  TextToHtmlOptions convert;
  convert.blanks = options.nbsp ? BlankMode::NonBreaking : BlankMode::Standard;
  // Any of --header, --header-file or --footer-file turns on the page frame.
  convert.addHeader = options.header || !options.headerFile.empty() || !options.footerFile.empty();
  convert.encoding = encoding;
  // A template file given but unreadable stops the run before any output is written.
  HeaderFooterTemplates templates(encoding);
  try {
    if (!options.headerFile.empty()) {
      // A template replaces the header or footer lines of templates only when its file is given.
      templates.header() = ReadLineListFile(options.headerFile, encoding);
    }
    if (!options.footerFile.empty()) {
      templates.footer() = ReadLineListFile(options.footerFile, encoding);
    }
  } catch (const FileError& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  // Called once per input; bytes are that input's content and name is its path, which also
  // supplies the default title.
  return ConvertEach("text", options.io, "html", [&](const std::string& bytes,
                                                     const std::string& name) {
    LineList text = SplitLines(DecodeInput(bytes, name, encoding));
    // The line breaks follow the global --newline choice.
    text.writeLfOnly = global.lineBreak == LineBreak::Lf;
    // The default header carries each page's own title; a header from a file is the user's.
    const LineList header = options.headerFile.empty()
                                ? DefaultHeaderLines(encoding, TitleFor(options.title, name))
                                : templates.header();
    // The footer always comes from templates, whether or not a footer file was read.
    return JoinLines(ConvertTextToHtml(text, convert, header, templates.footer()));
  });
}

}  // namespace

// Registers the options; text conversion runs only from the callback, after parsing succeeds.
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
  command->add_option("--title", options->title,
                      "Title of the default header's page (default: the input's file name, "
                      "'Untitled' for standard input)");
  AddInputOutputOptions(*command, options->io);
  command->callback([options, &global, &exitCode] { exitCode = RunText(*options, global); });
}

}  // namespace tessaly::cli
