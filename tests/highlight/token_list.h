// The tokens of one line as "kind:text" items, with the state the line ends in, for tests
// that compare a lexer's scan with a short list.
#pragma once

#include <string>
#include <vector>

#include "highlight/lexer.h"

namespace tessaly::test {

struct LineTokens {
  std::vector<std::string> tokens;
  LexState state;
  bool operator==(const LineTokens&) const = default;
};

inline LineTokens ScanTokens(const Lexer& lexer, std::string_view line, LexState state,
                             Encoding encoding = Encoding::Utf8) {
  struct Collect final : TokenSink {
    Collect(const Lexer& lexer, std::string_view line) : lexer(lexer), line(line) {}
    void Take(std::span<const Token> batch) override {
      for (const Token& token : batch) {
        tokens.push_back(std::string(lexer.KindName(token.kind)) + ":" +
                         std::string(line.substr(token.start, token.length)));
      }
    }
    const Lexer& lexer;
    std::string_view line;
    std::vector<std::string> tokens;
  } sink(lexer, line);
  const LexState after = lexer.ScanLine(line, state, encoding, sink);
  return {std::move(sink.tokens), after};
}

}  // namespace tessaly::test
