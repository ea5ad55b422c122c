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
#include "core/line_list.h"

namespace CLI {
class App;
}

namespace tessaly::cli {

enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

struct GlobalOptions {
  Encoding encoding = Encoding::Utf8;
  LineBreak lineBreak = LineBreak::Lf;
};

// Prints "tessaly: <message>" as one line on standard error.
void ReportError(std::string_view message);

// A usage error of `command`: the message and where its options are explained.
void ReportUsageError(std::string_view command, std::string_view message);

// The input's bytes in the working encoding (see DecodeFileText). A text that still holds NUL
// bytes is most likely no text at all: a one-line warning names the input, and the
// conversion goes on.
std::string DecodeInput(std::string bytes, const std::string& name, Encoding encoding);

// The title of an input's page: the given one, else the input's file name without its
// folders, or "Untitled" for standard input.
std::string TitleFor(const std::string& title, const std::string& input);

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

// Runs the converter over each input and writes the results of `command`, as PlanOutputs
// places them. Outputs are written whole or not at all. Gives the exit code.
int ConvertEach(std::string_view command, const InputOutputOptions& options,
                std::string_view extension, const Converter& convert);

// Whether -o names a folder: it ends with a slash, it is one, or several inputs share it.
bool OutputIsFolder(const InputOutputOptions& options);

// The inputs of a run with where each result goes, or the exit code of an error that stops
// the run before anything is written (it has been reported).
struct OutputPlan {
  std::vector<BatchItem> items;
  int exitCode = 0;
};

// Where the result of each input of `command` goes: standard output when no output is given;
// the output file for one input; or, when the output is a folder (see OutputIsFolder), one
// file per input in it, named OutputNameFor(input, extension). A missing output folder is
// made, parents and all. No input is replaced by its own output. Two inputs that would be
// written to one file are a usage error.
OutputPlan PlanOutputs(std::string_view command, const InputOutputOptions& options,
                       std::string_view extension);

// Reads an input: a file, or standard input for "-".
std::string ReadInput(const std::string& name);

// The file name for an input in an output folder: its whole file name with the output's
// extension added (a.c gives a.c.html), "stdin" standing for standard input.
std::string OutputNameFor(const std::string& input, std::string_view extension);

// The input's file name without its folders.
std::string BaseName(const std::string& path);

}  // namespace tessaly::cli
