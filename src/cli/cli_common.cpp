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

std::string ReadInput(const std::string& name) {
  return name == "-" ? ReadStdinBytes() : ReadFileBytes(name);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The output file of an input in the output folder. An output name is not used twice in one
// run, and an input is never replaced by its own output: either would lose a file the user
// did not name as an output.
std::string FolderOutputFor(const std::string& input, const std::string& folder,
                            std::string_view extension,
                            const std::map<std::string, std::string>& written) {
  const std::string path = folder + "/" + OutputNameFor(input, extension);
  if (input != "-" && IsSameFile(input, path)) {
    throw FileError("write", path, "it is the input file itself");
  }
  const auto earlier = written.find(path);
  if (earlier != written.end()) {
    throw FileError("write", path, "already written for '" + earlier->second + "'");
  }
  return path;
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
  std::map<std::string, std::string> written;
  for (const std::string& input : inputs) {
    try {
      const std::string target =
          intoFolder ? FolderOutputFor(input, options.output, extension, written) : options.output;
      const std::string result = convert(ReadInput(input), input);
      if (target.empty()) {
        WriteStdout(result);
      } else {
        WriteFileAtomically(target, result);
        if (intoFolder) written.emplace(target, input);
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
