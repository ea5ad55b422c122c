#include "cli/commands.h"

#include <CLI/CLI.hpp>

namespace tessaly::cli {

void AddAllCommands(CLI::App& app, GlobalOptions& global, int& exitCode) {
  (void)app;
  (void)global;
  (void)exitCode;
}

}  // namespace tessaly::cli
