// The Perl highlighter: one line at a time with no range, case-sensitive reserved words, word
// operators, pragma names and predefined variables, and operators scanned whole.
#pragma once

#include <array>
#include <string_view>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// Named only through the reference in keywords_, so a forward declaration is enough here.
class KeywordTable;

// A Perl line scanner whose Next takes one token at the current position by calling a member scan
// procedure picked from a table indexed by byte. No state crosses a line end, so each line can be
// scanned without its predecessors.
class TPerlHighlighter : public TLineScanner {
 public:
  // The kinds a token can have; Take gives each token exactly one of them along with its length.
  enum Kind : int {
    tkComment,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkOperator,
    tkPragma,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable,
  };

  TPerlHighlighter();

  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* IdentifierAttri() const { return identifierAttri_; }
  THighlighterAttributes* InvalidAttri() const { return invalidAttri_; }
  THighlighterAttributes* KeyAttri() const { return keyAttri_; }
  THighlighterAttributes* NumberAttri() const { return numberAttri_; }
  THighlighterAttributes* OperatorAttri() const { return operatorAttri_; }
  THighlighterAttributes* PragmaAttri() const { return pragmaAttri_; }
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
  // Every line is scanned on its own: the range is always 0.
  std::uint32_t GetRange() const override { return 0; }
  // The range the caller passes is dropped, because no line's scan depends on the line before it.
  void SetRange(std::uint32_t) override {}

 private:
  using ScanProc = void (TPerlHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SymbolProc();
  void UnknownProc();
  void CommentProc();
  void WordProc();
  void NumberProc();
  void DoubleQuoteProc();
  void SingleQuoteProc();
  // Takes `length` characters as a token of the kind.
  void Take(std::size_t length, Kind kind);

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* invalidAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* operatorAttri_;
  THighlighterAttributes* pragmaAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  THighlighterAttributes* variableAttri_;
  // A reference, not a copy: the table it names must outlive this highlighter.
  const KeywordTable& keywords_;
  // Holds one scan procedure for each of the 256 byte values, so any unsigned byte indexes it
  // directly.
  std::array<ScanProc, 256> dispatch_;
};

}  // namespace tessaly
