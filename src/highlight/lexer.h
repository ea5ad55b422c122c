// The highlighter contract: a lexer scans one line from the state the line before ended in,
// reports its tokens to a sink and gives the state the line ends in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/encoding.h"
#include "highlight/colors.h"

namespace tessaly {

// The state between two lines. Two equal states mean that the rest of the document scans
// the same, so an editor may stop re-colouring at a line whose end state did not change.
using LexState = std::uint32_t;

// The style index of a token that has no style of its own.
inline constexpr int kNoStyle = -1;

// One token of a line: its place in the line in bytes, the language's token kind and the
// index of its style in the language's style table.
struct Token {
  std::size_t start;
  std::size_t length;
  int kind;
  int style;
};

// No line needs more than two tokens per byte plus a few (an empty token, such as the HTML
// lexer's before an entity, is legitimate); a lexer that gives more is stuck, not slow.
constexpr std::size_t MaxTokensPerLine(std::size_t lineBytes) { return 2 * lineBytes + 16; }

// Receives the tokens of a line, in order and in batches; together they cover the line
// exactly once. A sink may throw to stop a scan.
class TokenSink {
 public:
  virtual void Take(std::span<const Token> tokens) = 0;

 protected:
  ~TokenSink() = default;
};

// One entry of a language's attribute table: the name that scheme files and `tessaly
// languages` show, and the look the language starts with.
struct StyleSpec {
  std::string_view name;
  Color foreground = kNoColor;
  Color background = kNoColor;
  FontStyles fontStyle = 0;
};

// A language's scanner. It is const and holds no colours, so one instance serves every
// thread and every pane; the look of each style lives in a StyleTable.
class Lexer {
 public:
  Lexer() = default;
  Lexer(const Lexer&) = delete;
  Lexer& operator=(const Lexer&) = delete;
  virtual ~Lexer() = default;

  // The state the first line of a document starts in.
  virtual LexState InitialState() const { return 0; }
  // Scans one line, without its line break, in the given text encoding (in UTF-8 no token
  // splits a character) and gives the state for the next line.
  virtual LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                            TokenSink& sink) const = 0;
  // The attribute table; a token's style indexes it. Names are sorted without regard to
  // case, the order in which scheme files hold them.
  virtual std::span<const StyleSpec> Styles() const = 0;
  // The name of a token kind ("tkKey") for token dumps.
  virtual std::string_view KindName(int kind) const = 0;
};

}  // namespace tessaly
