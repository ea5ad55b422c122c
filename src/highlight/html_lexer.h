// The HTML lexer: text, character entities, tags with their names, attribute names and
// values, comments and ASP blocks.
#pragma once

#include "highlight/lexer.h"

namespace tessaly {

class HtmlLexer final : public Lexer {
 public:
  enum Kind {
    kEntity,  // a listed character entity
    kAsp,
    kComment,
    kIdentifier,  // attribute names and other words inside a tag
    kKeyword,     // a known tag name
    kSpace,
    kString,  // quoted text inside a tag, not after "="
    kSymbol,
    kText,
    kUnknownTag,  // a tag name that is not in the list
    kValue,       // an attribute value
  };
  // The value 6 is not used; any other state given from outside scans as inside a tag.
  enum State : LexState {
    kEntityNext = 0,  // the entity found by the text scan is the next token
    kInAsp = 1,
    kInComment = 2,
    kTagName = 3,
    kInTag = 4,
    kInText = 5,
    kValueNext = 7,  // after "=" inside a tag
  };

  LexState InitialState() const override { return kInText; }
  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
