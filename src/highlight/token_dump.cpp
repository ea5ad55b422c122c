#include "highlight/token_dump.h"

#include <cstdio>
#include <stdexcept>

namespace tessaly {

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

void AppendLineTokens(TCustomHighlighter& highlighter, std::string_view line, int lineNumber,
                      std::string& out) {
  highlighter.SetLine(line, lineNumber);
  // Empty tokens are legitimate (some scanners give one before an entity), but a line can
  // never need more than two tokens per byte plus a few.
  const std::size_t limit = 2 * line.size() + 16;
  std::size_t count = 0;
  while (!highlighter.AtLineEnd()) {
    if (++count > limit) {
      throw std::runtime_error("scanner stalls on line " + std::to_string(lineNumber));
    }
    const THighlighterAttributes* attribute = highlighter.TokenAttribute();
    out += std::to_string(lineNumber);
    out += ':';
    out += std::to_string(highlighter.TokenStart());
    out += ' ';
    out += highlighter.TokenKindName(highlighter.TokenKind());
    out += " [";
    out += attribute ? attribute->Name() : "-";
    out += "] ";
    AppendQuoted(out, highlighter.TokenText());
    out += '\n';
    highlighter.Next();
  }
  out += std::to_string(lineNumber);
  out += " range ";
  out += std::to_string(highlighter.GetRange());
  out += '\n';
}

std::string DumpTokens(TCustomHighlighter& highlighter, const LineList& lines) {
  std::string out;
  highlighter.ResetRange();
  int lineNumber = 0;
  for (const std::string& line : lines.lines) AppendLineTokens(highlighter, line, ++lineNumber, out);
  return out;
}

}  // namespace tessaly
