// The HTML lexer: text, character references, tags with their names, attribute names and
// values, comments and ASP blocks; the content of <script> by the JavaScript lexer and of
// <style> by the CSS lexer.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class HtmlLexer final : public TableLexer {
 public:
  enum Kind {
    kEntity,  // a character reference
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
  // The kind k of the script lexer is kScriptKinds + k, of the style lexer kStyleKinds + k.
  static constexpr int kScriptKinds = 0x10000;
  static constexpr int kStyleKinds = 0x20000;

  // Any other state given from outside scans as inside a tag.
  enum State : LexState {
    kEntityNext = 0,  // the entity found by the text scan is the next token
    kInAsp = 1,
    kInComment = 2,
    kTagName = 3,
    kInTag = 4,
    kInText = 5,
    kInQuotedValue = 6,  // a quoted value or string that goes on past the line's end
    kValueNext = 7,      // after "=" inside a tag
  };
  // Inside the tag of a <script> or <style> element, whose content the next ">" opens.
  static constexpr LexState kScriptTag = 1u << 8;
  static constexpr LexState kStyleTag = 2u << 8;
  static constexpr LexState kElementTagMask = 3u << 8;
  // Inside a script's or a style's content, with the state of its lexer in the low bits.
  // The top bit stays clear: editor panes keep a state as a signed number.
  static constexpr LexState kInScript = 1u << 29;
  static constexpr LexState kInStyle = 2u << 29;
  static constexpr LexState kContentMask = 3u << 29;
  static constexpr LexState kContentStateMask = (1u << 24) - 1;

  HtmlLexer();

  LexState InitialState() const override { return kInText; }
  std::string_view KindName(int kind) const override;
};

}  // namespace tessaly
