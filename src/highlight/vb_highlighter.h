// The old-framework Visual Basic highlighter, kept only as a delegate of the old multi-language
// highlighter until that one is a lexer; the Basic and ASP items scan with BasicLexer.
// One line at a time with no range, "'" comments,
// double-quoted strings, "#" date literals and case-insensitive keywords.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

class KeywordTable;

class TVBHighlighter : public TLineScanner {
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

  TVBHighlighter();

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
  // Every line is scanned on its own: the range is always 0.
  std::uint32_t GetRange() const override { return 0; }
  void SetRange(std::uint32_t) override {}

 private:
  using ScanProc = void (TVBHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void StringProc();
  void DateProc();
  void CommentProc();
  void SymbolProc();
  void LessProc();
  void GreaterProc();
  void NumberProc();
  void IdentProc();
  void UnknownProc();
  // Takes characters up to and including `closer`, or up to the line end: an LF or CR that
  // ends the line is taken, the end itself is not.
  void TakeUpTo(char closer);

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  const KeywordTable& keywords_;
  std::array<ScanProc, 256> dispatch_;
};

// The ASP look shared by the Code Exporter's "ASP" item and the ASP output of the
// HTML-to-script page: grey comments, keywords not bold, blue strings.
std::unique_ptr<TVBHighlighter> NewAspHighlighter();

}  // namespace tessaly
