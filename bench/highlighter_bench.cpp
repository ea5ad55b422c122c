// Highlighter throughput through the HTML export, beside pygmentize and source-highlight on
// the same files, in the same run.
//
// The inputs are the large files that the corpus scripts (tools/corpus/<language>.sh) write
// into <build>/corpus/bench, named <language id>-<size>.<extension>; TESSALY_BENCH_CORPUS
// names another folder. Each file whose language is registered is measured: the scan alone,
// our HTML export from reading the file to writing the document (the Code Exporter's settings:
// Optimal scheme, text form, fragment), and `pygmentize -f html` and `source-highlight -f
// html` as whole processes; all write to /dev/null and report bytes per second of input.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/file_io.h"
#include "core/line_list.h"
#include "export/html_exporter.h"
#include "highlight/language_registry.h"
#include "langdef/definition_languages.h"

extern char** environ;

namespace tessaly {
namespace {

namespace fs = std::filesystem;

// The peers' names for our languages.
struct PeerLanguage {
  std::string_view id;
  std::string_view pygments;
  std::string_view sourceHighlight;
};
constexpr PeerLanguage kPeerLanguages[] = {
    {"html", "html", "html"},
    {"perl", "perl", "perl"},
    {"php", "php", "php"},
    {"javascript", "javascript", "javascript"},
    {"java", "java", "java"},
    {"css", "css", "css"},
    {"xml", "xml", "xml"},
    {"sql", "sql", "sql"},
    {"cpp", "cpp", "cpp"},
    {"python", "python", "python"},
    {"basic", "vbnet", "vbscript"},
    {"pascal", "delphi", "pascal"},
    // Languages that the installed syntax definitions colour; source-highlight knows none of
    // them but Shell.
    {"go", "go", ""},
    {"rust", "rust", ""},
    {"typescript", "typescript", ""},
    {"sh", "bash", "sh"},
};

struct BenchFile {
  std::string path;
  std::size_t bytes = 0;
  const LanguageInfo* language = nullptr;
  const PeerLanguage* peer = nullptr;
};

// Runs a program with its output thrown away. Gives the processor time it used, user and
// system, in seconds; or -1 when it could not be started or failed.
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
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The whole path of an export, as the command line takes it: read and decode the file,
// split it into lines, export it and write the document out.
void ExportHtml(benchmark::State& state, const BenchFile* file) {
  const auto highlighter = NewHighlighter(*file->language);
  HtmlExporter exporter;
  exporter.SetHighlighter(highlighter.get());
  exporter.UseOptimalConversion();
  exporter.SetExportAsText(true);
  exporter.SetCreateHTMLFragment(true);
  std::FILE* sink = std::fopen("/dev/null", "wb");
  for (auto _ : state) {
    const LineList lines = SplitLines(DecodeFileText(ReadFileBytes(file->path), Encoding::Utf8));
    exporter.ExportLines(lines);
    std::fwrite(exporter.Output().data(), 1, exporter.Output().size(), sink);
  }
  std::fclose(sink);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->bytes));
}

// The lexer alone: every line scanned, the state carried, the tokens counted.
void Scan(benchmark::State& state, const BenchFile* file) {
  struct Count final : TokenSink {
    std::size_t tokens = 0;
    void Take(std::span<const Token> batch) override { tokens += batch.size(); }
  } count;
  const Lexer& lexer = file->language->lexer();
  const LineList lines = SplitLines(DecodeFileText(ReadFileBytes(file->path), Encoding::Utf8));
  for (auto _ : state) {
    LexState lexState = lexer.InitialState();
    for (const std::string& line : lines.lines) {
      lexState = lexer.ScanLine(line, lexState, Encoding::Utf8, count);
    }
    benchmark::DoNotOptimize(lexState);
  }
  benchmark::DoNotOptimize(count.tokens);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->bytes));
}

// Peers are timed by the processor time of their process, as our export is by that of the
// benchmark's own thread, so that other work on the machine does not count for either.
void RunPeer(benchmark::State& state, const BenchFile* file, std::vector<std::string> command) {
  for (auto _ : state) {
    const double seconds = RunQuietly(command);
    if (seconds < 0) {
      state.SkipWithError((command.front() + " failed or is missing").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->bytes));
}

const PeerLanguage* PeerFor(std::string_view id) {
  for (const PeerLanguage& peer : kPeerLanguages) {
    if (peer.id == id) return &peer;
  }
  return nullptr;
}

std::vector<BenchFile> FindInputs(const std::string& folder) {
  std::vector<BenchFile> files;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const std::size_t dash = name.find('-');
    if (!entry.is_regular_file() || dash == std::string::npos) continue;
    BenchFile file;
    file.language = FindLanguage(name.substr(0, dash));
    if (file.language == nullptr) continue;
    file.path = entry.path().string();
    file.peer = PeerFor(file.language->id);
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(),
            [](const BenchFile& a, const BenchFile& b) { return a.path < b.path; });
  return files;
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  using namespace tessaly;
  benchmark::Initialize(&argc, argv);
  static const langdef::DefinitionLanguages definitions;
  UseLanguageProvider(&definitions);
  const char* folder = std::getenv("TESSALY_BENCH_CORPUS");
  static std::vector<BenchFile> files =
      FindInputs(folder && *folder ? folder : TESSALY_BUILD_CORPUS "/bench");
  if (files.empty()) {
    std::cerr << "highlighter-bench: no input files; run tools/corpus/<language>.sh\n";
    return 1;
  }
  for (BenchFile& file : files) {
    file.bytes = fs::file_size(file.path);
    const std::string name = fs::path(file.path).stem().string();
    benchmark::RegisterBenchmark(("Scan/" + name).c_str(), Scan, &file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ExportHtml/" + name).c_str(), ExportHtml, &file)
        ->Unit(benchmark::kMillisecond);
    if (file.peer == nullptr) continue;
    const std::vector<std::string> pygmentize = {
        "pygmentize", "-l", std::string(file.peer->pygments), "-f", "html", file.path};
    const std::vector<std::string> sourceHighlight = {"source-highlight",
                                                      "-s",
                                                      std::string(file.peer->sourceHighlight),
                                                      "-f",
                                                      "html",
                                                      "-i",
                                                      file.path,
                                                      "-o",
                                                      "STDOUT"};
    benchmark::RegisterBenchmark(("Pygmentize/" + name).c_str(), RunPeer, &file, pygmentize)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    if (file.peer->sourceHighlight.empty()) continue;
    benchmark::RegisterBenchmark(("SourceHighlight/" + name).c_str(), RunPeer, &file,
                                 sourceHighlight)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
