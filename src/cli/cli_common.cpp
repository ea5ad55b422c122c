#include "cli/cli_common.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>
#include <map>

#include "core/file_io.h"

namespace tessaly::cli {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// An input's converter as a batch converter: the result is made whole, then written.
class WholeResultConverter : public BatchConverter {
 public:
  explicit WholeResultConverter(const Converter& convert) : convert_(convert) {}

  PendingReplacement Convert(const std::string& input, const std::string& output,
                             std::string* held) override {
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
  const Converter& convert_;
};

}  // namespace

void ReportError(std::string_view message) {
  std::string line = "tessaly: ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void AddInputOutputOptions(CLI::App& command, InputOutputOptions& options) {
  command.add_option("files", options.inputs, "Input files; '-' or none reads standard input");
  command.add_option("-o,--output", options.output,
                     "Output file, or a folder for one output per input (default: standard output)");
}

std::string OutputNameFor(const std::string& input, std::string_view extension) {
  std::string base = input == "-" ? std::string("stdin") : input;
  const auto slash = base.rfind('/');
  if (slash != std::string::npos) base.erase(0, slash + 1);
  const auto dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  base += '.';
  base += extension;
  return base;
}

std::string ReadInput(const std::string& name) {
  return name == "-" ? ReadStdinBytes() : ReadFileBytes(name);
}

std::optional<std::vector<BatchItem>> PlanOutputs(
    const InputOutputOptions& options,
    const std::function<std::string(const std::string&)>& nameInFolder) {
  std::vector<std::string> inputs = options.inputs;
  if (inputs.empty()) inputs.push_back("-");
  const bool intoFolder =
      !options.output.empty() && (inputs.size() > 1 || IsDirectory(options.output));
  if (inputs.size() > 1 && !options.output.empty() && !IsDirectory(options.output)) {
    ReportError("'" + options.output + "' is not a folder; several inputs need -o FOLDER");
    return std::nullopt;
  }
  std::vector<BatchItem> items;
  std::map<std::string, std::string> used;
  for (const std::string& input : inputs) {
    BatchItem& item = items.emplace_back();
    item.input = input;
    item.output = intoFolder ? options.output + "/" + nameInFolder(input) : options.output;
    if (item.output.empty()) continue;
    if (input != "-" && IsSameFile(input, item.output)) {
      item.problem = FileError("write", item.output, "it is the input file itself").what();
    } else if (const auto earlier = used.find(item.output); earlier != used.end()) {
      item.problem =
          FileError("write", item.output, "already written for '" + earlier->second + "'").what();
    } else {
      used.emplace(item.output, input);
    }
  }
  return items;
}

int ConvertEach(const InputOutputOptions& options, std::string_view extension,
                const Converter& convert) {
  const auto items = PlanOutputs(
      options, [extension](const std::string& input) { return OutputNameFor(input, extension); });
  if (!items) return kExitUsage;
  BatchOptions quiet;
  quiet.quiet = true;
  return RunBatch(*items, quiet, [&convert] {
    return std::make_unique<WholeResultConverter>(convert);
  });
}

}  // namespace tessaly::cli
