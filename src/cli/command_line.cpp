#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/cli_common.h"
#include "cli/commands.h"

namespace tessaly::cli {

int RunCommandLine(int argc, const char* const* argv) {
  CLI::App app{
      "Tessaly HTML Converter: HTML to script, text to HTML, RTF to HTML, and code "
      "to coloured HTML or RTF.",
      "tessaly"};
  app.set_version_flag("--version", "tessaly " TESSALY_VERSION);
  app.require_subcommand(1);
  GlobalOptions global;
  std::string encodingName = "utf-8";
  app.add_option("--encoding", encodingName,
                 "Text encoding of inputs and outputs: utf-8 (default) or cp1252")
      ->check(CLI::IsMember({"utf-8", "utf8", "cp1252", "windows-1252"}, CLI::ignore_case))
      ->each([&](const std::string& name) { global.encoding = *ParseEncoding(name); });
  app.fallthrough();
  int exitCode = kExitOk;
  AddCommands(app, global, exitCode, std::span(argv, static_cast<std::size_t>(argc)));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    ReportError(std::string(e.what()) + " (see 'tessaly --help')");
    return kExitUsage;
  }
  return exitCode;
}

}  // namespace tessaly::cli
