// The style-sheet highlighter: block comments, single-quoted strings, numbers, colour codes,
// braces, parentheses and a short list of property-name words.
#pragma once

#include <array>
#include <cstdint>

#include "highlight/legacy_highlighter.h"
#include "highlight/keyword_table.h"

namespace tessaly {

// Splits cascading style sheet lines into tokens; the only construct that spans lines is the
// block comment.
class TCssHighlighter : public TLineScanner {
 public:
  enum Kind : int {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
  };
  enum Range : std::uint32_t { rsNormal, rsBlockComment };

  TCssHighlighter();

  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* IdentifierAttri() const { return identifierAttri_; }
  THighlighterAttributes* KeyAttri() const { return keyAttri_; }
  THighlighterAttributes* NumberAttri() const { return numberAttri_; }
  THighlighterAttributes* SpaceAttri() const { return spaceAttri_; }
  THighlighterAttributes* StringAttri() const { return stringAttri_; }
  THighlighterAttributes* SymbolAttri() const { return symbolAttri_; }

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  // A value that is no range of this language counts as the initial range.
  void SetRange(std::uint32_t value) override;
  void ResetRange() override { range_ = rsNormal; }

 private:
  using ScanProc = void (TCssHighlighter::*)();

  void BuildDispatchTable();
  bool IsBlankAt(std::size_t pos) const;
  bool IsLineBreakAt(std::size_t pos) const;

  void NullProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void HexCodeProc();
  void StringProc();
  void SymbolProc();
  void SlashProc();
  void NumberProc();
  void WordProc();
  void BraceProc();
  void UnknownProc();
  void CommentProc();
  void ScanCommentBody();

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  std::array<ScanProc, 256> procTable_;
};

// Gives a CSS highlighter the colours that every CSS instance of the program's windows
// carries (the Code Exporter's, the colour settings' and the multi-language highlighter's).
void ApplyFormSettings(TCssHighlighter& highlighter);

}  // namespace tessaly
