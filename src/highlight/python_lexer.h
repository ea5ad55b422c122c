// The Python lexer: the keywords of Python 3, comments, strings with their prefixes and
// escapes (triple-quoted ones run over line ends, as does a string whose line ends in a
// backslash), and numbers of every form.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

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
  // The string a line starts inside of; any other state scans as kNormal.
  enum State : LexState {
    kNormal = 0,
    kTripleSingle = 1,     // '''
    kTripleDouble = 2,     // """
    kSingleContinued = 3,  // ' whose line ended in a backslash
    kDoubleContinued = 4,  // " whose line ended in a backslash
  };

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
