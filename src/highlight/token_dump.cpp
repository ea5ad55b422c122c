/*
 * Turns a lexer's scan of lines into text: one row per token, then a row with the state each line
 * ends in. DumpTokens threads that state from one line into the next, and AppendLineTokens scans a
 * single line through a DumpSink, which formats tokens as the lexer hands them over.
 */
#include "highlight/token_dump.h"

#include <cstdio>
#include <stdexcept>

namespace tessaly {

// Bytes 0x80 and up pass through unchanged, so UTF-8 text stays as it is. Other control bytes
// become \x followed by two upper-case hex digits, e.g. byte 0x01 becomes \x01.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

namespace {

// Writes each token's line as it arrives.
class DumpSink final : public TokenSink {
 public:
  // allowed_ is the token budget for the whole line, shared across every Take call, taken from
  // MaxTokensPerLine of the line's length.
  DumpSink(const Lexer& lexer, std::string_view line, int lineNumber, std::string& out)
      : styles_(lexer.Styles()), lexer_(lexer), line_(line), lineNumber_(lineNumber), out_(out),
        allowed_(MaxTokensPerLine(line.size())) {}

  void Take(std::span<const Token> tokens) override {
    // Going over the budget means the scanner gave more tokens than MaxTokensPerLine allows for
    // this line, as a scanner that keeps yielding without advancing would; the throw ends the dump
    // instead of letting it run on.
    if (tokens.size() > allowed_) {
      throw std::runtime_error("scanner stalls on line " + std::to_string(lineNumber_));
    }
    allowed_ -= tokens.size();
    for (const Token& token : tokens) {
      // Each row reads line:start kind [style] "text", where start is a byte offset into the line.
      out_ += std::to_string(lineNumber_);
      out_ += ':';
      out_ += std::to_string(token.start);
      out_ += ' ';
      out_ += lexer_.KindName(token.kind);
      out_ += " [";
      // A negative style, or one past the end of the lexer's Styles(), prints as "-" instead of
      // indexing outside the span.
      const bool styled = token.style >= 0 && static_cast<std::size_t>(token.style) < styles_.size();
      out_ += styled ? styles_[static_cast<std::size_t>(token.style)].name : "-";
      out_ += "] ";
      AppendQuoted(out_, line_.substr(token.start, token.length));
      out_ += '\n';
    }
  }

 private:
  std::span<const StyleSpec> styles_;
  const Lexer& lexer_;
  std::string_view line_;
  int lineNumber_;
  std::string& out_;
  std::size_t allowed_;
};

}  // namespace

LexState AppendLineTokens(const Lexer& lexer, std::string_view line, int lineNumber,
                          LexState state, Encoding encoding, std::string& out) {
  DumpSink sink(lexer, line, lineNumber, out);
  state = lexer.ScanLine(line, state, encoding, sink);
  // The range row records the state this line ends in, which is the state the next line starts
  // from.
  out += std::to_string(lineNumber);
  out += " range ";
  out += std::to_string(state);
  out += '\n';
  return state;
}

std::string DumpTokens(const Lexer& lexer, const LineList& lines, Encoding encoding) {
  std::string out;
  LexState state = lexer.InitialState();
  // The pre-increment below numbers lines from 1.
  int lineNumber = 0;
  for (const std::string& line : lines.lines) {
    state = AppendLineTokens(lexer, line, ++lineNumber, state, encoding, out);
  }
  return out;
}

}  // namespace tessaly
