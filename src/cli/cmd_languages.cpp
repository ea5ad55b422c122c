// `tessaly languages`: the languages of the code commands with their ids, file extensions,
// colour scheme extensions and attribute names; then those of the installed syntax
// definitions by section, with their file name patterns and mime types.
#include <CLI/CLI.hpp>

#include "cli/cli_common.h"
#include "core/file_io.h"
#include "highlight/language_registry.h"

namespace tessaly::cli {
namespace {

// Prefixes each blank-separated word with a dot: "cpp hpp" gives ".cpp .hpp". An empty input gives
// an empty string, and a trailing blank adds nothing.
std::string DottedList(std::string_view blankSeparated) {
  std::string out;
  while (!blankSeparated.empty()) {
    const auto blank = blankSeparated.find(' ');
    if (!out.empty()) out += ' ';
    out += '.';
    out += blankSeparated.substr(0, blank);
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would remove nothing.
    if (blank == std::string_view::npos) break;
    blankSeparated.remove_prefix(blank + 1);
  }
  return out;
}

// One block per language. The attributes are listed in the order the lexer's Styles gives them,
// separated by commas.
std::string DescribeLanguage(const LanguageInfo& language) {
  std::string out(language.item);
  out += " (";
  out += language.id;
  out += ")\n  extensions: ";
  out += DottedList(language.extensions);
  if (!language.fallbackExtensions.empty()) {
    out += " (and " + DottedList(language.fallbackExtensions) +
           " when no installed syntax definition takes it)";
  }
  out += "\n  scheme files: .";
  out += language.schemeExtension;
  out += "\n  attributes: ";
  bool first = true;
  for (const StyleSpec& style : language.lexer().Styles()) {
    if (!first) out += ", ";
    out += style.name;
    first = false;
  }
  out += '\n';
  return out;
}

// Listing a definition's styles would compile it, so the list gives what its header says.
std::string DescribeDefinitionLanguage(const LanguageInfo& language) {
  std::string out(language.item);
  out += " (";
  out += language.id;
  out += ")\n  globs: ";
  out += language.globs;
  out += "\n  mime types: ";
  out += language.mimeTypes;
  out += '\n';
  return out;
}

void AppendDefinitionLanguages(std::string& out) {
  const LanguageProvider* provider = CurrentLanguageProvider();
  if (!provider) return;
  // Starts unlike any empty section, so the first language always opens a heading. A heading is
  // written at each change between neighbours, so a section appears once only if All keeps its
  // languages together.
  std::string_view section = "\x01";
  for (const LanguageInfo* language : provider->All()) {
    if (language->section != section) {
      section = language->section;
      out += "\n== ";
      // An empty section is headed "Other".
      out += section.empty() ? std::string_view("Other") : section;
      out += " (syntax definitions) ==\n";
    }
    out += '\n';
    out += DescribeDefinitionLanguage(*language);
  }
}

// The whole listing is built in memory, separated by blank lines, and its line breaks are
// converted once at the end.
int RunLanguages(LineBreak lineBreak) {
  std::string out;
  for (const LanguageInfo& language : Languages()) {
    if (!out.empty()) out += '\n';
    out += DescribeLanguage(language);
  }
  AppendDefinitionLanguages(out);
  try {
    WriteStdout(WithLineBreaks(out, lineBreak));
  } catch (const FileError& error) {
    // A failed write is reported and gives the failure exit code.
    ReportError(error.what());
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace

void AddLanguagesCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  CLI::App* command = app.add_subcommand(
      "languages", "List the languages with their extensions, scheme files and attributes");
  command->callback([&global, &exitCode] { exitCode = RunLanguages(global.lineBreak); });
}

}  // namespace tessaly::cli
