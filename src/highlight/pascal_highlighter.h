// The Object Pascal highlighter of the Code Exporter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/legacy_highlighter.h"

namespace tessaly {

// The Delphi language level, which turns groups of keywords on.
enum TDelphiVersion { dvDelphi1, dvDelphi2, dvDelphi3, dvDelphi4, dvDelphi5, dvDelphi6 };

// Splits lines of Object Pascal source into tokens. Comments, asm blocks and the keyword
// clauses of "property" and "exports" carry over line ends in the range.
class TPasHighlighter final : public TLineScanner {
 public:
  enum TtkTokenKind {
    tkAsm,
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
  // Range 0 is never produced; a line started in it scans as rsNormal.
  enum TRangeState : std::uint32_t {
    rsParenComment = 1,
    rsParenCommentInAsm = 2,
    rsAsmBlock = 3,
    rsBraceComment = 4,
    rsBraceCommentInAsm = 5,
    rsPropertyClause = 6,
    rsExportsClause = 7,
    rsNormal = 8,
  };

  // The attributes in the order the constructor adds them.
  enum AttributeIndex {
    kAsm,
    kComment,
    kIdentifier,
    kKey,
    kNumber,
    kSpace,
    kString,
    kSymbol,
    kAttributeCount,
  };

  TPasHighlighter();

  THighlighterAttributes* AsmAttri() const { return attributes_[kAsm]; }
  THighlighterAttributes* CommentAttri() const { return attributes_[kComment]; }
  THighlighterAttributes* IdentifierAttri() const { return attributes_[kIdentifier]; }
  THighlighterAttributes* KeyAttri() const { return attributes_[kKey]; }
  THighlighterAttributes* NumberAttri() const { return attributes_[kNumber]; }
  THighlighterAttributes* SpaceAttri() const { return attributes_[kSpace]; }
  THighlighterAttributes* StringAttri() const { return attributes_[kString]; }
  THighlighterAttributes* SymbolAttri() const { return attributes_[kSymbol]; }

  // Below dvDelphi3 there are no packages: lowering the level turns PackageSource off, and
  // turning PackageSource on raises the level to dvDelphi3.
  TDelphiVersion DelphiVersion() const { return delphiVersion_; }
  void SetDelphiVersion(TDelphiVersion value);
  bool PackageSource() const { return packageSource_; }
  void SetPackageSource(bool value);
  bool D4syntax() const { return delphiVersion_ >= dvDelphi4; }

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  // Inside an asm block every token but comments, white space and the line end is reported
  // as tkAsm, except the "asm" keyword that opened the block.
  int TokenKind() const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  bool NextTokens(std::vector<LineToken>& tokens, std::size_t count) override;
  void ResetRange() override { range_ = rsNormal; }

 private:
  using ScanProc = void (TPasHighlighter::*)();

  void BuildDispatchTable();
  void EndOfLineProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void CharCodeProc();
  void HexNumberProc();
  void StringProc();
  void ParenProc();
  void ParenCommentBody();
  void FindParenCommentEnd();
  void BraceProc();
  void BraceCommentBody();
  void DotProc();
  void SlashProc();
  void NumberProc();
  void ColonOrGreaterProc();
  void SemicolonProc();
  void LessProc();
  void AtProc();
  void IdentifierProc();
  void UnknownProc();
  void SymbolProc();
  bool KeywordApplies(int keyword) const;
  void ApplyKeywordEffect(int keyword);

  std::array<THighlighterAttributes*, kAttributeCount> attributes_{};
  std::array<ScanProc, 256> dispatch_{};
  TDelphiVersion delphiVersion_ = dvDelphi6;
  bool packageSource_ = true;
  bool asmStart_ = false;
};

}  // namespace tessaly
