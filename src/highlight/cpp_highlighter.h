// The C and C++ highlighter: keywords, preprocessor lines that may continue over line ends,
// block comments, and strings continued by a trailing backslash.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/highlighter.h"

namespace tessaly {

// Splits lines of C and C++ source into tokens for the "C / C++" language.
class TCppHighlighter final : public TLineScanner {
 public:
  // The order is also the index into kKindNames in cpp_highlighter.cpp, so the two must change
  // together. tkNull marks the end of a line.
  enum Kind {
    tkAsm,  // kept for its attribute; asm code scans as ordinary code
    tkComment,
    tkDirective,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
  };
  enum Range : std::uint32_t {
    rsNormal = 0,
    rsBlockComment = 1,
    rsDirectiveContinued = 6,
    rsDirectiveComment = 7,
    rsStringContinued = 10,
  };

  TCppHighlighter();

  // The constructor makes each attribute and hands it to AddAttribute; these getters only return
  // the pointers stored then.
  THighlighterAttributes* AsmAttri() const { return asmAttri_; }
  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* DirecAttri() const { return direcAttri_; }
  THighlighterAttributes* IdentifierAttri() const { return identifierAttri_; }
  THighlighterAttributes* InvalidAttri() const { return invalidAttri_; }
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
  bool NextTokens(std::vector<LineToken>& tokens, std::size_t count) override;
  // Returns to normal code, dropping any comment, directive or string left open.
  void ResetRange() override { range_ = rsNormal; }

 private:
  using ScanProc = void (TCppHighlighter::*)();

  void BuildDispatchTable();
  // Current() must yield a byte value below 256, because it indexes dispatch_ directly.
  void Dispatch() { (this->*dispatch_[Current()])(); }
  void Symbol(std::size_t length);
  // Takes `first` followed by one of `seconds`, or `first` alone.
  void SymbolOrPair(std::string_view seconds);

  void NullProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SingleSymbolProc() { Symbol(1); }
  // A '=' after the first byte gives a two-byte symbol such as "!=" or "=="; anything else gives
  // one byte.
  void EqualsSuffixProc() { SymbolOrPair("="); }  // ! % * ^ =
  void AmpersandProc() { SymbolOrPair("&="); }
  void PlusProc() { SymbolOrPair("+="); }
  void MinusProc() { SymbolOrPair("-=>"); }
  void ColonProc() { SymbolOrPair(":"); }
  void BarProc() { SymbolOrPair("=|"); }
  void DotProc();
  void LessProc();
  void GreaterProc();
  void SlashProc();
  void NumberProc();
  void IdentifierProc();
  void CharLiteralProc();
  void StringProc();
  void DirectiveProc();
  void UnknownProc();

  void ScanCommentBody();
  void ScanStringBody();
  void BlockCommentContinuation();
  void StringContinuation();

  THighlighterAttributes* asmAttri_;
  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* direcAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* invalidAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  // BuildDispatchTable fills this once in the constructor and sets every entry, with byte 0 going
  // to NullProc.
  std::array<ScanProc, 256> dispatch_;
};

}  // namespace tessaly
