// The Python highlighter of the Code Exporter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// Splits lines of Python source into tokens. It keeps no state from one line to the next:
// strings end at their line, and a backslash escapes nothing.
class TPythonHighlighter final : public TLineScanner {
 public:
  enum TtkTokenKind {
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

  // The attributes in the order the constructor adds them.
  enum AttributeIndex {
    kComment,
    kIdentifier,
    kKey,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kAttributeCount,
  };

  TPythonHighlighter();

  THighlighterAttributes* CommentAttri() const { return attributes_[kComment]; }
  THighlighterAttributes* IdentifierAttri() const { return attributes_[kIdentifier]; }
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
  bool NextTokens(std::vector<LineToken>& tokens, std::size_t count) override;
  // Python has no ranges: every line scans alike, whatever the caller stores.
  std::uint32_t GetRange() const override { return 0; }
  void SetRange(std::uint32_t) override {}

 private:
  using ScanProc = void (TPythonHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void CommentProc();
  void StringProc();
  void HexNumberProc();
  void NumberProc();
  void IdentifierProc();
  void DotProc();
  void LessProc();
  void GreaterProc();
  void UnknownProc();
  void SymbolProc();

  std::array<THighlighterAttributes*, kAttributeCount> attributes_{};
  std::array<ScanProc, 256> dispatch_{};
};

}  // namespace tessaly
