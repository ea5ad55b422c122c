#include "cli/batch.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "cli/cli_common.h"
#include "core/file_io.h"

namespace tessaly::cli {
namespace {

// More jobs than this gain nothing on any machine this runs on, and each one holds a
// converter and, for standard output, results waiting for their turn.
constexpr unsigned kMostJobs = 256;

// "[3/20] name" on standard error, rewritten in place as files are done and cleared at the end,
// so that it never stays between the error lines.
class ProgressLine {
 public:
  ProgressLine(bool enabled, std::size_t total) : enabled_(enabled), total_(total) {}
  ~ProgressLine() { Clear(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Done(std::size_t count, const std::string& input) {
    if (!enabled_) return;
    std::string line = "[" + std::to_string(count) + "/" + std::to_string(total_) + "] " + input;
    const std::size_t length = line.size();
    if (length < shown_) line.append(shown_ - length, ' ');
    Write("\r" + line);
    shown_ = length;
  }

  void Clear() {
    if (shown_ == 0) return;
    Write("\r" + std::string(shown_, ' ') + "\r");
    shown_ = 0;
  }

 private:
  static void Write(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }

  bool enabled_;
  std::size_t total_;
  std::size_t shown_ = 0;
};

// By default the line shows on a terminal, unless results go to standard output on that same
// terminal, where it would stand in the middle of the text.
bool ShowsProgress(const BatchOptions& options, const std::vector<BatchItem>& items) {
  if (options.quiet) return false;
  if (options.progress) return true;
  const bool toStdout = std::any_of(items.begin(), items.end(),
                                    [](const BatchItem& item) { return item.output.empty(); });
  return ::isatty(STDERR_FILENO) == 1 && !(toStdout && ::isatty(STDOUT_FILENO) == 1);
}

// The error line of a failed input: a file error names its file itself.
std::string ErrorLine(const std::string& input, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const FileError& error) {
    return error.what();
  } catch (const std::exception& error) {
    return "'" + input + "': " + error.what();
  } catch (...) {
    return "'" + input + "': the conversion failed";
  }
}

// Converts one item; gives the error line, or an empty text on success. The output file's
// replacement is left in `file` to be finished.
std::string ConvertItem(BatchConverter& converter, const BatchItem& item, std::string* held,
                        PendingReplacement& file) {
  if (!item.problem.empty()) return item.problem;
  try {
    file = converter.Convert(item.input, item.output, held);
    return {};
  } catch (...) {
    return ErrorLine(item.input, std::current_exception());
  }
}

// Finishes an output file; gives the error line, or an empty text on success.
std::string FinishItem(const BatchItem& item, PendingReplacement& file) {
  try {
    file.Finish();
    return {};
  } catch (...) {
    return ErrorLine(item.input, std::current_exception());
  }
}

void ReportFailure(ProgressLine& progress, const std::string& line) {
  progress.Clear();
  ReportError(line);
}

int RunInOrder(const std::vector<BatchItem>& items, ProgressLine& progress,
               const ConverterFactory& makeConverter) {
  const std::unique_ptr<BatchConverter> converter = makeConverter();
  int status = kExitOk;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Text for standard output starts on a clean line.
    if (items[i].output.empty()) progress.Clear();
    PendingReplacement file;
    std::string error = ConvertItem(*converter, items[i], nullptr, file);
    if (error.empty()) error = FinishItem(items[i], file);
    if (!error.empty()) {
      ReportFailure(progress, error);
      status = kExitFailure;
    }
    progress.Done(i + 1, items[i].input);
  }
  return status;
}

// The workers take items in input order and convert them; as many finishers take the
// converted items in the same order and finish their output files (the sync to disk and the
// rename, which wait on the disk and, one file after another, would hold up two or more
// workers); this thread writes the results and error lines in input order. A worker does not
// run more than `window` items ahead of the writing, which bounds the results held in memory
// and the files held open.
class ParallelRun {
 public:
  ParallelRun(const std::vector<BatchItem>& items, unsigned jobs)
      : items_(items), results_(items.size()), window_(2 * static_cast<std::size_t>(jobs)) {}

  void Work(BatchConverter& converter) {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return next_ >= items_.size() || next_ < written_ + window_; });
        if (next_ >= items_.size()) return;
        index = next_++;
      }
      Result& result = results_[index];
      PendingReplacement file;
      std::string error = ConvertItem(converter, items_[index], &result.held, file);
      std::lock_guard lock(mutex_);
      result.file = std::move(file);
      result.error = std::move(error);
      result.converted = true;
      changed_.notify_all();
    }
  }

  void FinishFiles() {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
          return nextFinished_ >= items_.size() || results_[nextFinished_].converted;
        });
        if (nextFinished_ >= items_.size()) return;
        index = nextFinished_++;
      }
      Result& result = results_[index];
      std::string error = result.error.empty() ? FinishItem(items_[index], result.file) : "";
      std::lock_guard lock(mutex_);
      if (!error.empty()) result.error = std::move(error);
      result.finished = true;
      changed_.notify_all();
    }
  }

  int WriteResults(ProgressLine& progress) {
    int status = kExitOk;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Result& result = results_[i];
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return result.finished; });
      }
      if (result.error.empty() && !result.held.empty()) {
        progress.Clear();
        try {
          WriteStdout(result.held);
        } catch (const FileError& error) {
          result.error = error.what();
        }
      }
      if (!result.error.empty()) {
        ReportFailure(progress, result.error);
        status = kExitFailure;
      }
      progress.Done(i + 1, items_[i].input);
      std::string().swap(result.held);
      std::lock_guard lock(mutex_);
      ++written_;
      changed_.notify_all();
    }
    return status;
  }

 private:
  struct Result {
    bool converted = false;
    bool finished = false;
    std::string held;
    PendingReplacement file;
    std::string error;
  };

  const std::vector<BatchItem>& items_;
  std::vector<Result> results_;
  std::size_t window_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;
  std::size_t nextFinished_ = 0;
  std::size_t written_ = 0;
};

int RunInParallel(const std::vector<BatchItem>& items, unsigned jobs, ProgressLine& progress,
                  const ConverterFactory& makeConverter) {
  std::vector<std::unique_ptr<BatchConverter>> converters;
  for (unsigned i = 0; i < jobs; ++i) converters.push_back(makeConverter());
  ParallelRun run(items, jobs);
  std::vector<std::jthread> threads;
  for (auto& converter : converters) {
    threads.emplace_back([&run, &converter] { run.Work(*converter); });
    threads.emplace_back([&run] { run.FinishFiles(); });
  }
  return run.WriteResults(progress);
}

}  // namespace

void AddBatchOptions(CLI::App& command, BatchOptions& options) {
  command.add_option("-j,--jobs", options.jobs, "Convert up to N files at once (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1u, kMostJobs));
  CLI::Option* progress = command.add_flag(
      "--progress", options.progress,
      "Show a progress line on standard error even when it is not a terminal");
  command.add_flag("--quiet", options.quiet, "Show no progress line")->excludes(progress);
}

int RunBatch(const std::vector<BatchItem>& items, const BatchOptions& options,
             const ConverterFactory& makeConverter) {
  ProgressLine progress(ShowsProgress(options, items), items.size());
  const unsigned jobs =
      static_cast<unsigned>(std::min<std::size_t>(std::max(options.jobs, 1u), items.size()));
  // Standard input named twice is read by the first and found empty by the second; two
  // workers would share it between them by chance.
  const auto readsStdin = [](const BatchItem& item) { return item.input == "-"; };
  // One job writing to standard output streams each result as it is made rather than holding
  // it for a writing thread.
  const auto writesStdout = [](const BatchItem& item) { return item.output.empty(); };
  if (items.size() <= 1 || std::count_if(items.begin(), items.end(), readsStdin) > 1 ||
      (jobs <= 1 && std::any_of(items.begin(), items.end(), writesStdout))) {
    return RunInOrder(items, progress, makeConverter);
  }
  return RunInParallel(items, jobs, progress, makeConverter);
}

}  // namespace tessaly::cli
