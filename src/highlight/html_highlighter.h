// The HTML highlighter: text, character entities, tags with their names, attribute names and
// values, comments and ASP blocks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

class THTMLHighlighter : public TLineScanner {
 public:
  enum Kind : int {
    tkAmpersand,  // a listed character entity
    tkAsp,
    tkComment,
    tkIdentifier,  // attribute names and other words inside a tag
    tkKey,         // a known tag name
    tkNull,
    tkSpace,
    tkString,  // quoted text inside a tag, not after "="
    tkSymbol,
    tkText,
    tkUndefKey,  // a tag name that is not in the list
    tkValue,     // an attribute value
  };
  enum RangeState : std::uint32_t {
    rsAmpersand = 0,  // the entity found by the text scan is the next token
    rsAsp = 1,
    rsComment = 2,
    rsTagName = 3,
    rsTag = 4,
    rsText = 5,
    rsValue = 7,
  };

  THTMLHighlighter();

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  void SetLine(std::string_view line, int lineNumber) override;
  void ResetRange() override { range_ = rsText; }

  THighlighterAttributes* const ASPAttri;
  THighlighterAttributes* const CommentAttri;
  THighlighterAttributes* const IdentifierAttri;
  THighlighterAttributes* const KeyAttri;
  THighlighterAttributes* const SpaceAttri;
  THighlighterAttributes* const SymbolAttri;
  THighlighterAttributes* const TextAttri;
  THighlighterAttributes* const UndefKeyAttri;
  THighlighterAttributes* const ValueAttri;
  THighlighterAttributes* const AndAttri;

 private:
  using ScanProc = void (THTMLHighlighter::*)();
  struct DispatchTable;

  void Dispatch();
  void EndOrControlProc();
  void BlanksProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void StringProc();
  void EntityProc();
  void TagOpenProc();
  void EqualsProc();
  void TagCloseProc();
  void WordProc();

  void ScanText();
  void ScanComment();
  void ScanAsp();
  // Runs to the line's end or to a ">" that `closes` accepts, which ends the block.
  template <typename Closes>
  void ScanBlock(int kind, Closes closes);
  int ScanTagName();
  // The length of the listed entity that begins at the "&" at `pos`, or 0.
  std::size_t EntityLengthAt(std::size_t pos) const;

  // The entity found by the text scan, waiting to become the next token.
  std::size_t pendingEntityPos_ = 0;
  std::size_t pendingEntityLength_ = 0;
};

}  // namespace tessaly
