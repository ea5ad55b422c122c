// The PHP highlighter: plain PHP statements with variables, three comment forms and strings
// and block comments that run over line ends.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

class KeywordTable;

class TPHPHighlighter : public TLineScanner {
 public:
  enum Kind : int {
    tkComment,
    tkIdentifier,
    tkInvalidSymbol,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable,
  };
  enum Range : std::uint32_t {
    rsNormal,
    rsSingleQuoteString,
    rsDoubleQuoteString,
    rsBlockComment,
  };

  TPHPHighlighter();

  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* IdentifierAttri() const { return identifierAttri_; }
  THighlighterAttributes* InvalidSymbolAttri() const { return invalidSymbolAttri_; }
  THighlighterAttributes* KeyAttri() const { return keyAttri_; }
  THighlighterAttributes* NumberAttri() const { return numberAttri_; }
  THighlighterAttributes* SpaceAttri() const { return spaceAttri_; }
  THighlighterAttributes* StringAttri() const { return stringAttri_; }
  THighlighterAttributes* SymbolAttri() const { return symbolAttri_; }
  THighlighterAttributes* VariableAttri() const { return variableAttri_; }

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  void ResetRange() override { range_ = rsNormal; }

 private:
  using ScanProc = void (TPHPHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SymbolProc();
  void InvalidSymbolProc();
  void UnknownProc();
  void LineCommentProc();
  void SlashProc();
  void VariableProc();
  void NumberProc();
  void IdentProc();
  void SingleQuoteProc();
  void DoubleQuoteProc();
  void BlockCommentContinuation();
  void SingleQuoteContinuation();
  void DoubleQuoteContinuation();
  void ToLineBreak();

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* invalidSymbolAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  THighlighterAttributes* variableAttri_;
  const KeywordTable& keywords_;
  std::array<ScanProc, 256> dispatch_;
};

// The program's PHP instances differ only in the colour of strings: teal for PHP code, and
// on the HTML-to-script page purple, maroon and red for Perl, JSP and JavaScript output.
std::unique_ptr<TPHPHighlighter> NewPHPHighlighter(Color stringForeground);

}  // namespace tessaly
