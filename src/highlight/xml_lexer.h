// The XML lexer: a state machine for element and attribute names, quoted values with entity
// references, text, comments, processing instructions, CDATA sections and DOCTYPE
// declarations. Attribute names containing "xmlns" and their values get a look of their own.
#pragma once

#include "highlight/table_lexer.h"

namespace tessaly {

class XmlLexer final : public TableLexer {
 public:
  enum Kind {
    kAposValue,  // a value in single quotes
    kAposEntity,
    kAttribute,
    kCData,
    kComment,
    kElement,
    kEntity,  // an entity reference in text
    kEqual,
    kProcessingInstruction,
    kQuoteValue,  // a value in double quotes
    kQuoteEntity,
    kSpace,
    kSymbol,
    kText,
    kNsAposValue,
    kNsAposEntity,
    kNsAttribute,
    kNsEqual,
    kNsQuoteValue,
    kNsQuoteEntity,
    kDocType,
  };
  // A state beyond these given from outside counts as kInText.
  enum State : LexState {
    kInAposValue,  // inside a value in single quotes, after an entity or a line end
    kAposEntityNext,
    kAttributeNext,
    kInCData,
    kInComment,
    kElementNext,
    kEntityNext,
    kEqualNext,  // after an attribute name
    kInProcessingInstruction,
    kInQuoteValue,
    kQuoteEntityNext,
    kInText,
    kInNsAposValue,
    kNsAposEntityNext,
    kNsEqualNext,
    kInNsQuoteValue,
    kNsQuoteEntityNext,
    kInDocType,
    kInDocTypeSubset,  // inside the "[...]" of a DOCTYPE declaration
    kValueNext,        // after "="
    kNsValueNext,
  };

  XmlLexer();

  LexState InitialState() const override { return kInText; }
};

}  // namespace tessaly
