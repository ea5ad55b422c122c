// The subcommands of `tessaly`; each adds itself to the application and sets the exit code
// when it runs.
#pragma once

#include "cli/cli_common.h"

namespace tessaly::cli {

// Builds the whole command line; `exitCode` receives the result of the subcommand that runs.
void AddAllCommands(CLI::App& app, GlobalOptions& global, int& exitCode);

void AddScriptCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddTextCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddRtfCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddLanguagesCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddSchemeCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddTokensCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddCodeCommand(CLI::App& app, GlobalOptions& global, int& exitCode);

}  // namespace tessaly::cli
