// Export throughput over a 10 MiB HTML file: the export in memory, `tessaly code` as a
// whole, and `pygmentize -f html` on the same file, in the same run.
//
// The input is the HTML pages of Debian's documentation under /usr/share/doc, in name order,
// repeated and cut at a line end to 10 MiB; TESSALY_BENCH_HTML names another file to use
// instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "export/code_export.h"
#include "highlight/language_registry.h"
#include "highlight/theme.h"

extern char** environ;

namespace tessaly {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kInputSize = std::size_t{10} << 20;

struct BenchInput {
  std::string path;
  std::size_t bytes = 0;
  LineList lines;
};

BenchInput& Input() {
  static BenchInput input;
  return input;
}

std::string AssembleInput() {
  if (const char* path = std::getenv("TESSALY_BENCH_HTML")) return ReadFileBytes(path);
  std::vector<fs::path> pages;
  for (const auto& entry : fs::recursive_directory_iterator(
           "/usr/share/doc", fs::directory_options::skip_permission_denied)) {
    if (entry.is_regular_file() && entry.path().extension() == ".html") pages.push_back(entry);
  }
  if (pages.empty()) {
    throw std::runtime_error("no HTML pages under /usr/share/doc; set TESSALY_BENCH_HTML");
  }
  std::sort(pages.begin(), pages.end());
  std::string text;
  while (text.size() < kInputSize) {
    for (const fs::path& page : pages) {
      text += ReadFileBytes(page.string());
      if (text.size() >= kInputSize) break;
    }
  }
  // Cut at a line end, so that no character is cut in two.
  const std::size_t lastLineEnd = text.rfind('\n', kInputSize - 1);
  text.resize(lastLineEnd == std::string::npos ? kInputSize : lastLineEnd + 1);
  return text;
}

// Runs a program with its output thrown away; gives the processor time (user and system) it
// took, or a negative value when it could not be started or failed.
double RunQuietly(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CSS markups run in the readable theme, which gives more kinds of token a look of their
// own than HTML's classic colours do, and so more changes of look to write.
void ExportInMemory(benchmark::State& state, CodeFormat format,
                    HtmlMarkup markup = HtmlMarkup::kClassic) {
  const LanguageInfo* html = FindLanguage("html");
  if (html == nullptr) {
    state.SkipWithError("no HTML highlighter is registered");
    return;
  }
  const auto highlighter = NewHighlighter(*html);
  CodeExporter exporter;
  HtmlOutputOptions options;
  options.markup = markup;
  if (markup != HtmlMarkup::kClassic) {
    const Theme theme = LoadTheme(kReadableTheme);
    highlighter->SetStyles(ThemedStyles(theme, html->defaultStyles()));
    exporter.SetTheme(theme);
  }
  exporter.SetHighlighter(highlighter.get());
  std::size_t outputBytes = 0;
  for (auto _ : state) {
    const std::string document = exporter.ExportCode(Input().lines, format, options, {});
    outputBytes = document.size();
    benchmark::DoNotOptimize(document.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Input().bytes));
  state.counters["output_MB"] = static_cast<double>(outputBytes) / 1e6;
}

void BM_ExportHtml(benchmark::State& state) {
  ExportInMemory(state, CodeFormat::kHtml);
}
void BM_ExportRtf(benchmark::State& state) {
  ExportInMemory(state, CodeFormat::kRtf);
}
void BM_ExportHtmlInline(benchmark::State& state) {
  ExportInMemory(state, CodeFormat::kHtml, HtmlMarkup::kInline);
}
void BM_ExportHtmlClasses(benchmark::State& state) {
  ExportInMemory(state, CodeFormat::kHtml, HtmlMarkup::kClasses);
}

// Whole processes are timed by their own processor time, so that other work on the machine
// does not count against either side.
void RunEachIteration(benchmark::State& state, const std::vector<std::string>& command) {
  for (auto _ : state) {
    const double seconds = RunQuietly(command);
    if (seconds < 0) {
      state.SkipWithError((command.front() + " failed or is missing").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Input().bytes));
}

void BM_TessalyCodeHtml(benchmark::State& state) {
  RunEachIteration(state, {TESSALY_CLI, "code", "--lang", "html", Input().path});
}

void BM_PygmentizeHtml(benchmark::State& state) {
  RunEachIteration(state, {"pygmentize", "-l", "html", "-f", "html", Input().path});
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  using namespace tessaly;
  benchmark::Initialize(&argc, argv);
  // An export's page is tens of MB. Left to itself, the allocator hands a block that large
  // back to the system when it is freed and maps a fresh one in the next iteration, so that
  // page faults, not the export, decide the figure (and which markups' pages stay under the
  // allocator's limit). Freed blocks stay in the heap instead.
  ::mallopt(M_MMAP_THRESHOLD, 1 << 30);
  ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
  std::string text;
  try {
    text = AssembleInput();
  } catch (const std::exception& error) {
    std::cerr << "export-bench: " << error.what() << '\n';
    return 1;
  }
  char path[] = "/tmp/tessaly-export-bench-XXXXXX.html";
  const int fd = ::mkstemps(path, 5);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    std::cerr << "export-bench: cannot write the input file " << path << '\n';
    return 1;
  }
  ::close(fd);
  Input().path = path;
  Input().bytes = text.size();
  Input().lines = SplitLines(DecodeFileText(std::move(text), Encoding::Utf8));
  std::cerr << "input: " << Input().bytes << " bytes, " << Input().lines.lines.size() << " lines\n";

  benchmark::RegisterBenchmark("ExportHtml", BM_ExportHtml)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ExportRtf", BM_ExportRtf)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ExportHtmlInline", BM_ExportHtmlInline)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ExportHtmlClasses", BM_ExportHtmlClasses)
      ->Unit(benchmark::kMillisecond);
  for (auto* bench : {benchmark::RegisterBenchmark("TessalyCodeHtml", BM_TessalyCodeHtml),
                      benchmark::RegisterBenchmark("PygmentizeHtml", BM_PygmentizeHtml)}) {
    bench->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ::unlink(path);
  return 0;
}
