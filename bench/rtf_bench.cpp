// RTF-to-HTML throughput and peak memory, of the classic and the HTML5 page, beside `unrtf --html`
// and `pandoc -f rtf -t html` on the same files, in the same run.
//
// The documents are written on first use into <build>/rtf-bench (TESSALY_RTF_BENCH names
// another folder), three kinds at several sizes: "paragraphs", an ordinary document with one
// paragraph per line; "oneline", the same text on one single line; "paragraph", one single
// paragraph over many lines. Each is converted in this process (Convert), and by our command
// and the peers as whole processes, timed by processor time, with their peak memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "rtf/convert.h"

extern char** environ;

namespace tessaly {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = 1 << 20;

struct BenchFile {
  std::string path;
  std::string name;
  std::size_t bytes = 0;
  bool withPeers = false;
};

// One paragraph of the kind word processors write: style, fonts, colours, a hexadecimal and a
// Unicode character, now and then a table row or a bulleted item.
std::string Paragraph(int n) {
  std::string text = "\\pard\\plain\\s1\\f" + std::to_string(n % 3) + "\\fs" +
                     std::to_string(20 + n % 8) + " Paragraph " + std::to_string(n) +
                     " has {\\b bold} and {\\i\\cf2 coloured italic} words, an umlaut \\'e4 and "
                     "a Greek \\u945? letter, see http://example.org/" +
                     std::to_string(n) + " for more.";
  if (n % 40 == 0) {
    text += "\\par\\trowd\\cellx2000\\cellx4000\\pard\\intbl cell {\\b one}\\cell two\\cell\\row";
  } else if (n % 25 == 0) {
    text += "\\par\\pard{\\*\\pn\\pnlvlblt\\pnindent360{\\pntxtb\\'b7}}\\fi-360\\li360 item";
  }
  return text + "\\par ";
}

// A run of text for the single-paragraph document: formatting changes but no paragraph end.
std::string Run(int n) {
  return "{\\b bold " + std::to_string(n) + "} plain text \\'e9 and {\\i\\cf1 more} words ";
}

constexpr const char* kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
    "Roman;}{\\f2\\fmodern Courier New;}}\n{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0"
    "\\blue255;}\n{\\stylesheet{\\ql\\fs24 Normal;}{\\s1\\ql\\sa120\\sbasedon0 Body Text;}}\n";

void WriteDocument(const std::string& path, const std::string& kind, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out << kHead;
  std::size_t written = 0;
  for (int n = 0; written < bytes; ++n) {
    const std::string piece = kind == "paragraph" ? Run(n) : Paragraph(n);
    out << piece;
    if (kind != "oneline") out << "\n";
    written += piece.size() + 1;
  }
  out << (kind == "paragraph" ? "\\par}\n" : "}\n");
}

std::vector<BenchFile> PrepareInputs(const std::string& folder) {
  fs::create_directories(folder);
  struct Spec {
    const char* kind;
    std::size_t mib;
    bool withPeers;
  };
  const Spec specs[] = {{"paragraphs", 1, true},   {"paragraphs", 10, true},
                        {"paragraphs", 50, false}, {"oneline", 1, true},
                        {"oneline", 10, true},     {"oneline", 50, false},
                        {"paragraph", 1, true},    {"paragraph", 10, true}};
  std::vector<BenchFile> files;
  for (const Spec& spec : specs) {
    BenchFile file;
    file.name = std::string(spec.kind) + "-" + std::to_string(spec.mib) + "mb";
    file.path = folder + "/" + file.name + ".rtf";
    if (!fs::exists(file.path)) WriteDocument(file.path, spec.kind, spec.mib * kMiB);
    file.bytes = fs::file_size(file.path);
    file.withPeers = spec.withPeers;
    files.push_back(file);
  }
  return files;
}

struct ProcessUsage {
  double seconds = -1;
  double peakMiB = 0;
};

// Runs a program with its output thrown away; -1 seconds when it failed or is missing.
ProcessUsage RunQuietly(const std::vector<std::string>& args) {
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
  ProcessUsage result;
  if (started != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return result;
  }
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  result.seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  result.peakMiB = usage.ru_maxrss / 1024.0;
  return result;
}

// The engine in this process, from the file to /dev/null, with the classic or the HTML5 writer.
void ConvertWith(benchmark::State& state, const BenchFile* file, bool html5) {
  rtf::RtfOptions options;
  options.html5 = html5;
  for (auto _ : state) {
    std::ifstream in(file->path, std::ios::binary);
    std::ofstream out("/dev/null", std::ios::binary);
    rtf::ConvertToHtml(in, out, file->path, options);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->bytes));
}

void Convert(benchmark::State& state, const BenchFile* file) {
  ConvertWith(state, file, false);
}

void ConvertHtml5(benchmark::State& state, const BenchFile* file) {
  ConvertWith(state, file, true);
}

void RunProcess(benchmark::State& state, const BenchFile* file, std::vector<std::string> command) {
  for (auto _ : state) {
    const ProcessUsage usage = RunQuietly(command);
    if (usage.seconds < 0) {
      state.SkipWithError((command.front() + " failed or is missing").c_str());
      return;
    }
    state.SetIterationTime(usage.seconds);
    state.counters["peak_MiB"] = usage.peakMiB;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file->bytes));
}

}  // namespace
}  // namespace tessaly

int main(int argc, char** argv) {
  using namespace tessaly;
  benchmark::Initialize(&argc, argv);
  const char* folder = std::getenv("TESSALY_RTF_BENCH");
  static std::vector<BenchFile> files =
      PrepareInputs(folder && *folder ? folder : TESSALY_BUILD_DIR "/rtf-bench");
  for (const BenchFile& file : files) {
    benchmark::RegisterBenchmark(("Convert/" + file.name).c_str(), Convert, &file)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ConvertHtml5/" + file.name).c_str(), ConvertHtml5, &file)
        ->Unit(benchmark::kMillisecond);
    const auto process = [&](const char* label, std::vector<std::string> command) {
      benchmark::RegisterBenchmark((std::string(label) + "/" + file.name).c_str(), RunProcess,
                                   &file, std::move(command))
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(1);
    };
    process("Tessaly", {TESSALY_CLI, "rtf", file.path});
    process("TessalyHtml5", {TESSALY_CLI, "rtf", "--html5", file.path});
    if (!file.withPeers) continue;
    process("Unrtf", {"unrtf", "--html", file.path});
    process("Pandoc", {"pandoc", "-f", "rtf", "-t", "html", file.path});
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
