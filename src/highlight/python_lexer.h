// The Python lexer: keywords of the language's early days, comments, strings that end with
// their line, and numbers.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

// Python keeps no state from one line to the next: every line scans alike.
class PythonLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kUnknown,
  };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
