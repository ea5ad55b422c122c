/*
 * Supplies the corpus tests with their inputs and the scan check. CorpusFolder and CorpusFiles
 * locate the files, and ReadCorpusFile reads each one as UTF-8 lines. CheckScan then feeds the
 * lines to the lexer one at a time, carrying the state from each line to the next. A CheckingSink
 * verifies every batch of tokens as it arrives.
 */
#include "corpus/corpus_scan.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "core/encoding.h"
#include "core/file_io.h"

namespace tessaly::test {
namespace fs = std::filesystem;

std::string CorpusFolder(const std::string& name) {
  const char* root = std::getenv("TESSALY_CORPUS_DIR");
  // An empty TESSALY_CORPUS_DIR counts as unset, so the build's corpus folder is used.
  return std::string(root && *root ? root : TESSALY_BUILD_CORPUS) + "/" + name;
}

bool CorporaRequired() {
  const char* ci = std::getenv("CI");
  // Only the exact value "true" counts; CI=1 or CI=TRUE does not.
  return ci != nullptr && std::string_view(ci) == "true";
}

std::vector<std::string> CorpusFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // The error_code overload makes a missing folder give an empty list, which callers treat as an
  // absent corpus.
  if (!fs::is_directory(folder, error)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  }
  // Sorting makes failures name files in the same order on every run.
  std::sort(files.begin(), files.end());
  return files;
}

LineList ReadCorpusFile(const std::string& path) {
  return SplitLines(DecodeFileText(ReadFileBytes(path), Encoding::Utf8));
}

namespace {

bool InsideUtf8Character(std::string_view line, std::size_t pos) {
  // UTF-8 continuation bytes have the top bits 10, so a token starting on one splits a character.
  return pos < line.size() && (static_cast<unsigned char>(line[pos]) & 0xC0) == 0x80;
}

// Checks tokens as the lexer emits them; pos is where the next token must start, and failure keeps
// only the first problem.
class CheckingSink final : public TokenSink {
 public:
  CheckingSink(std::string_view line, std::size_t styleCount, Unstyled unstyled)
      : line_(line),
        styleCount_(styleCount),
        unstyled_(unstyled),
        allowed_(MaxTokensPerLine(line.size())) {}

  void Take(std::span<const Token> tokens) override {
    // The MaxTokensPerLine budget spans every batch of a line; overrunning it throws, which ends a
    // scan that keeps emitting tokens, and CheckScan records the message.
    if (tokens.size() > allowed_) throw std::runtime_error("too many tokens");
    allowed_ -= tokens.size();
    for (const Token& token : tokens) {
      if (!failure.empty()) return;
      if (token.start != pos) {
        failure = "token at " + std::to_string(token.start) + " where " + std::to_string(pos) +
                  " was expected";
      } else if (token.start + token.length > line_.size()) {
        failure = "token beyond the line";
      } else if (InsideUtf8Character(line_, pos)) {
        failure = "token starts inside a character";
      } else if (!(token.style == kNoStyle && unstyled_ == Unstyled::kAllowed) &&
                 (token.style < 0 || static_cast<std::size_t>(token.style) >= styleCount_)) {
        failure = "token without style at " + std::to_string(pos);
      }
      pos = token.start + token.length;
    }
  }

  std::string failure;
  std::size_t pos = 0;

 private:
  std::string_view line_;
  std::size_t styleCount_;
  Unstyled unstyled_;
  std::size_t allowed_;
};

}  // namespace

std::string CheckScan(const Lexer& lexer, const LineList& lines, Unstyled unstyled) {
  LexState state = lexer.InitialState();
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const std::string& line = lines.lines[i];
    CheckingSink sink(line, lexer.Styles().size(), unstyled);
    try {
      state = lexer.ScanLine(line, state, Encoding::Utf8, sink);
    } catch (const std::runtime_error& error) {
      sink.failure = error.what();
    }
    // Tokens that stop short of the line's end leave an uncovered tail.
    if (sink.failure.empty() && sink.pos != line.size()) {
      sink.failure = "line ends at " + std::to_string(sink.pos);
    }
    // Lines are reported from 1, and the check stops at the first bad line.
    if (!sink.failure.empty()) return "line " + std::to_string(i + 1) + ": " + sink.failure;
  }
  return "";
}

}  // namespace tessaly::test
