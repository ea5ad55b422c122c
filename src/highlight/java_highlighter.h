// The Java highlighter of the Code Exporter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// Splits lines of Java source into tokens; block and documentation comments run over line
// ends, everything else is scanned within its line. Keywords are case-sensitive.
class TJavaHighlighter : public TLineScanner {
 public:
  enum TtkTokenKind {
    tkComment,
    tkDocument,
    tkIdentifier,
    tkInvalid,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkString,
    tkSymbol,
    tkUnknown,
  };
  // Range 0 is never produced; a line started in it scans as rsNormal.
  enum TRangeState : std::uint32_t { rsBlockComment = 1, rsDocComment = 2, rsNormal = 3 };

  // The attributes in the order the constructor adds them.
  enum AttributeIndex {
    kComment,
    kDocument,
    kIdentifier,
    kInvalid,
    kKey,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kAttributeCount,
  };

  TJavaHighlighter();

  THighlighterAttributes* CommentAttri() const { return attributes_[kComment]; }
  THighlighterAttributes* DocumentAttri() const { return attributes_[kDocument]; }
  THighlighterAttributes* IdentifierAttri() const { return attributes_[kIdentifier]; }
  THighlighterAttributes* InvalidAttri() const { return attributes_[kInvalid]; }
  THighlighterAttributes* KeyAttri() const { return attributes_[kKey]; }
  THighlighterAttributes* NumberAttri() const { return attributes_[kNumber]; }
  THighlighterAttributes* SpaceAttri() const { return attributes_[kSpace]; }
  THighlighterAttributes* StringAttri() const { return attributes_[kString]; }
  THighlighterAttributes* SymbolAttri() const { return attributes_[kSymbol]; }

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  void ResetRange() override { range_ = rsNormal; }

 private:
  using ScanProc = void (TJavaHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SymbolProc();
  void InvalidProc();
  void UnknownProc();
  void SlashProc();
  void CommentBody();
  void CommentContinuation();
  void StringProc();
  void CharLiteralProc();
  void QuotedBody(unsigned char quote);
  void NumberProc();
  void IdentifierProc();

  std::array<THighlighterAttributes*, kAttributeCount> attributes_{};
  std::array<ScanProc, 256> dispatch_{};
};

}  // namespace tessaly
