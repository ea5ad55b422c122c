// The JavaScript highlighter: statements and the browser object model of its time as
// case-sensitive keywords, strings without escapes, and block comments across lines.
#pragma once

#include <array>
#include <cstdint>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// Splits JavaScript lines into tokens; the only construct that spans lines is the block
// comment.
class TJScriptHighlighter : public TLineScanner {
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

  TJScriptHighlighter();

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
  using ScanProc = void (TJScriptHighlighter::*)();

  void BuildDispatchTable();
  bool IsBlankAt(std::size_t pos) const;
  bool IsLineBreakAt(std::size_t pos) const;

  void NullProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void StringProc();
  void HashProc();
  void DollarProc();
  void OperatorProc();
  void DotProc();
  void SlashProc();
  void NumberProc();
  void IdentifierProc();
  void UnknownProc();
  void SymbolProc();
  void BlockCommentProc();
  void ScanBlockCommentBody();

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  std::array<ScanProc, 256> procTable_;
};

// Gives a JavaScript highlighter the settings that every JavaScript instance of the
// program's windows carries (purple strings).
void ApplyFormSettings(TJScriptHighlighter& highlighter);

}  // namespace tessaly
