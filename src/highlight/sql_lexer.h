// The SQL lexer: the keywords of one of eight SQL dialects, comments, strings and block
// comments that run over line ends, and variables.
#pragma once

#include "highlight/keyword_table.h"
#include "highlight/lexer.h"

namespace tessaly {

enum class SqlDialect {
  kStandard,
  kInterbase6,
  kMsSql7,
  kMySql,
  kOracle,
  kSybase,
  kIngres,
  kMsSql2000,
};

class SqlLexer final : public Lexer {
 public:
  enum Kind {
    kComment,
    kDataType,
    kDefaultPackage,
    kException,
    kFunction,
    kIdentifier,
    kKeyword,
    kNumber,
    kSpace,
    kPlSql,
    kSqlPlus,
    kString,
    kSymbol,
    kUnknown,
    kVariable,
  };
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kSingleQuoted = 2,
  };

  // The Code Exporter's SQL item scans Sybase, which lists all its words as reserved words.
  explicit SqlLexer(SqlDialect dialect = SqlDialect::kSybase);

  SqlDialect dialect() const { return dialect_; }

  LexState ScanLine(std::string_view line, LexState state, Encoding encoding,
                    TokenSink& sink) const override;
  std::span<const StyleSpec> Styles() const override;
  std::string_view KindName(int kind) const override;

 private:
  SqlDialect dialect_;
  KeywordTable keywords_;
};

}  // namespace tessaly
