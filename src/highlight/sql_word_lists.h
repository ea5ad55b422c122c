// The keyword lists of the SQL dialects, each word with the token kind it gives.
#pragma once

#include <span>
#include <string_view>

#include "highlight/sql_lexer.h"

namespace tessaly {

// One comma-separated list of words of one kind.
struct SqlWordList {
  int kind;
  std::string_view words;
};

// The lists of a dialect in the order they fill the keyword table (none for kEveryDialect,
// which gathers those of the others). Within a dialect no word
// appears twice, whatever its letter case.
std::span<const SqlWordList> SqlWordLists(SqlDialect dialect);

// PostgreSQL's words that none of the dialects has, which kEveryDialect adds after theirs.
std::span<const SqlWordList> PostgreSqlWordLists();

}  // namespace tessaly
