// `tessaly script`: HTML to a program that prints it.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "convert/html_to_script.h"
#include "core/line_list.h"

namespace tessaly::cli {
namespace {

// Held through a shared pointer, so the parsed values outlive AddScriptCommand and reach the
// callback.
struct ScriptOptions {
  InputOutputOptions io;
  std::string target;
};

// Feeds the check on --target, so only one of these ids, in any letter case, gets past parsing.
std::vector<std::string> TargetIds() {
  std::vector<std::string> ids;
  for (const ScriptTargetInfo& info : ScriptTargets()) ids.emplace_back(info.id);
  return ids;
}

}  // namespace

void AddScriptCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<ScriptOptions>();
  CLI::App* command = app.add_subcommand(
      "script", "Turn HTML into an ASP, Perl, PHP, JSP or JavaScript program that prints it");
  command->add_option("-t,--target", options->target, "Language of the program")
      ->required()
      ->check(CLI::IsMember(TargetIds(), CLI::ignore_case));
  AddInputOutputOptions(*command, options->io);
  command->callback([options, &global, &exitCode] {
    // The callback runs only after the --target check has passed, so the lookup is dereferenced
    // without a null test.
    const ScriptTargetInfo& target = *FindScriptTarget(options->target);
    exitCode = ConvertEach(
        "script", options->io, target.extension,
        [&](const std::string& bytes, const std::string& name) {
          // Each input is decoded with the global encoding, split into lines, converted, and
          // joined again.
          const LineList html = SplitLines(DecodeInput(bytes, name, global.encoding));
          LineList script = ConvertHtmlToScript(html, target.target);
          // The global --newline choice decides the script's line breaks through writeLfOnly.
          script.writeLfOnly = global.lineBreak == LineBreak::Lf;
          return JoinLines(script);
        });
  });
}

}  // namespace tessaly::cli
