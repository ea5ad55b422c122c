#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "langdef/definition_languages.h"

namespace tessaly::cli {
namespace {

// Below the list of commands in `tessaly --help`: the options most runs need. Indented further
// than the options themselves, as examples rather than options of `tessaly` alone.
constexpr const char* kHelpFooter = R"(
Commonest options (each command's own --help lists them all):
    -o OUT            output file; OUT/ (a folder, made when missing) for one output per input
    -l LANG           language of code and tokens; guessed from the file name when omitted
    -f html|rtf       format of code; follows -o's extension (.rtf, .html, .htm) when omitted
    -t TARGET         program language of script: asp, perl, php, jsp or js
    --header          code and text: wrap the result in an HTML page frame
    --page            code: a whole page of its own (not with --header)
    --title TITLE     page title of text, code and rtf (default: the input's file name)
    -j N              code and rtf: convert N files at once
Examples:
    tessaly code main.cpp -o main.html
    tessaly rtf report.rtf -o html/
)";

// The command whose options were being read when parsing stopped; empty before any.
std::string CommandAtHand(const CLI::App& app) {
  const auto commands = app.get_subcommands();
  return commands.empty() ? std::string() : commands.front()->get_name();
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
  // The installed syntax definitions join our languages; none is read before one is asked
  // for, so commands on our own languages start as fast as before.
  static const langdef::DefinitionLanguages definitions(
      langdef::DefinitionCatalog::DefaultFolders(),
      [](const std::string& warning) { ReportError("warning: " + warning); });
  UseLanguageProvider(&definitions);
  const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
  if (const std::optional<std::string> problem = CheckCommandWord(args)) {
    ReportUsageError("", *problem);
    return kExitUsage;
  }
  CLI::App app{
      "Tessaly HTML Converter: HTML to script, text to HTML, RTF to HTML, and code "
      "to coloured HTML or RTF.",
      "tessaly"};
  app.set_version_flag("--version", "tessaly " TESSALY_VERSION);
  app.require_subcommand(1);
  GlobalOptions global;
  std::string encodingName = "utf-8";
  app.add_option("--encoding", encodingName,
                 "Text encoding of inputs and outputs: utf-8 (default) or cp1252")
      ->check(CLI::IsMember({"utf-8", "utf8", "cp1252", "windows-1252"}, CLI::ignore_case))
      ->each([&](const std::string& name) { global.encoding = *ParseEncoding(name); });
  std::string lineBreakName = "lf";
  app.add_option("--newline", lineBreakName, "Line breaks of the outputs: lf (default) or crlf")
      ->check(CLI::IsMember({"lf", "crlf"}, CLI::ignore_case))
      ->each([&](const std::string& name) {
        global.lineBreak = name.size() == 2 ? LineBreak::Lf : LineBreak::CrLf;
      });
  app.fallthrough();
  int exitCode = kExitOk;
  AddCommands(app, global, exitCode, args);
  // After the commands, which would take it over as their own.
  app.footer(kHelpFooter);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    ReportUsageError(CommandAtHand(app), e.what());
    return kExitUsage;
  }
  return exitCode;
}

}  // namespace tessaly::cli
