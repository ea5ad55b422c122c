// `tessaly scheme`: the default colour scheme file of a language, a starting point for
// editing and for `tessaly code --scheme`.
#include <CLI/CLI.hpp>
#include <exception>

#include "cli/cli_common.h"
#include "cli/language_option.h"
#include "core/file_io.h"
#include "core/ini_file.h"

namespace tessaly::cli {
namespace {

struct SchemeOptions {
  std::string language;
  std::string output;
};

int RunScheme(const SchemeOptions& options, const GlobalOptions& global) {
  const LanguageInfo* language = nullptr;
  try {
    language = &ResolveLanguage(options.language, "");
  } catch (const std::exception& error) {
    ReportUsageError("scheme", error.what());
    return kExitUsage;
  }
  try {
    IniFile scheme;
    language->defaultStyles().Save(scheme);
    // A new file rather than a merge into an existing one: the result is exactly the defaults.
    const std::string text = WithLineBreaks(scheme.Text(), global.lineBreak);
    if (options.output.empty()) {
      WriteStdout(text);
    } else {
      WriteFileAtomically(options.output, text);
    }
    return kExitOk;
  } catch (const std::exception& error) {
    ReportError(error.what());
    return kExitFailure;
  }
}

}  // namespace

void AddSchemeCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<SchemeOptions>();
  CLI::App* command =
      app.add_subcommand("scheme", "Write the default colour scheme file of a language");
  AddLanguageOption(*command, options->language)->required();
  command->add_option("-o,--output", options->output,
                      "Scheme file to write (default: standard output)");
  command->callback([options, &global, &exitCode] { exitCode = RunScheme(*options, global); });
}

}  // namespace tessaly::cli
