// The tokens of one line in a compact form for the lexer tests: "kind:text" items separated
// by blanks, then the state the line ends in.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "highlight/lexer.h"
#include "scan_check.h"

namespace tessaly::test {

inline std::string ScanToText(const Lexer& lexer, std::string_view line, LexState state,
                              Encoding encoding = Encoding::Utf8) {
  TokenCollector collector(line.size());
  const LexState end = lexer.ScanLine(line, state, encoding, collector);
  std::string out;
  for (const Token& token : collector.tokens) {
    out += lexer.KindName(token.kind);
    out += ':';
    out += line.substr(token.start, token.length);
    out += ' ';
  }
  return out + "range " + std::to_string(end);
}

// One case of a table of lines: a line scanned from a state, and its tokens as ScanToText
// writes them.
struct ScanCase {
  const char* name;
  LexState state;
  std::string_view line;
  std::string_view expected;
};

inline void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

}  // namespace tessaly::test
