// `tessaly tokens`: the token dump of a source file, one line per token and the range at
// each line end; the golden format of the highlighter tests and a debugging aid.
#include <CLI/CLI.hpp>
#include <exception>

#include "cli/cli_common.h"
#include "cli/language_option.h"
#include "core/file_io.h"
#include "highlight/token_dump.h"

namespace tessaly::cli {
namespace {

struct TokensOptions {
  std::string language;
  std::string input = "-";
};

constexpr std::size_t kFlushSize = 1 << 16;

// The dump with the run's line breaks; it is made with LF.
void WriteDump(const std::string& dump, LineBreak lineBreak) {
  WriteStdout(lineBreak == LineBreak::Lf ? dump : WithLineBreaks(dump, lineBreak));
}

int RunTokens(const TokensOptions& options, const GlobalOptions& global) {
  // A folder or a missing file says so rather than that its name tells no language.
  std::string bytes;
  try {
    bytes = ReadInput(options.input);
  } catch (const FileError& error) {
    ReportError(error.what());
    return kExitFailure;
  }
  const LanguageInfo* language = nullptr;
  try {
    language = &ResolveLanguage(options.language, options.input, FirstLineOf(bytes));
  } catch (const std::exception& error) {
    ReportUsageError("tokens", error.what());
    return kExitUsage;
  }
  try {
    const LineList lines = SplitLines(DecodeInput(std::move(bytes), options.input, global.encoding));
    const Lexer& lexer = language->lexer();
    LexState state = lexer.InitialState();
    // The dump is several times the size of its input, so it goes out in pieces.
    std::string out;
    int lineNumber = 0;
    for (const std::string& line : lines.lines) {
      state = AppendLineTokens(lexer, line, ++lineNumber, state, global.encoding, out);
      if (out.size() >= kFlushSize) {
        WriteDump(out, global.lineBreak);
        out.clear();
      }
    }
    WriteDump(out, global.lineBreak);
    return kExitOk;
  } catch (const FileError& error) {
    ReportError(error.what());
  } catch (const std::exception& error) {
    ReportError(options.input == "-" ? std::string(error.what())
                                     : "'" + options.input + "': " + error.what());
  }
  return kExitFailure;
}

}  // namespace

void AddTokensCommand(CLI::App& app, GlobalOptions& global, int& exitCode) {
  auto options = std::make_shared<TokensOptions>();
  CLI::App* command = app.add_subcommand(
      "tokens", "Print the tokens of a source file: line:column, kind, attribute, text");
  AddLanguageOption(*command, options->language);
  command->add_option("file", options->input, "Source file; '-' or none reads standard input");
  command->callback([options, &global, &exitCode] { exitCode = RunTokens(*options, global); });
}

}  // namespace tessaly::cli
