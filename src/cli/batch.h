// Runs a command over its inputs, one after another or several at once on worker threads,
// with the results and error lines always in input order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"

namespace CLI {
class App;
}

namespace tessaly::cli {

// How a command goes through its inputs: how many at once, and whether a progress line shows.
struct BatchOptions {
  unsigned jobs = 1;
  bool progress = false;  // show the progress line even when standard error is no terminal
  bool quiet = false;     // never show it
};
void AddBatchOptions(CLI::App& command, BatchOptions& options);

// One input with where its result goes: a file, or standard output when `output` is empty.
// An input whose output cannot be used carries the error line instead.
struct BatchItem {
  std::string input;
  std::string output;
  std::string problem;
};

// Converts inputs one at a time; every worker thread has one of its own.
class BatchConverter {
 public:
  virtual ~BatchConverter() = default;
  // Converts `input` into the file `output`, whose sync and rename over its target are given
  // back to be finished by the caller. Without an output file, the result goes to standard
  // output as it is made, or, when `held` is given, into `held` to be written there later.
  // Throws FileError or another std::exception on failure.
  virtual PendingReplacement Convert(const std::string& input, const std::string& output,
                                     std::string* held) = 0;
};
using ConverterFactory = std::function<std::unique_ptr<BatchConverter>()>;

// Converts every item and gives the exit code. One item, or one job writing to standard
// output, runs on this thread, and standard output is written as results are made. Otherwise
// up to `jobs` workers convert while as many others finish the output files (their sync to
// disk and rename, which would leave a converter idle) and this thread writes the results and
// error lines in input order.
int RunBatch(const std::vector<BatchItem>& items, const BatchOptions& options,
             const ConverterFactory& makeConverter);

}  // namespace tessaly::cli
