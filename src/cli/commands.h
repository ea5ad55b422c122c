// The subcommands of `tessaly`; each adds itself to the application and sets the exit code
// when it runs.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "cli/cli_common.h"

namespace tessaly::cli {

// Builds the command line for the arguments `args` (the program's name first); `exitCode`
// receives the result of the subcommand that runs. When the arguments begin with a command's
// name, only that command is built: building all their options is most of a short run's own
// start-up. Otherwise (help, a version, a mistake) all of them are.
void AddCommands(CLI::App& app, GlobalOptions& global, int& exitCode,
                 std::span<const char* const> args);

// What is wrong with the command word of the arguments (the program's name first): none
// given, an unknown word or option before it ("unknown command 'cod'; did you mean
// 'code'?"); nothing when it names a command or asks for help or the version.
std::optional<std::string> CheckCommandWord(std::span<const char* const> args);

void AddScriptCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddTextCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddRtfCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddLanguagesCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddSchemeCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddTokensCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddCodeCommand(CLI::App& app, GlobalOptions& global, int& exitCode);
void AddThemesCommand(CLI::App& app, GlobalOptions& global, int& exitCode);

}  // namespace tessaly::cli
