// The SQL lexer: the keywords of one of eight SQL dialects, comments, strings and block
// comments that run over line ends, and variables.
#pragma once

#include "highlight/keyword_table.h"
#include "highlight/table_lexer.h"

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
  // The Code Exporter's SQL: the words of every dialect above (Sybase's kinds first), and
  // the quoting of today's servers: PostgreSQL's $tag$ bodies and E'...' strings, and
  // MySQL's \' inside strings.
  kEveryDialect,
};

class SqlLexer final : public CodeLexer {
 public:
  // The kinds of its own, after those every programming language has.
  enum Kind {
    kDataType = kOwnKinds,
    kDefaultPackage,
    kException,
    kFunction,
    kPlSql,
    kSqlPlus,
    kVariable,
  };
  // The construct a line ends in, in the low byte. Inside the code of a $tag$ body (a
  // PostgreSQL function) the state adds kDollarBody and the tag's hash above it, so that
  // only the same tag closes the body.
  enum State : LexState {
    kNormal = 0,
    kBlockComment = 1,
    kSingleQuoted = 2,
    kEscapedQuoted = 3,  // E'...', where a backslash escapes the next character
  };
  static constexpr LexState kDollarBody = 0x100;

  explicit SqlLexer(SqlDialect dialect = SqlDialect::kEveryDialect);

  SqlDialect dialect() const { return dialect_; }
  const KeywordTable& keywords() const { return keywords_; }

 private:
  SqlDialect dialect_;
  KeywordTable keywords_;
};

}  // namespace tessaly
