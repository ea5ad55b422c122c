/*
 * Splits one SQL line at a time into tokens for highlighting. The constructor creates the
 * attributes, fills a 256-entry table that maps a token's first byte to a scan procedure, and
 * picks a dialect, which chooses the identifier tables and rebuilds the keyword hash list. Next
 * starts each token at run_; when range_ says the line began inside a block comment or a
 * single-quoted string, it continues that, and otherwise dispatches on the current byte. Words are
 * looked up by a hash of their identifier bytes, so the keyword list and every lookup must hash
 * with the same tables_.
 */
#include "highlight/sql_highlighter.h"

#include <memory>

#include "highlight/sql_word_lists.h"

namespace tessaly {
namespace {

constexpr std::array<std::string_view, 16> kKindNames = {
    "tkComment", "tkDatatype", "tkDefaultPackage", "tkException", "tkFunction", "tkIdentifier",
    "tkKey",     "tkNull",     "tkNumber",         "tkSpace",     "tkPLSQL",    "tkSQLPlus",
    "tkString",  "tkSymbol",   "tkUnknown",        "tkVariable",
};

THighlighterAttributes* AddNew(TCustomHighlighter& owner, const char* name, FontStyles style = 0) {
  auto attribute = std::make_unique<THighlighterAttributes>(name);
  attribute->SetStyle(style);
  return owner.AddAttribute(std::move(attribute));
}

// Set A: "#", "$", digits, letters and "_"; letters weigh their place in the alphabet plus
// one whatever their case, "_" weighs 1 and everything else 0.
constexpr TSQLHighlighter::IdentifierTables kTablesA = [] {
  TSQLHighlighter::IdentifierTables t{};
  for (int c = '0'; c <= '9'; ++c) t.isIdentifier[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) {
    t.isIdentifier[c] = t.isIdentifier[c + 32] = true;
    // c + 32 is the lower-case letter, so both cases share a weight: 'A' and 'a' both weigh 2, and
    // 'S' weighs 20.
    t.value[c] = t.value[c + 32] = static_cast<unsigned char>(c - 'A' + 2);
  }
  t.isIdentifier['_'] = t.isIdentifier['#'] = t.isIdentifier['$'] = true;
  t.value['_'] = 1;
  return t;
}();

// Set B, for the Microsoft dialects: set A with "@" as an identifier character.
constexpr TSQLHighlighter::IdentifierTables kTablesB = [] {
  // Starts as a copy of set A, so the two sets differ only in '@', which also gets a weight of its
  // own.
  TSQLHighlighter::IdentifierTables t = kTablesA;
  t.isIdentifier['@'] = true;
  t.value['@'] = 28;
  return t;
}();

bool UsesTablesB(TSQLDialect dialect) {
  return dialect == sqlMSSQL7 || dialect == sqlMSSQL2K;
}

bool IsKeywordKind(int kind) {
  switch (kind) {
    case TSQLHighlighter::tkDatatype:
    case TSQLHighlighter::tkDefaultPackage:
    case TSQLHighlighter::tkException:
    case TSQLHighlighter::tkFunction:
    case TSQLHighlighter::tkKey:
    case TSQLHighlighter::tkPLSQL:
      return true;
    default:
      return false;
  }
}

}  // namespace

TSQLHighlighter::TSQLHighlighter() : TLineScanner(tkNull), tables_(&kTablesA) {
  commentAttri_ = AddNew(*this, "Comment", kItalic);
  dataTypeAttri_ = AddNew(*this, "Data type", kBold);
  defaultPackageAttri_ = AddNew(*this, "Default packages", kBold);
  exceptionAttri_ = AddNew(*this, "Exception", kItalic);
  functionAttri_ = AddNew(*this, "Function", kBold);
  identifierAttri_ = AddNew(*this, "Identifier");
  keyAttri_ = AddNew(*this, "Reserved word", kBold);
  numberAttri_ = AddNew(*this, "Number");
  plsqlAttri_ = AddNew(*this, "Reserved word (PL/SQL)", kBold);
  spaceAttri_ = AddNew(*this, "Space");
  sqlPlusAttri_ = AddNew(*this, "SQL*Plus command", kBold);
  stringAttri_ = AddNew(*this, "String");
  symbolAttri_ = AddNew(*this, "Symbol");
  variableAttri_ = AddNew(*this, "Variable");
  CaptureAttributeDefaults();
  BuildDispatchTable();
  range_ = rsNormal;
  SetDefaultFilter("SQL Files (*.sql)|*.sql");
  SetSQLDialect(sqlSybase);
}

void TSQLHighlighter::BuildDispatchTable() {
  // Later assignments below override these defaults, so NUL, LF and CR get their own procedures
  // even though they fall in the blank range. Bytes 128 and above start unknown tokens.
  for (int c = 0; c < 256; ++c) {
    ScanProc proc = &TSQLHighlighter::UnknownProc;
    if (c >= 1 && c <= 32) proc = &TSQLHighlighter::SpaceProc;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
      proc = &TSQLHighlighter::IdentifierProc;
    }
    if (c >= '0' && c <= '9') proc = &TSQLHighlighter::NumberProc;
    dispatch_[c] = proc;
  }
  dispatch_[0] = &TSQLHighlighter::NullProc;
  dispatch_['\n'] = &TSQLHighlighter::LineFeedProc;
  dispatch_['\r'] = &TSQLHighlighter::CarriageReturnProc;
  for (const unsigned char c : std::string_view("(),.;?[]{}~")) {
    dispatch_[c] = &TSQLHighlighter::SingleSymbolProc;
  }
  for (const unsigned char c : std::string_view("!%*^")) {
    dispatch_[c] = &TSQLHighlighter::EqualsSuffixProc;
  }
  dispatch_['"'] = &TSQLHighlighter::DoubleQuoteProc;
  dispatch_['#'] = &TSQLHighlighter::HashProc;
  dispatch_['&'] = &TSQLHighlighter::AmpersandProc;
  dispatch_['\''] = &TSQLHighlighter::SingleQuoteProc;
  dispatch_['+'] = &TSQLHighlighter::PlusProc;
  dispatch_['-'] = &TSQLHighlighter::MinusProc;
  dispatch_['/'] = &TSQLHighlighter::SlashProc;
  dispatch_[':'] = &TSQLHighlighter::ColonProc;
  dispatch_['@'] = &TSQLHighlighter::AtProc;
  dispatch_['<'] = &TSQLHighlighter::LessProc;
  dispatch_['='] = &TSQLHighlighter::EqualProc;
  dispatch_['>'] = &TSQLHighlighter::GreaterProc;
  dispatch_['|'] = &TSQLHighlighter::BarProc;
}

void TSQLHighlighter::SetSQLDialect(TSQLDialect dialect) {
  // Setting the same dialect again is a no-op: no refill and no notification.
  if (dialect == dialect_) return;
  dialect_ = dialect;
  keywords_.Clear();
  // tables_ must change before FillKeywordList, because WordHash reads it. Otherwise the stored
  // hashes would not match later lookups.
  tables_ = UsesTablesB(dialect) ? &kTablesB : &kTablesA;
  FillKeywordList();
  NotifyAttributeChange();
}

void TSQLHighlighter::FillKeywordList() {
  for (const SqlWordList& list : SqlWordLists(dialect_)) {
    // Each dialect's word lists are hashed and added with their token kind, using the identifier
    // characters of the current dialect.
    EnumerateKeywords(list.kind, list.words, IdentifierChars(),
                      [this](std::string_view word, int kind) {
                        keywords_.Add(WordHash(word), std::string(word), kind);
                      });
  }
}

void TSQLHighlighter::Assign(const TCustomHighlighter& source) {
  TCustomHighlighter::Assign(source);
  if (const auto* sql = dynamic_cast<const TSQLHighlighter*>(&source)) {
    SetSQLDialect(sql->SQLDialect());
  }
}

// Indices without a default attribute give nullptr.
THighlighterAttributes* TSQLHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return commentAttri_;
    case kDefaultIdentifier:
      return identifierAttri_;
    case kDefaultKeyword:
      return keyAttri_;
    case kDefaultString:
      return stringAttri_;
    case kDefaultWhitespace:
      return spaceAttri_;
    case kDefaultSymbol:
      return symbolAttri_;
    default:
      return nullptr;
  }
}

CharSet TSQLHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const bool ascii =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // ASCII letters, digits and '_', plus bytes 192 and above except two.
    if (ascii || (c >= 192 && c != 215 && c != 247)) set.set(static_cast<std::size_t>(c));
  }
  if (UsesTablesB(dialect_)) set.set('@');
  if (dialect_ == sqlOracle) {
    set.set('#');
    set.set('$');
  }
  return set;
}

std::string TSQLHighlighter::LanguageName() const {
  return "SQL";
}

// Stops at the end of the text or at the first byte that the current tables do not mark as an
// identifier byte.
std::size_t TSQLHighlighter::IdentifierRunEnd(std::string_view text, std::size_t pos) const {
  while (pos < text.size() && tables_->isIdentifier[static_cast<unsigned char>(text[pos])]) ++pos;
  return pos;
}

int TSQLHighlighter::WordHash(std::string_view word) const {
  unsigned hash = 0;
  // Only the leading identifier run is hashed, and the mask keeps the hash within 0 to 255. For
  // "AS": 0*2+2 = 2, then 2*2+20 = 24.
  for (std::size_t i = 0, end = IdentifierRunEnd(word, 0); i < end; ++i) {
    hash = (hash * 2 + tables_->value[static_cast<unsigned char>(word[i])]) & 0xFF;
  }
  return static_cast<int>(hash);
}

int TSQLHighlighter::LookupKind(std::string_view word) const {
  const int length = static_cast<int>(word.size());
  // The walk ends at the first entry longer than the word, so it finds a keyword only if shorter
  // entries come first in each chain.
  for (const THashEntry* entry = keywords_.Get(WordHash(word));
       entry && entry->keywordLength <= length; entry = entry->next.get()) {
    if (entry->keywordLength != length) continue;
    bool same = true;
    // Keywords compare by their set A values, so letter case does not matter.
    for (int i = 0; same && i < length; ++i) {
      same = kTablesA.value[static_cast<unsigned char>(entry->keyword[i])] ==
             kTablesA.value[static_cast<unsigned char>(word[i])];
    }
    if (same) return entry->kind;
  }
  return tkIdentifier;
}

bool TSQLHighlighter::IsKeyword(std::string_view word) const {
  // Only the leading identifier run is looked up. "from(" is therefore checked as "from".
  return IsKeywordKind(LookupKind(word.substr(0, IdentifierRunEnd(word, 0))));
}

// Unknown tokens share the identifier look. tkNull and any other kind give nullptr.
THighlighterAttributes* TSQLHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
    case tkDatatype:
      return dataTypeAttri_;
    case tkDefaultPackage:
      return defaultPackageAttri_;
    case tkException:
      return exceptionAttri_;
    case tkFunction:
      return functionAttri_;
    case tkIdentifier:
    case tkUnknown:
      return identifierAttri_;
    case tkKey:
      return keyAttri_;
    case tkNumber:
      return numberAttri_;
    case tkSpace:
      return spaceAttri_;
    case tkPLSQL:
      return plsqlAttri_;
    case tkSQLPlus:
      return sqlPlusAttri_;
    case tkString:
      return stringAttri_;
    case tkSymbol:
      return symbolAttri_;
    case tkVariable:
      return variableAttri_;
    default:
      return nullptr;
  }
}

std::string_view TSQLHighlighter::TokenKindName(int kind) const {
  // Kinds outside the name array read as "?" rather than indexing past it.
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

void TSQLHighlighter::Next() {
  // Marks where the token that this call scans begins.
  tokenPos_ = run_;
  switch (range_) {
    case rsBlockComment:
      BlockCommentContinuation();
      break;
    case rsSingleQuoteString:
      SingleQuoteContinuation();
      break;
    default:
      Dispatch();
  }
}

void TSQLHighlighter::Symbol(std::size_t length) {
  tokenKind_ = tkSymbol;
  run_ += length;
}

void TSQLHighlighter::SymbolOrPair(std::string_view seconds) {
  const char next = static_cast<char>(CharAt(run_ + 1));
  // Takes two bytes when the next byte is one of `seconds`, otherwise one.
  Symbol(seconds.find(next) != seconds.npos ? 2 : 1);
}

void TSQLHighlighter::NullProc() {
  // Only the end of the line ends it; a NUL byte inside the line is an unknown character.
  if (AtEnd()) {
    tokenKind_ = tkNull;
    return;
  }
  UnknownProc();
}

void TSQLHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  // The first byte is always taken. CR and LF stop the run, so each line break becomes a token of
  // its own.
  do {
    ++run_;
  } while (Current() >= 1 && Current() <= 32 && Current() != '\n' && Current() != '\r');
}

void TSQLHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TSQLHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // A CR followed by LF is one token.
  if (Current() == '\n') ++run_;
}

void TSQLHighlighter::LessProc() {
  // "<<=" is three bytes, "<<" and "<=" are two, and a lone "<" is one.
  if (CharAt(run_ + 1) == '<') {
    Symbol(CharAt(run_ + 2) == '=' ? 3 : 2);
  } else {
    Symbol(CharAt(run_ + 1) == '=' ? 2 : 1);
  }
}

void TSQLHighlighter::MinusProc() {
  if (CharAt(run_ + 1) != '-') {
    Symbol(1);
    return;
  }
  // "--" comments out the rest of the line; a single '-' is a symbol.
  tokenKind_ = tkComment;
  while (!EndsLine(run_)) ++run_;
}

void TSQLHighlighter::SlashProc() {
  if (CharAt(run_ + 1) == '*') {
    tokenKind_ = tkComment;
    range_ = rsBlockComment;
    run_ += 2;
    ScanCommentBody();
    return;
  }
  Symbol(CharAt(run_ + 1) == '=' ? 2 : 1);
}

void TSQLHighlighter::ScanCommentBody() {
  while (!EndsLine(run_)) {
    if (line_[run_] == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    ++run_;
  }
}

void TSQLHighlighter::BlockCommentContinuation() {
  // At a line end the ordinary dispatch takes the break or the end, and range_ stays, so an empty
  // line keeps the comment open.
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkComment;
  ScanCommentBody();
}

void TSQLHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  ++run_;
  // Digits, '-' and a '.' not followed by another '.'. "2024-01-01" is one number, and "1..5"
  // gives "1" before the dots.
  while ((Current() >= '0' && Current() <= '9') || Current() == '-' ||
         (Current() == '.' && CharAt(run_ + 1) != '.')) {
    ++run_;
  }
}

void TSQLHighlighter::IdentifierProc() {
  // Letters and '_' start the word, but the run then takes every identifier byte of the current
  // tables, digits included.
  run_ = IdentifierRunEnd(line_, run_);
  tokenKind_ = LookupKind(TokenText());
  // A word whose kind in the list is tkComment turns the rest of the line into a comment.
  if (tokenKind_ == tkComment) {
    // Oracle's REM and its abbreviations comment out the rest of the line.
    while (!EndsLine(run_)) ++run_;
  }
}

void TSQLHighlighter::VariableRun() {
  tokenKind_ = tkVariable;
  // The leading byte is taken whatever it is, then the identifier run. "@total" is one variable
  // token.
  run_ = IdentifierRunEnd(line_, run_ + 1);
}

void TSQLHighlighter::AtProc() {
  switch (dialect_) {
    case sqlMySQL:
    case sqlOracle:
      Symbol(1);
      break;
    // In set B, '@' is an identifier byte, so IdentifierProc scans "@@version" whole. Under
    // sqlMSSQL2K, VariableRun covers the same text as a variable.
    case sqlMSSQL7:
      // "@@" names a system function, looked up like any word.
      if (CharAt(run_ + 1) == '@') {
        IdentifierProc();
      } else {
        VariableRun();
      }
      break;
    default:
      VariableRun();
  }
}

void TSQLHighlighter::ColonProc() {
  // A bind or host variable; a colon that names nothing (as in ":=") stays a symbol.
  const bool variables = dialect_ == sqlOracle || dialect_ == sqlIngres;
  // ":name" becomes a variable in Oracle and Ingres, while ":=" stays a one-byte symbol.
  if (variables && tables_->isIdentifier[CharAt(run_ + 1)]) {
    VariableRun();
  } else {
    Symbol(1);
  }
}

void TSQLHighlighter::HashProc() {
  // MySQL's '#' comments only at the very start of the line; elsewhere it is unknown.
  if (dialect_ == sqlMySQL && run_ == 0) {
    tokenKind_ = tkComment;
    while (!EndsLine(run_)) ++run_;
    return;
  }
  UnknownProc();
}

void TSQLHighlighter::DoubleQuoteProc() {
  tokenKind_ = tkString;
  ++run_;
  while (!EndsLine(run_)) {
    const char c = line_[run_];
    // A doubled quote, or a backslash before a quote, is content. In "a""b", the string runs to
    // the last quote. Without a closing quote the string ends with the line.
    if ((c == '\\' || c == '"') && CharAt(run_ + 1) == '"') {
      run_ += 2;
      continue;
    }
    ++run_;
    if (c == '"') return;
  }
}

void TSQLHighlighter::SingleQuoteProc() {
  tokenKind_ = tkString;
  // As with block comments, range_ is set first so an unclosed string carries into the next line.
  range_ = rsSingleQuoteString;
  ++run_;
  ScanSingleQuoteBody();
}

void TSQLHighlighter::SingleQuoteContinuation() {
  // An empty line keeps the string open, and so does a CR or LF inside a line, which is
  // white space like anywhere else.
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkString;
  ScanSingleQuoteBody();
}

void TSQLHighlighter::ScanSingleQuoteBody() {
  while (!EndsLine(run_)) {
    const char c = line_[run_];
    // A doubled quote is not special here. In 'it''s' the first string closes after "it", and the
    // second quote opens a new string token right away.
    if (c == '\'') {
      ++run_;
      range_ = rsNormal;
      return;
    }
    // MySQL escapes with a backslash; the escaped character, a quote included, is content.
    if (c == '\\' && dialect_ == sqlMySQL && !EndsLine(run_ + 1)) {
      ++run_;
      SkipChar();
      continue;
    }
    ++run_;
  }
}

void TSQLHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  // An unknown token covers the single character at run_.
  SkipChar();
}

}  // namespace tessaly
