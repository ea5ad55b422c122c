// The lexer of a language whose look and token kinds are tables: the language gives its
// attribute table, its kinds and a scanner; the scan of a line and the lookups live here.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

#include "highlight/lexer.h"
#include "highlight/line_scan.h"

namespace tessaly {

class TableLexer : public Lexer {
 public:
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const final {
    return scanLine_(*this, line, state, encoding, sink);
  }
  std::span<const StyleSpec> Styles() const final { return styles_; }
  // The name of a kind, or "?" for one the language does not have.
  std::string_view KindName(int kind) const override {
    if (kind < 0 || static_cast<std::size_t>(kind) >= kinds_.size()) return "?";
    return kinds_[static_cast<std::size_t>(kind)].name;
  }

 protected:
  // The scan of one line in a language; ScanWith gives it from the language's scanner.
  using LineScanner = LexState (*)(const TableLexer& lexer, std::string_view line, LexState state,
                                   Encoding encoding, TokenSink& sink);

  TableLexer(std::span<const StyleSpec> styles, std::span<const KindInfo> kinds,
             LineScanner scanLine)
      : styles_(styles), kinds_(kinds), scanLine_(scanLine) {}

  // Scans a line with the language's scanner, built from the line and the state it starts in,
  // and from the lexer too where the scanner reads the lexer's settings: each token the
  // scanner gives up to kLineEnd takes its kind's style, and the line ends in the scanner's
  // state.
  template <class Scanner>
  static LexState ScanWith(const TableLexer& lexer, std::string_view line, LexState state,
                           Encoding encoding, TokenSink& sink) {
    LineScan scan(line, encoding, sink);
    if constexpr (std::is_constructible_v<Scanner, LineScan&, LexState, const TableLexer&>) {
      Scanner scanner(scan, state, lexer);
      return EmitTokens(scanner, scan, lexer.kinds_);
    } else {
      Scanner scanner(scan, state);
      return EmitTokens(scanner, scan, lexer.kinds_);
    }
  }

 private:
  template <class Scanner>
  static LexState EmitTokens(Scanner& scanner, LineScan& scan, std::span<const KindInfo> kinds) {
    for (int kind = scanner.NextToken(); kind != kLineEnd; kind = scanner.NextToken()) {
      scan.Emit(kind, kinds[static_cast<std::size_t>(kind)].style);
    }
    scan.Flush();
    return scanner.state();
  }

  std::span<const StyleSpec> styles_;
  std::span<const KindInfo> kinds_;
  LineScanner scanLine_;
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

  static constexpr std::size_t kCommonKinds = kOwnKinds;

  // The styles of the kinds that every programming language has, in the order of their kinds.
  struct CommonStyles {
    int comment, identifier, keyword, number, space, string, symbol, unknown;
  };

  // A language's kinds table: the kinds that every programming language has, with the names
  // that token dumps show and the language's styles for them.
  static constexpr std::array<KindInfo, kCommonKinds> KindsTable(CommonStyles styles) {
    return {{
        {"tkComment", styles.comment},
        {"tkIdentifier", styles.identifier},
        {"tkKey", styles.keyword},
        {"tkNumber", styles.number},
        {"tkSpace", styles.space},
        {"tkString", styles.string},
        {"tkSymbol", styles.symbol},
        {"tkUnknown", styles.unknown},
    }};
  }
  // The same followed by the language's own kinds.
  template <std::size_t N>
  static constexpr std::array<KindInfo, kCommonKinds + N> KindsTable(CommonStyles styles,
                                                                     const KindInfo (&own)[N]) {
    const std::array<KindInfo, kCommonKinds> common = KindsTable(styles);
    std::array<KindInfo, kCommonKinds + N> kinds{};
    for (std::size_t i = 0; i < kCommonKinds; ++i) kinds[i] = common[i];
    for (std::size_t i = 0; i < N; ++i) kinds[kCommonKinds + i] = own[i];
    return kinds;
  }

 protected:
  using TableLexer::TableLexer;
};

}  // namespace tessaly
