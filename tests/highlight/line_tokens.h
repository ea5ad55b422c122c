// The tokens of one line in a compact form for the lexer tests: "kind:text" items separated
// by blanks, then the state the line ends in.
#pragma once

#include <string>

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

}  // namespace tessaly::test
