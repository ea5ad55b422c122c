// What every subcommand of `tessaly` shares: global options, exit codes, error lines and the
// loop that turns each input into one output.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "core/encoding.h"

namespace CLI {
class App;
}

namespace tessaly::cli {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

struct GlobalOptions {
  Encoding encoding = Encoding::Utf8;
};

// Prints "tessaly: <message>" as one line on standard error.
void ReportError(std::string_view message);

// Adds the usual input and output options to a subcommand: positional FILE... ("-" or
// nothing for standard input) and -o/--output.
struct InputOutputOptions {
  std::vector<std::string> inputs;
  std::string output;
};
void AddInputOutputOptions(CLI::App& command, InputOutputOptions& options);

// Converts one input. `bytes` holds the input as read, `name` the file name ("-" for
// standard input). Throws std::exception with a message on failure.
using Converter = std::function<std::string(const std::string& bytes, const std::string& name)>;

// Runs the converter over each input and writes the results: to standard output when no
// output is given; to the output file for one input; into the output folder, one file per
// input named after it with `extension` (without dot), for several inputs or when the output
// is an existing folder. Outputs are written whole or not at all. Gives the exit code.
int ConvertEach(const InputOutputOptions& options, std::string_view extension,
                const Converter& convert);

// Where the result of each input goes, as ConvertEach places them; `nameInFolder` gives an
// input's file name in the output folder. No output is used for two inputs, and no input is
// replaced by its own output. Reports a usage error and gives nothing when several inputs have
// no folder to go to.
std::optional<std::vector<BatchItem>> PlanOutputs(
    const InputOutputOptions& options,
    const std::function<std::string(const std::string&)>& nameInFolder);

// Reads an input: a file, or standard input for "-".
std::string ReadInput(const std::string& name);

// The file name for an input in an output folder: its base name with the extension
// replaced.
std::string OutputNameFor(const std::string& input, std::string_view extension);

}  // namespace tessaly::cli
