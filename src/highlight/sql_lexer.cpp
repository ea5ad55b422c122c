#include "highlight/sql_lexer.h"

#include <array>
#include <set>
#include <string>
#include <vector>

#include "highlight/sql_word_lists.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sComment,
  sDataType,
  sDefaultPackage,
  sException,
  sFunction,
  sIdentifier,
  sNumber,
  sReserved,
  sPlSql,
  sSpace,
  sSqlPlus,
  sString,
  sSymbol,
  sVariable
};

constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Data type", kNoColor, kNoColor, kBold},
    {"Default packages", kNoColor, kNoColor, kBold},
    {"Exception", kNoColor, kNoColor, kItalic},
    {"Function", kNoColor, kNoColor, kBold},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Reserved word (PL/SQL)", kNoColor, kNoColor, kBold},
    {"Space"},
    {"SQL*Plus command", kNoColor, kNoColor, kBold},
    {"String"},
    {"Symbol"},
    {"Variable"},
};

// A character that starts no token is shown like an identifier.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sIdentifier},
    {{"tkDatatype", sDataType},
     {"tkDefaultPackage", sDefaultPackage},
     {"tkException", sException},
     {"tkFunction", sFunction},
     {"tkPLSQL", sPlSql},
     {"tkSQLPlus", sSqlPlus},
     {"tkVariable", sVariable}});

// Character classes -----------------------------------------------------------------------

// The characters of a name: "#" and "$" in every dialect, "@" too in the Microsoft ones.
constexpr ByteClass kNameChars{
    [](unsigned char c) { return kAsciiWordChars(c) || c == '#' || c == '$'; }};
constexpr ByteClass kMicrosoftNameChars{[](unsigned char c) { return kNameChars(c) || c == '@'; }};

// The characters of a $tag$, which does not start with a digit.
constexpr ByteClass kTagChars{[](unsigned char c) { return kAsciiWordChars(c) || c >= 128; }};

// The characters that make up the words of a dialect's lists; the others separate them.
constexpr ByteClass kListWordChars{
    [](unsigned char c) { return kAsciiWordChars(c) || (c >= 192 && c != 215 && c != 247); }};
constexpr ByteClass kMicrosoftListWordChars{
    [](unsigned char c) { return kListWordChars(c) || c == '@'; }};
constexpr ByteClass kOracleListWordChars{
    [](unsigned char c) { return kListWordChars(c) || c == '#' || c == '$'; }};

bool IsMicrosoft(SqlDialect dialect) {
  return dialect == SqlDialect::kMsSql7 || dialect == SqlDialect::kMsSql2000;
}

// Keywords --------------------------------------------------------------------------------

// Each word of a comma-separated list.
template <class Take>
void ForEachWord(std::string_view words, const ByteClass& wordChars, Take take) {
  std::size_t pos = 0;
  while (pos < words.size()) {
    if (!wordChars(static_cast<unsigned char>(words[pos]))) {
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    while (pos < words.size() && wordChars(static_cast<unsigned char>(words[pos]))) ++pos;
    take(words.substr(start, pos - start));
  }
}

// Calls `take` with every word of the dialect's lists and its kind.
template <class Take>
void ForEachListWord(SqlDialect dialect, Take take) {
  const ByteClass& wordChars = IsMicrosoft(dialect)             ? kMicrosoftListWordChars
                               : dialect == SqlDialect::kOracle ? kOracleListWordChars
                                                                : kListWordChars;
  for (const SqlWordList& list : SqlWordLists(dialect)) {
    ForEachWord(list.words, wordChars, [&](std::string_view word) { take(word, list.kind); });
  }
}

// Sybase's words, then those of the other dialects that Sybase lacks, each with the kind its
// first list gives it. Left out: the other dialects' functions, whose names (user_id, uid,
// file_id) are as often column names, and Ingres' one-letter type "c"; Oracle's REM words and
// SQL*Plus commands, which belong to its client; and the "@@" names of the Microsoft dialects,
// whose "@" is part of a name.
std::vector<KeywordTable::Entry> EveryDialectsWords() {
  constexpr SqlDialect kOrder[] = {
      SqlDialect::kSybase, SqlDialect::kStandard, SqlDialect::kMsSql2000,  SqlDialect::kMsSql7,
      SqlDialect::kMySql,  SqlDialect::kOracle,   SqlDialect::kInterbase6, SqlDialect::kIngres,
  };
  std::vector<KeywordTable::Entry> entries;
  std::set<std::string> seen;
  const auto AddUnseen = [&](std::string_view word, int kind) {
    std::string folded(word);
    for (char& c : folded) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (seen.insert(folded).second) entries.push_back({word, kind});
  };
  for (const SqlDialect dialect : kOrder) {
    ForEachListWord(dialect, [&](std::string_view word, int kind) {
      const bool other = dialect != SqlDialect::kSybase;
      if (kind == SqlLexer::kComment || kind == SqlLexer::kSqlPlus || word.front() == '@' ||
          (other && (kind == SqlLexer::kFunction || word.size() == 1))) {
        return;
      }
      AddUnseen(word, kind);
    });
  }
  for (const SqlWordList& list : PostgreSqlWordLists()) {
    ForEachWord(list.words, kListWordChars,
                [&](std::string_view word) { AddUnseen(word, list.kind); });
  }
  return entries;
}

// Every word of the dialect's lists with its kind; letters match without regard to case.
KeywordTable DialectKeywords(SqlDialect dialect) {
  if (dialect == SqlDialect::kEveryDialect) {
    return KeywordTable(EveryDialectsWords(), KeywordTable::Case::Insensitive);
  }
  std::vector<KeywordTable::Entry> entries;
  ForEachListWord(dialect, [&](std::string_view word, int kind) {
    entries.push_back({word, kind});
  });
  return KeywordTable(entries, KeywordTable::Case::Insensitive);
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSingle,
  kEqualsPair,
  kAmpersand,
  kPlus,
  kEquals,
  kGreater,
  kBar,
  kLess,
  kMinus,
  kSlash,
  kNumber,
  kName,
  kColon,
  kAt,
  kHash,
  kDoubleQuote,
  kSingleQuote,
  kDollar,
  kUnknown,
};

constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{kControlsAndSpace, Start::kBlank},
                                     {kAsciiWordChars, Start::kName},
                                     {kAsciiDigits, Start::kNumber},
                                     {OneOf("(),.;?[]{}~"), Start::kSingle},
                                     {OneOf("!%*^"), Start::kEqualsPair},
                                     {OneOf("\""), Start::kDoubleQuote},
                                     {OneOf("#"), Start::kHash},
                                     {OneOf("&"), Start::kAmpersand},
                                     {OneOf("'"), Start::kSingleQuote},
                                     {OneOf("+"), Start::kPlus},
                                     {OneOf("-"), Start::kMinus},
                                     {OneOf("/"), Start::kSlash},
                                     {OneOf(":"), Start::kColon},
                                     {OneOf("$"), Start::kDollar},
                                     {OneOf("@"), Start::kAt},
                                     {OneOf("<"), Start::kLess},
                                     {OneOf("="), Start::kEquals},
                                     {OneOf(">"), Start::kGreater},
                                     {OneOf("|"), Start::kBar}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class SqlScan : public ScanRules<SqlLexer> {
 public:
  // The scan reads the dialect and the keywords of its lexer.
  SqlScan(LineScan& line, LexState state, const TableLexer& lexer)
      : SqlScan(line, state, static_cast<const SqlLexer&>(lexer)) {}
  SqlScan(LineScan& line, LexState state, const SqlLexer& lexer)
      : ScanRules(line),
        state_(state & 0xFF),
        dollarTag_(state & SqlLexer::kDollarBody ? state & ~LexState{0xFF} : 0),
        dialect_(lexer.dialect()),
        nameChars_(IsMicrosoft(dialect_) ? kMicrosoftNameChars : kNameChars),
        keywords_(lexer.keywords()) {}

  LexState state() const { return state_ | dollarTag_; }

  int NextToken() {
    switch (state_) {
      case SqlLexer::kBlockComment:
        // An empty line keeps the comment open, and so does a CR or LF inside a line, which
        // is white space like anywhere else.
        if (s_.EndsLine(s_.pos())) return Dispatch();
        CommentBody();
        return SqlLexer::kComment;
      case SqlLexer::kSingleQuoted:
      case SqlLexer::kEscapedQuoted:
        if (s_.EndsLine(s_.pos())) return Dispatch();
        return SingleQuotedBody();
      default:
        state_ = SqlLexer::kNormal;
        return Dispatch();
    }
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kSingle:
        // A fraction without its leading zero, as in .5
        if (s_.At(p) == '.' && kAsciiDigits(s_.At(p + 1))) return Number();
        return Symbol(1);
      case Start::kEqualsPair:  // ! % * ^
        return SymbolOrPair("=");
      case Start::kAmpersand:
        return SymbolOrPair("&=");
      case Start::kPlus:
        return SymbolOrPair("+=");
      case Start::kEquals:
      case Start::kGreater:
        return SymbolOrPair("=>");
      case Start::kBar:
        return SymbolOrPair("|=");
      case Start::kLess:
        if (s_.At(p + 1) == '<') return Symbol(s_.At(p + 2) == '=' ? 3 : 2);
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kMinus:
        if (s_.At(p + 1) != '-') return Symbol(1);
        return RestOfLineComment();
      case Start::kSlash:
        if (s_.At(p + 1) == '*') {
          state_ = SqlLexer::kBlockComment;
          s_.Advance(2);
          CommentBody();
          return SqlLexer::kComment;
        }
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kNumber:
        return Number();
      case Start::kName:
        return Name();
      case Start::kColon:
        return Colon();
      case Start::kAt:
        return At();
      case Start::kHash:
        // MySQL comments out a line with "#" in its first column.
        if (dialect_ == SqlDialect::kMySql && p == 0) return RestOfLineComment();
        return Unknown();
      case Start::kDoubleQuote:
        return DoubleQuoted();
      case Start::kSingleQuote:
        state_ = IsEscapePrefix(p) ? SqlLexer::kEscapedQuoted : SqlLexer::kSingleQuoted;
        s_.Advance(1);
        return SingleQuotedBody();
      case Start::kDollar:
        if (dialect_ == SqlDialect::kEveryDialect) return DollarTagOrParameter();
        return Unknown();
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

  int RestOfLineComment() {
    s_.SetPos(s_.FindLineBreak(s_.pos()));
    return SqlLexer::kComment;
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = SqlLexer::kNormal;
        break;
      }
      ++p;
    }
    s_.SetPos(p);
  }

  // 42, 1.5, .5, 1.5e-3, 0x1F: digits, a fraction, an exponent with its sign, or hex.
  int Number() {
    std::size_t p = s_.pos();
    if (s_.At(p) == '0' && (s_.At(p + 1) | 0x20) == 'x' && kAsciiHexDigits(s_.At(p + 2))) {
      s_.SetPos(s_.SkipRun(kAsciiHexDigits, p + 2));
      return SqlLexer::kNumber;
    }
    p = s_.SkipRun(kAsciiDigits, p);
    if (s_.At(p) == '.' && s_.At(p + 1) != '.') p = s_.SkipRun(kAsciiDigits, p + 1);
    if ((s_.At(p) | 0x20) == 'e') {
      const std::size_t sign = s_.At(p + 1) == '+' || s_.At(p + 1) == '-' ? 1 : 0;
      if (kAsciiDigits(s_.At(p + 1 + sign))) p = s_.SkipRun(kAsciiDigits, p + 1 + sign);
    }
    s_.SetPos(p);
    return SqlLexer::kNumber;
  }

  // A name, looked up in the dialect's lists. Oracle's REM and its abbreviations comment out
  // the rest of the line.
  int Name() {
    std::size_t end = s_.SkipRun(nameChars_, s_.pos());
    // A name cannot run over the tag that closes the body it stands in, as in END$$.
    if (dollarTag_ != 0) {
      for (std::size_t p = s_.pos() + 1; p < end; ++p) {
        if (s_.At(p) == '$' && ClosesDollarBody(p)) {
          end = p;
          break;
        }
      }
    }
    s_.SetPos(end);
    const int kind = keywords_.Find(s_.TokenText(), SqlLexer::kIdentifier);
    if (kind == SqlLexer::kComment) s_.SetPos(s_.FindLineBreak(s_.pos()));
    return kind;
  }

  int Variable() {
    s_.SetPos(s_.SkipRun(nameChars_, s_.pos() + 1));
    return SqlLexer::kVariable;
  }

  int At() {
    switch (dialect_) {
      case SqlDialect::kMySql:
      case SqlDialect::kOracle:
        return Symbol(1);
      case SqlDialect::kMsSql7:
        // "@@" names a system function, looked up like any word.
        return s_.At(s_.pos() + 1) == '@' ? Name() : Variable();
      default:
        return Variable();
    }
  }

  // A bind or host variable; a colon that names nothing (as in ":=") stays a symbol.
  int Colon() {
    const bool variables = dialect_ == SqlDialect::kOracle || dialect_ == SqlDialect::kIngres;
    if (variables && nameChars_(s_.At(s_.pos() + 1))) return Variable();
    return Symbol(1);
  }

  // A double-quoted name or string on one line; "" and \" inside it do not close it.
  int DoubleQuoted() {
    std::size_t p = s_.pos() + 1;
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if ((c == '\\' || c == '"') && s_.At(p + 1) == '"') {
        p += 2;
        continue;
      }
      ++p;
      if (c == '"') break;
    }
    s_.SetPos(p);
    return SqlLexer::kString;
  }

  // A string from where it starts or resumes, up to its closing quote or the line's end.
  // Inside a $tag$ body a tag ends it too: the quote may be text of a nested $$...$$ string,
  // as in $$it's$$, and must not run past the body's end.
  int SingleQuotedBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if (c == '\'') {
        ++p;
        state_ = SqlLexer::kNormal;
        break;
      }
      if (c == '$' && dollarTag_ != 0 && DollarTagLength(p) != 0) {
        state_ = SqlLexer::kNormal;
        break;
      }
      // An escaped character, a quote included, is content; its bytes after the first, if
      // any, are never a quote or a line break.
      p += c == '\\' && !s_.EndsLine(p + 1) && EscapesNext(p) ? 2 : 1;
    }
    s_.SetPos(p);
    return SqlLexer::kString;
  }

  // Whether the backslash at `p` escapes the next character: always in MySQL and in E'...'
  // strings. In the Code Exporter's SQL a backslash before a quote escapes it when the quote
  // cannot end the string (text goes on after it), which reads MySQL's 'can\'t' and the
  // standard 'C:\' alike.
  bool EscapesNext(std::size_t p) const {
    if (dialect_ == SqlDialect::kMySql || state_ == SqlLexer::kEscapedQuoted) return true;
    if (dialect_ != SqlDialect::kEveryDialect || s_.At(p + 1) != '\'') return false;
    const unsigned char after = s_.At(p + 2);
    return !s_.EndsLine(p + 2) && !kBlankRun(after) &&
           std::string_view(",);").find(static_cast<char>(after)) == std::string_view::npos;
  }

  // An E or e standing alone right before the quote makes an E'...' string.
  bool IsEscapePrefix(std::size_t quote) const {
    if (dialect_ != SqlDialect::kEveryDialect || quote == 0) return false;
    return (s_.At(quote - 1) | 0x20) == 'e' && (quote == 1 || !nameChars_(s_.At(quote - 2)));
  }

  // The length of the $tag$ or $$ at `p`, or 0.
  std::size_t DollarTagLength(std::size_t p) const {
    std::size_t end = p + 1;
    if (!kAsciiDigits(s_.At(end))) end = s_.SkipRun(kTagChars, end);
    return s_.At(end) == '$' && !s_.AtEnd(end) ? end + 1 - p : 0;
  }

  // The tag's hash as it stands in the state; never 0.
  LexState DollarTagState(std::size_t p, std::size_t length) const {
    LexState hash = 2166136261u;
    for (std::size_t i = p; i < p + length; ++i) hash = (hash ^ s_.At(i)) * 16777619u;
    return SqlLexer::kDollarBody | (hash << 9);
  }

  bool ClosesDollarBody(std::size_t p) const {
    const std::size_t length = DollarTagLength(p);
    return length != 0 && DollarTagState(p, length) == dollarTag_;
  }

  // $tag$ and $$ open a body of code (a PostgreSQL function) that the same tag closes;
  // another tag inside it is a string delimiter of its own. $1 is a parameter.
  int DollarTagOrParameter() {
    const std::size_t p = s_.pos();
    const std::size_t length = DollarTagLength(p);
    if (length == 0) {
      if (!kAsciiDigits(s_.At(p + 1))) return Unknown();
      s_.SetPos(s_.SkipRun(kAsciiDigits, p + 1));
      return SqlLexer::kVariable;
    }
    const LexState tag = DollarTagState(p, length);
    if (dollarTag_ == 0) {
      dollarTag_ = tag;
    } else if (tag == dollarTag_) {
      dollarTag_ = 0;
    }
    s_.Advance(length);
    return SqlLexer::kString;
  }

  LexState state_;      // the construct the scan is in
  LexState dollarTag_;  // kDollarBody and the tag's hash inside a $tag$ body, else 0
  SqlDialect dialect_;
  const ByteClass& nameChars_;
  const KeywordTable& keywords_;
};

}  // namespace

SqlLexer::SqlLexer(SqlDialect dialect)
    : CodeLexer(kStyles, kKinds, ScanWith<SqlScan>),
      dialect_(dialect),
      keywords_(DialectKeywords(dialect)) {}

}  // namespace tessaly
