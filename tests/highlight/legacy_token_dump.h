// The token dump over the old per-token interface, for the tests of highlighters that have
// not yet been rewritten as lexers; it goes with the legacy framework.
#pragma once

#include <stdexcept>
#include <string>

#include "core/line_list.h"
#include "highlight/legacy_highlighter.h"
#include "highlight/lexer.h"
#include "highlight/token_dump.h"

namespace tessaly::test {

inline void AppendLineTokens(TCustomHighlighter& highlighter, std::string_view line,
                             int lineNumber, std::string& out) {
  highlighter.SetLine(line, lineNumber);
  for (std::size_t count = 0; !highlighter.AtLineEnd(); ++count) {
    if (count >= MaxTokensPerLine(line.size())) {
      throw std::runtime_error("scanner stalls on line " + std::to_string(lineNumber));
    }
    const THighlighterAttributes* attribute = highlighter.TokenAttribute();
    out += std::to_string(lineNumber) + ':' + std::to_string(highlighter.TokenStart()) + ' ';
    out += highlighter.TokenKindName(highlighter.TokenKind());
    out += " [" + (attribute ? attribute->Name() : std::string("-")) + "] ";
    AppendQuoted(out, highlighter.TokenText());
    out += '\n';
    highlighter.Next();
  }
  out += std::to_string(lineNumber) + " range " + std::to_string(highlighter.GetRange()) + '\n';
}

inline std::string DumpTokens(TCustomHighlighter& highlighter, const LineList& lines) {
  std::string out;
  highlighter.ResetRange();
  int lineNumber = 0;
  for (const std::string& line : lines.lines) AppendLineTokens(highlighter, line, ++lineNumber, out);
  return out;
}

}  // namespace tessaly::test
