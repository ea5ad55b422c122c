// The soundness check behind the random-line scan properties: the tokens of a line cover it
// exactly and in order, the scan never stalls, and no token boundary splits a character.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "highlight/lexer.h"

namespace tessaly::test {

// Every token of one line; a lexer that gives more than a line can need throws
// std::runtime_error("too many tokens") rather than hanging the test.
class TokenCollector final : public TokenSink {
 public:
  explicit TokenCollector(std::size_t lineBytes) : allowed_(MaxTokensPerLine(lineBytes)) {}
  void Take(std::span<const Token> tokens) override {
    if (tokens.size() > allowed_) throw std::runtime_error("too many tokens");
    allowed_ -= tokens.size();
    this->tokens.insert(this->tokens.end(), tokens.begin(), tokens.end());
  }
  std::vector<Token> tokens;

 private:
  std::size_t allowed_;
};

struct LineCheck {
  std::string failure;  // "" when the scan of the line is sound
  LexState state;       // the state the line ended in
};

// Empty tokens are sound, and some lexers give them where their output relies on them; the
// others never do, and for those one is a sign of a scanner that lost its place.
enum class EmptyTokens { kAllowed, kRefused };

inline LineCheck CheckLine(const Lexer& lexer, const std::string& line, LexState state,
                           Encoding encoding, EmptyTokens empty = EmptyTokens::kAllowed) {
  std::vector<bool> starts(line.size() + 1, false);
  for (std::size_t pos = 0; pos < line.size(); pos += CharLength(line, pos, encoding)) {
    starts[pos] = true;
  }
  starts[line.size()] = true;
  TokenCollector collector(line.size());
  try {
    state = lexer.ScanLine(line, state, encoding, collector);
  } catch (const std::runtime_error& error) {
    return {error.what(), state};
  }
  std::size_t pos = 0;
  for (const Token& token : collector.tokens) {
    if (token.start != pos) return {"gap or overlap", state};
    if (token.length == 0 && empty == EmptyTokens::kRefused) return {"empty token", state};
    if (token.start + token.length > line.size()) return {"token beyond the line", state};
    if (!starts[pos] || !starts[pos + token.length]) return {"token splits a character", state};
    if (token.style < 0 || token.style >= static_cast<int>(lexer.Styles().size())) {
      return {"token without style", state};
    }
    pos += token.length;
  }
  return {pos == line.size() ? "" : "line not scanned to its end", state};
}

}  // namespace tessaly::test
