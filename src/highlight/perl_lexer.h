// The Perl lexer: case-sensitive reserved words, word operators, pragma names and predefined
// variables; strings, heredocs, quote-like operators, patterns, formats and POD, which may
// run over line ends; readline and glob operators; and operators scanned whole.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class PerlLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kOperator = kOwnKinds,
    kPragma,
    kVariable,
  };

  // The construct a line ends in, in the low byte. Above it a heredoc keeps the hash of its
  // closing word, a quote-like construct its delimiters, nesting and parts still to come.
  enum State : LexState {
    kNormal = 0,
    kPod = 1,
    kData = 2,  // after __END__ or __DATA__
    kHeredoc = 3,
    kIndentedHeredoc = 4,  // <<~END, whose closing word may be indented
    kDoubleQuoted = 5,
    kSingleQuoted = 6,
    kQuoteLike = 7,  // q qq qw qx m qr s tr y
    kFormat = 8,     // the picture lines of a format, up to the line "."
  };

  PerlLexer();
};

}  // namespace tessaly
