// The lexer of a language whose look and token kinds are tables: the language gives its
// attribute table, its kinds and a scanner; the scan of a line and the lookups live here.
#pragma once

#include <span>
#include <string_view>

#include "highlight/lexer.h"
#include "highlight/line_scan.h"

namespace tessaly {

class TableLexer : public Lexer {
 public:
  std::span<const StyleSpec> Styles() const final { return styles_; }
  // The name of a kind, or "?" for one the language does not have.
  std::string_view KindName(int kind) const override {
    if (kind < 0 || static_cast<std::size_t>(kind) >= kinds_.size()) return "?";
    return kinds_[static_cast<std::size_t>(kind)].name;
  }

 protected:
  TableLexer(std::span<const StyleSpec> styles, std::span<const KindInfo> kinds)
      : styles_(styles), kinds_(kinds) {}

  // Scans a line with the language's scanner, built from the line, the state it starts in
  // and `extra`: each token the scanner gives up to kLineEnd takes its kind's style, and the
  // line ends in the scanner's state.
  template <class Scanner, class... Extra>
  LexState ScanWith(std::string_view line, LexState state, Encoding encoding, TokenSink& sink,
                    const Extra&... extra) const {
    LineScan scan(line, encoding, sink);
    Scanner scanner(scan, state, extra...);
    const std::span<const KindInfo> kinds = kinds_;
    for (int kind = scanner.NextToken(); kind != kLineEnd; kind = scanner.NextToken()) {
      scan.Emit(kind, kinds[static_cast<std::size_t>(kind)].style);
    }
    scan.Flush();
    return scanner.state();
  }

 private:
  std::span<const StyleSpec> styles_;
  std::span<const KindInfo> kinds_;
};

// The lexer of a programming language. The kinds that every one of them has come first;
// a language numbers the kinds of its own from kOwnKinds on, in the same order in its kinds
// table.
class CodeLexer : public TableLexer {
 public:
  enum CodeKind {
    kComment,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
    kOwnKinds,
  };

 protected:
  using TableLexer::TableLexer;
};

}  // namespace tessaly
