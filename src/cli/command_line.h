// The `tessaly` command as a function: parses the arguments, runs the subcommand and gives
// the exit status. The executable and the argument fuzzer both call it.
#pragma once

namespace tessaly::cli {

int RunCommandLine(int argc, const char* const* argv);

}  // namespace tessaly::cli
