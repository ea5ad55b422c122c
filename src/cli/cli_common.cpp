#include "cli/cli_common.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <exception>

#include "core/file_io.h"

namespace tessaly::cli {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string ReadInput(const std::string& name) {
  return name == "-" ? ReadStdinBytes() : ReadFileBytes(name);
}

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

int ConvertEach(const InputOutputOptions& options, std::string_view extension,
                const Converter& convert) {
  std::vector<std::string> inputs = options.inputs;
  if (inputs.empty()) inputs.push_back("-");
  const bool intoFolder = !options.output.empty() && (inputs.size() > 1 || IsDirectory(options.output));
  if (inputs.size() > 1 && !options.output.empty() && !IsDirectory(options.output)) {
    ReportError("'" + options.output + "' is not a folder; several inputs need -o FOLDER");
    return kExitUsage;
  }
  int status = kExitOk;
  for (const std::string& input : inputs) {
    try {
      const std::string result = convert(ReadInput(input), input);
      if (options.output.empty()) {
        WriteStdout(result);
      } else if (intoFolder) {
        WriteFileAtomically(options.output + "/" + OutputNameFor(input, extension), result);
      } else {
        WriteFileAtomically(options.output, result);
      }
    } catch (const FileError& error) {
      ReportError(error.what());
      status = kExitFailure;
    } catch (const std::exception& error) {
      ReportError("'" + input + "': " + error.what());
      status = kExitFailure;
    }
  }
  return status;
}

}  // namespace tessaly::cli
