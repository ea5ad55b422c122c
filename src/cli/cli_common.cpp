/*
 * Shared helpers for the subcommands: error lines, reading and decoding inputs, naming outputs,
 * and running a whole-result converter over every input. PlanOutputs turns the inputs and -o into
 * BatchItems, stopping on two inputs that share one output. It marks an input that would overwrite
 * itself, and makes the output folder last. ConvertEach runs PlanOutputs first and only calls
 * RunBatch when its exit code is kExitOk. It wraps the caller's Converter in a
 * WholeResultConverter for each worker.
 */
#include "cli/cli_common.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/file_io.h"

namespace tessaly::cli {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts as one; a path that cannot be read
  // gives false.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // Device and inode numbers match for two spellings or hard links of one file; if either path is
  // missing, the answer is false.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The folder of -o without the slashes that end it ("out/" is "out", "/" stays "/").
std::string FolderPath(const std::string& output) {
  // For "out//" the last non-slash is at 2, giving "out"; "///" has none, giving "/".
  const auto last = output.find_last_not_of('/');
  return last == std::string::npos ? std::string("/") : output.substr(0, last + 1);
}

// Makes the output folder and its parents where they are missing; gives the exit code.
int MakeOutputFolder(std::string_view command, const std::string& folder) {
  struct stat info {};
  // A missing path falls through to create_directories; only an existing non-folder is refused.
  if (::stat(folder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    ReportUsageError(command, "'" + folder + "' is a file, not a folder; several inputs need -o FOLDER");
    return kExitUsage;
  }
  std::error_code error;
  // An existing folder is no error for create_directories, so reruns into the same folder succeed.
  std::filesystem::create_directories(folder, error);
  if (error) {
    ReportError(FileError("make the folder", folder, error.message()).what());
    return kExitFailure;
  }
  return kExitOk;
}

// An input's converter as a batch converter: the result is made whole, then written.
class WholeResultConverter : public BatchConverter {
 public:
  explicit WholeResultConverter(const Converter& convert) : convert_(convert) {}

  PendingReplacement Convert(const std::string& input, const std::string& output,
                             std::string* held) override {
    // The result is whole before any byte is written, so an input that fails to read or convert
    // throws without touching its output.
    std::string result = convert_(ReadInput(input), input);
    if (!output.empty()) return WriteReplacement(output, result);
    if (held != nullptr) {
      *held = std::move(result);
    } else {
      WriteStdout(result);
    }
    return {};
  }

 private:
  // Only a reference is held, so the Converter given to ConvertEach must outlive the RunBatch call
  // that uses it.
  const Converter& convert_;
};

}  // namespace

void ReportError(std::string_view message) {
  std::string line = "tessaly: ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void ReportUsageError(std::string_view command, std::string_view message) {
  std::string line(message);
  line += " (see 'tessaly ";
  if (!command.empty()) {
    line += command;
    line += ' ';
  }
  line += "--help')";
  ReportError(line);
}

std::string DecodeInput(std::string bytes, const std::string& name, Encoding encoding) {
  std::string text = DecodeFileText(std::move(bytes), encoding);
  // The whole decoded text is searched; the warning does not stop the conversion.
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) {
    const std::string shown = name == "-" ? std::string("standard input") : "'" + name + "'";
    ReportError("warning: " + shown + " holds NUL bytes; it may not be a text file");
  }
  return text;
}

std::string BaseName(const std::string& path) {
  // "src/a.c" gives "a.c"; a path ending in a slash gives an empty name.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TitleFor(const std::string& title, const std::string& input) {
  if (!title.empty()) return title;
  return input == "-" ? std::string("Untitled") : BaseName(input);
}

void AddInputOutputOptions(CLI::App& command, InputOutputOptions& options) {
  command.add_option("files", options.inputs, "Input files; '-' or none reads standard input");
  command.add_option("-o,--output", options.output,
                     "Output file, or a folder (OUT/, made when missing) for one output per "
                     "input; several inputs need a folder (default: standard output)");
}

std::string OutputNameFor(const std::string& input, std::string_view extension) {
  std::string name = input == "-" ? std::string("stdin") : BaseName(input);
  name += '.';
  name += extension;
  return name;
}

std::string ReadInput(const std::string& name) {
  return name == "-" ? ReadStdinBytes() : ReadFileBytes(name);
}

bool OutputIsFolder(const InputOutputOptions& options) {
  if (options.output.empty()) return false;
  // The cheap checks come first; stat runs only for one input without a trailing slash.
  return options.output.ends_with('/') || options.inputs.size() > 1 || IsDirectory(options.output);
}

OutputPlan PlanOutputs(std::string_view command, const InputOutputOptions& options,
                       std::string_view extension) {
  OutputPlan plan;
  std::vector<std::string> inputs = options.inputs;
  // No inputs reads standard input, so a folder output then holds "stdin.<extension>".
  if (inputs.empty()) inputs.push_back("-");
  const bool intoFolder = OutputIsFolder(options);
  const std::string folder = intoFolder ? FolderPath(options.output) : std::string();
  std::map<std::string, std::string> used;
  for (const std::string& input : inputs) {
    BatchItem& item = plan.items.emplace_back();
    item.input = input;
    if (intoFolder) {
      // With folder "/" the prefix is dropped to avoid "//"; folder "out", input "src/a.c" and
      // extension html give "out/a.c.html".
      item.output = (folder == "/" ? "" : folder) + "/" + OutputNameFor(input, extension);
    } else {
      item.output = options.output;
    }
    // Standard output is not checked for clashes, so several inputs may all print there.
    if (item.output.empty()) continue;
    // `used` maps each output to its first input, naming both in the error; the run stops before
    // any folder is made.
    if (const auto earlier = used.find(item.output); earlier != used.end()) {
      ReportUsageError(command, "'" + earlier->second + "' and '" + input +
                                    "' would both be written to '" + item.output + "'");
      plan.exitCode = kExitUsage;
      return plan;
    }
    used.emplace(item.output, input);
    // Overwriting the input itself only marks that item, so the other inputs still run; the output
    // must already exist to match.
    if (input != "-" && IsSameFile(input, item.output)) {
      item.problem = FileError("write", item.output, "it is the input file itself").what();
    }
  }
  // The folder is made only once every name has passed, so a clash leaves nothing on disk.
  if (intoFolder) plan.exitCode = MakeOutputFolder(command, folder);
  return plan;
}

int ConvertEach(std::string_view command, const InputOutputOptions& options,
                std::string_view extension, const Converter& convert) {
  const OutputPlan plan = PlanOutputs(command, options, extension);
  if (plan.exitCode != kExitOk) return plan.exitCode;
  // These commands run with one job and never show a progress line.
  BatchOptions quiet;
  quiet.quiet = true;
  return RunBatch(plan.items, quiet, [&convert] {
    return std::make_unique<WholeResultConverter>(convert);
  });
}

}  // namespace tessaly::cli
