#include "cli/commands.h"

#include <CLI/CLI.hpp>

namespace tessaly::cli {

void AddAllCommands(CLI::App& app, GlobalOptions& global, int& exitCode) {
  AddScriptCommand(app, global, exitCode);
  AddTextCommand(app, global, exitCode);
  AddRtfCommand(app, global, exitCode);
  AddLanguagesCommand(app, global, exitCode);
  AddSchemeCommand(app, global, exitCode);
  AddTokensCommand(app, global, exitCode);
  AddCodeCommand(app, global, exitCode);
}

}  // namespace tessaly::cli
