// The Python lexer: the keywords of Python 3, comments, strings with their prefixes and
// escapes (triple-quoted ones run over line ends, as does a string whose line ends in a
// backslash), and numbers of every form.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class PythonLexer final : public CodeLexer {
 public:
  // The string a line starts inside of; any other state scans as kNormal.
  enum State : LexState {
    kNormal = 0,
    kTripleSingle = 1,     // '''
    kTripleDouble = 2,     // """
    kSingleContinued = 3,  // ' whose line ended in a backslash
    kDoubleContinued = 4,  // " whose line ended in a backslash
  };

  PythonLexer();
};

}  // namespace tessaly
