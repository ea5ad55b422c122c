#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>

namespace tessaly::cli {
namespace {

struct Command {
  std::string_view name;
  void (*add)(CLI::App& app, GlobalOptions& global, int& exitCode);
};

// In the order `tessaly --help` lists them.
constexpr Command kCommands[] = {
    {"script", AddScriptCommand},       {"text", AddTextCommand},     {"rtf", AddRtfCommand},
    {"languages", AddLanguagesCommand}, {"scheme", AddSchemeCommand}, {"tokens", AddTokensCommand},
    {"code", AddCodeCommand},
};

// The command that the arguments name before any option other than the encoding, if any.
const Command* NamedCommand(std::span<const char* const> args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--encoding") {
      ++i;  // its value
      continue;
    }
    if (arg.starts_with("--encoding=")) continue;
    if (arg.starts_with('-')) return nullptr;
    const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [arg](const Command& command) { return command.name == arg; });
    return found == std::end(kCommands) ? nullptr : found;
  }
  return nullptr;
}

}  // namespace

void AddCommands(CLI::App& app, GlobalOptions& global, int& exitCode,
                 std::span<const char* const> args) {
  if (const Command* named = NamedCommand(args)) {
    named->add(app, global, exitCode);
    return;
  }
  for (const Command& command : kCommands) command.add(app, global, exitCode);
}

}  // namespace tessaly::cli
