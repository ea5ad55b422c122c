// The soundness check behind the random-line scan properties: the tokens of a line cover it
// exactly and in order, the scan never stalls, and no token boundary splits a character.
#pragma once

#include <string>
#include <vector>

#include "core/encoding.h"
#include "highlight/highlighter.h"

namespace tessaly::test {

// "" when the scan of the line is sound, else what went wrong.
inline std::string CheckLine(TCustomHighlighter& highlighter, const std::string& line) {
  const Encoding encoding = highlighter.encoding();
  std::vector<bool> starts(line.size() + 1, false);
  for (std::size_t pos = 0; pos < line.size(); pos += CharLength(line, pos, encoding)) {
    starts[pos] = true;
  }
  starts[line.size()] = true;

  highlighter.SetLine(line, 1);
  std::size_t pos = 0;
  bool lastEmpty = false;
  std::uint32_t lastRange = 0;
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    if (count > 2 * line.size() + 16) return "too many tokens";
    const std::string_view text = highlighter.TokenText();
    if (static_cast<std::size_t>(highlighter.TokenStart()) != pos) return "gap or overlap";
    if (line.compare(pos, text.size(), text) != 0) return "token text is not the line's";
    if (!starts[pos] || !starts[pos + text.size()]) return "token splits a character";
    if (highlighter.TokenAttribute() == nullptr) return "token without attribute";
    if (text.empty() && lastEmpty && lastRange == highlighter.GetRange()) return "stall";
    lastEmpty = text.empty();
    lastRange = highlighter.GetRange();
    pos += text.size();
    highlighter.Next();
  }
  return pos == line.size() ? "" : "line not scanned to its end";
}

}  // namespace tessaly::test
