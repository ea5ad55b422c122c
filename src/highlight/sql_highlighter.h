// The SQL highlighter: keywords of eight SQL dialects kept in a keyword hash list, comments,
// strings that may run over line ends, and variables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "highlight/hash_entry_list.h"
#include "highlight/legacy_highlighter.h"

namespace tessaly {

enum TSQLDialect {
  sqlStandard,
  sqlInterbase6,
  sqlMSSQL7,
  sqlMySQL,
  sqlOracle,
  sqlSybase,
  sqlIngres,
  sqlMSSQL2K,
};

// Splits lines of SQL into tokens for the "SQL" language, in one of eight dialects.
class TSQLHighlighter : public TLineScanner {
 public:
  enum Kind {
    tkComment,
    tkDatatype,
    tkDefaultPackage,
    tkException,
    tkFunction,
    tkIdentifier,
    tkKey,
    tkNull,
    tkNumber,
    tkSpace,
    tkPLSQL,
    tkSQLPlus,
    tkString,
    tkSymbol,
    tkUnknown,
    tkVariable,
  };
  enum Range : std::uint32_t {
    rsNormal = 0,
    rsBlockComment = 1,
    rsSingleQuoteString = 2,
  };

  // Starts in the Sybase dialect.
  TSQLHighlighter();

  THighlighterAttributes* CommentAttri() const { return commentAttri_; }
  THighlighterAttributes* DataTypeAttri() const { return dataTypeAttri_; }
  THighlighterAttributes* DefaultPackageAttri() const { return defaultPackageAttri_; }
  THighlighterAttributes* ExceptionAttri() const { return exceptionAttri_; }
  THighlighterAttributes* FunctionAttri() const { return functionAttri_; }
  THighlighterAttributes* IdentifierAttri() const { return identifierAttri_; }
  THighlighterAttributes* KeyAttri() const { return keyAttri_; }
  THighlighterAttributes* NumberAttri() const { return numberAttri_; }
  THighlighterAttributes* PLSQLAttri() const { return plsqlAttri_; }
  THighlighterAttributes* SpaceAttri() const { return spaceAttri_; }
  THighlighterAttributes* SQLPlusAttri() const { return sqlPlusAttri_; }
  THighlighterAttributes* StringAttri() const { return stringAttri_; }
  THighlighterAttributes* SymbolAttri() const { return symbolAttri_; }
  THighlighterAttributes* VariableAttri() const { return variableAttri_; }

  TSQLDialect SQLDialect() const { return dialect_; }
  // Refills the keyword list for the dialect and notifies the attribute-change listeners;
  // setting the current dialect again does nothing.
  void SetSQLDialect(TSQLDialect dialect);

  // Copies the attributes and, from another SQL highlighter, its dialect.
  void Assign(const TCustomHighlighter& source) override;

  THighlighterAttributes* DefaultAttribute(int index) const override;
  CharSet IdentifierChars() const override;
  std::string LanguageName() const override;
  // True when the word's leading identifier run is a keyword of any kind but a comment or a
  // SQL*Plus command.
  bool IsKeyword(std::string_view word) const override;
  THighlighterAttributes* TokenAttribute() const override;
  std::string_view TokenKindName(int kind) const override;
  void Next() override;
  void ResetRange() override { range_ = rsNormal; }

  // One dialect's identifier characters and the value of each character in the word hash.
  struct IdentifierTables {
    std::array<bool, 256> isIdentifier;
    std::array<unsigned char, 256> value;
  };

 private:
  using ScanProc = void (TSQLHighlighter::*)();

  void BuildDispatchTable();
  void FillKeywordList();
  void Dispatch() { (this->*dispatch_[Current()])(); }
  std::size_t IdentifierRunEnd(std::string_view text, std::size_t pos) const;
  int WordHash(std::string_view word) const;
  int LookupKind(std::string_view word) const;
  void Symbol(std::size_t length);
  // Takes the character followed by one of `seconds`, or the character alone.
  void SymbolOrPair(std::string_view seconds);

  void NullProc();
  void SpaceProc();
  void LineFeedProc();
  void CarriageReturnProc();
  void SingleSymbolProc() { Symbol(1); }
  void EqualsSuffixProc() { SymbolOrPair("="); }  // ! % * ^
  void AmpersandProc() { SymbolOrPair("&="); }
  void PlusProc() { SymbolOrPair("+="); }
  void EqualProc() { SymbolOrPair("=>"); }
  void GreaterProc() { SymbolOrPair("=>"); }
  void BarProc() { SymbolOrPair("|="); }
  void LessProc();
  void MinusProc();
  void SlashProc();
  void NumberProc();
  void IdentifierProc();
  void ColonProc();
  void AtProc();
  void HashProc();
  void DoubleQuoteProc();
  void SingleQuoteProc();
  void UnknownProc();

  void ScanCommentBody();
  void BlockCommentContinuation();
  void ScanSingleQuoteBody();
  void SingleQuoteContinuation();
  void VariableRun();

  THighlighterAttributes* commentAttri_;
  THighlighterAttributes* dataTypeAttri_;
  THighlighterAttributes* defaultPackageAttri_;
  THighlighterAttributes* exceptionAttri_;
  THighlighterAttributes* functionAttri_;
  THighlighterAttributes* identifierAttri_;
  THighlighterAttributes* keyAttri_;
  THighlighterAttributes* numberAttri_;
  THighlighterAttributes* plsqlAttri_;
  THighlighterAttributes* spaceAttri_;
  THighlighterAttributes* sqlPlusAttri_;
  THighlighterAttributes* stringAttri_;
  THighlighterAttributes* symbolAttri_;
  THighlighterAttributes* variableAttri_;
  TSQLDialect dialect_ = sqlStandard;
  const IdentifierTables* tables_;
  THashEntryList keywords_;
  std::array<ScanProc, 256> dispatch_;
};

}  // namespace tessaly
