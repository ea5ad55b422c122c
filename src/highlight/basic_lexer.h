// The Visual Basic and VBScript lexer: one line at a time with nothing carried over, "'" and
// Rem comments, double-quoted strings, "#" date literals, &H numbers and case-insensitive
// keywords; and ASP pages, with the HTML between the code blocks.
#pragma once

#include "highlight/multi_lexer.h"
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

// An ASP page: HTML with VBScript between <% and %>, which ends a block wherever it stands,
// as the server reads it; a file of code alone scans as AspLexer scans it.
class AspPageLexer final : public ServerPageLexer {
 public:
  AspPageLexer();
};

}  // namespace tessaly
