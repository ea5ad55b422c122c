// The Visual Basic and VBScript lexer: one line at a time with nothing carried over, "'" and
// Rem comments, double-quoted strings, "#" date literals, &H numbers and case-insensitive
// keywords.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class BasicLexer : public CodeLexer {
 public:
  BasicLexer();

 protected:
  explicit BasicLexer(std::span<const StyleSpec> styles);
};

// The Code Exporter's ASP item: Basic with grey comments, keywords not bold and blue strings.
class AspLexer final : public BasicLexer {
 public:
  AspLexer();
};

}  // namespace tessaly
