// `tessaly themes`: the colour themes that --theme takes, with where each comes from.
#include <CLI/CLI.hpp>

#include "cli/cli_common.h"
#include "core/file_io.h"
#include "highlight/theme.h"

namespace tessaly::cli {
namespace {

// Pads each id to the widest id plus two blanks. With ids "dark" and "solar", "dark" gets three
// blanks and "solar" two, so the names line up.
std::string DescribeThemes(const std::vector<ThemeEntry>& entries) {
  std::size_t idWidth = 0;
  for (const ThemeEntry& entry : entries) idWidth = std::max(idWidth, entry.id.size());
  std::string out;
  for (const ThemeEntry& entry : entries) {
    out += entry.id;
    out.append(idWidth + 2 - entry.id.size(), ' ');
    out += entry.name;
    // An entry with no file is built in; otherwise its file path is shown.
    out += entry.file.empty() ? std::string("  (built in)") : "  (" + entry.file + ")";
    out += '\n';
  }
  return out;
}

}  // namespace

void AddThemesCommand(CLI::App& app, GlobalOptions& /*global*/, int& exitCode) {
  CLI::App* command =
      app.add_subcommand("themes",
                         "List the colour themes of 'code --theme': those built in and the GNOME "
                         "source view style schemes installed for the system and the user");
  // The callback sets exitCode itself: success after the write, failure when the write throws a
  // FileError.
  command->callback([&exitCode] {
    try {
      WriteStdout(DescribeThemes(AvailableThemes()));
      exitCode = kExitOk;
    } catch (const FileError& error) {
      ReportError(error.what());
      exitCode = kExitFailure;
    }
  });
}

}  // namespace tessaly::cli
