/*
 * Splits one line of Visual Basic into tokens and carries no state between lines. Next records
 * where the token starts and calls the routine that a 256-entry table assigns to the current byte.
 * Each routine moves run_ past the token and sets tokenKind_, which TokenAttribute maps to one of
 * the seven attributes the constructor creates. Words are looked up in one case-insensitive table
 * that every instance shares.
 */
#include "highlight/vb_highlighter.h"

#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// TokenKindName indexes this array by Kind, so its order must follow the enum's order.
constexpr std::string_view kKindNames[] = {
    "tkComment", "tkIdentifier", "tkKey",    "tkNull",    "tkNumber",
    "tkSpace",   "tkString",     "tkSymbol", "tkUnknown",
};

// Letters match without regard to case.
constexpr std::string_view kKeywords[] = {
    "abs",      "and",        "appactivate", "array",        "as",       "asc",
    "atn",      "attribute",  "base",        "beep",         "begin",    "boolean",
    "byte",     "call",       "case",        "cbool",        "cbyte",    "ccur",
    "cdate",    "cdbl",       "chdir",       "chdrive",      "chr",      "cint",
    "circle",   "class",      "clear",       "clng",         "close",    "command",
    "compare",  "const",      "cos",         "createobject", "csng",     "cstr",
    "curdir",   "currency",   "cvar",        "cverr",        "date",     "dateadd",
    "datediff", "datepart",   "dateserial",  "datevalue",    "ddb",      "deftype",
    "dim",      "dir",        "do",          "doevents",     "double",   "each",
    "else",     "elseif",     "empty",       "end",          "environ",  "eof",
    "eqv",      "erase",      "err",         "error",        "exit",     "exp",
    "explicit", "fileattr",   "filecopy",    "filedatetime", "filelen",  "fix",
    "for",      "form",       "format",      "freefile",     "function", "fv",
    "get",      "getattr",    "getobject",   "gosub",        "goto",     "hex",
    "hour",     "if",         "iif",         "imp",          "input",    "instr",
    "int",      "integer",    "ipmt",        "irr",          "is",       "isarray",
    "isdate",   "isempty",    "iserror",     "ismissing",    "isnull",   "isnumeric",
    "isobject", "kill",       "lbound",      "lcase",        "left",     "len",
    "let",      "line",       "loc",         "lock",         "lof",      "log",
    "long",     "loop",       "lset",        "ltrim",        "me",       "mid",
    "minute",   "mirr",       "mkdir",       "mod",          "module",   "month",
    "msgbox",   "name",       "new",         "next",         "not",      "nothing",
    "now",      "nper",       "npv",         "object",       "oct",      "on",
    "open",     "option",     "or",          "pmt",          "ppmt",     "print",
    "private",  "property",   "pset",        "public",       "put",      "pv",
    "qbcolor",  "raise",      "randomize",   "rate",         "redim",    "reset",
    "resume",   "return",     "rgb",         "right",        "rmdir",    "rnd",
    "rset",     "rtrim",      "second",      "seek",         "select",   "sendkeys",
    "set",      "setattr",    "sgn",         "shell",        "sin",      "single",
    "sln",      "space",      "spc",         "sqr",          "static",   "stop",
    "str",      "strcomp",    "strconv",     "string",       "sub",      "switch",
    "syd",      "system",     "tab",         "tan",          "then",     "time",
    "timer",    "timeserial", "timevalue",   "to",           "trim",     "typename",
    "ubound",   "ucase",      "unlock",      "until",        "val",      "variant",
    "vartype",  "version",    "weekday",     "wend",         "while",    "width",
    "with",     "write",      "xor",
};

// Built on the first call and kept for the program's life, so the keywords_ reference of every
// instance stays valid.
const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const std::string_view word : kKeywords) entries.push_back({word, TVBHighlighter::tkKey});
    return KeywordTable(entries, KeywordTable::Case::Insensitive);
  }();
  return table;
}

// ASCII only: the Latin bytes that IdentifierChars adds neither start nor continue a word here, so
// the table gives them UnknownProc.
bool IsWordChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

// Bytes 1 to 32 except LF and CR, so a run of blanks stops at a NUL or a line break.
bool IsBlank(unsigned char c) {
  return c != 0 && c <= 32 && c != '\n' && c != '\r';
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// AddAttribute receives each attribute by move. CaptureAttributeDefaults runs only after all seven
// styles are set, and the dispatch table is built last.
TVBHighlighter::TVBHighlighter() : TLineScanner(tkNull), keywords_(Keywords()) {
  auto add = [this](const char* name, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  commentAttri_ = add("Comment", kItalic);
  identifierAttri_ = add("Identifier", 0);
  keyAttri_ = add("Reserved word", kBold);
  numberAttri_ = add("Number", 0);
  spaceAttri_ = add("Space", 0);
  stringAttri_ = add("String", 0);
  symbolAttri_ = add("Symbol", 0);
  CaptureAttributeDefaults();
  BuildDispatchTable();
  SetDefaultFilter("Visual Basic Files (*.bas)|*.bas");
}

// Numbers have no default slot, and an index without a case gives nullptr.
THighlighterAttributes* TVBHighlighter::DefaultAttribute(int index) const {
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

// Word characters plus bytes 192 to 255 except 215 and 247; the scan routines use IsWordChar
// alone.
CharSet TVBHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const bool latin = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsWordChar(static_cast<unsigned char>(c)) || latin) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

std::string TVBHighlighter::LanguageName() const {
  return "Visual Basic";
}

// Unknown bytes take the identifier look, and tkNull has none.
THighlighterAttributes* TVBHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
    case tkIdentifier:
      return identifierAttri_;
    case tkKey:
      return keyAttri_;
    case tkNumber:
      return numberAttri_;
    case tkSpace:
      return spaceAttri_;
    case tkString:
      return stringAttri_;
    case tkSymbol:
      return symbolAttri_;
    case tkUnknown:
      return identifierAttri_;
    default:
      return nullptr;
  }
}

std::string_view TVBHighlighter::TokenKindName(int kind) const {
  if (kind < 0 || kind > tkUnknown) return "tk?";
  return kKindNames[kind];
}

// Later assignments win: the blank loop covers 1 to 32, then NUL, LF and CR are overwritten, and
// letters come last. Bytes given nothing, such as "!", "?" and every byte from 127 up, stay
// UnknownProc.
void TVBHighlighter::BuildDispatchTable() {
  dispatch_.fill(&TVBHighlighter::UnknownProc);
  auto set = [this](std::string_view chars, ScanProc proc) {
    for (const char c : chars) dispatch_[static_cast<unsigned char>(c)] = proc;
  };
  for (int c = 1; c <= 32; ++c) dispatch_[static_cast<std::size_t>(c)] = &TVBHighlighter::SpaceProc;
  dispatch_[0] = &TVBHighlighter::EndOfLineProc;
  set("\n", &TVBHighlighter::LineFeedProc);
  set("\r", &TVBHighlighter::CarriageReturnProc);
  set("\"", &TVBHighlighter::StringProc);
  set("#", &TVBHighlighter::DateProc);
  set("'", &TVBHighlighter::CommentProc);
  set("&()*+,-./:;=^{}", &TVBHighlighter::SymbolProc);
  set("<", &TVBHighlighter::LessProc);
  set(">", &TVBHighlighter::GreaterProc);
  set("0123456789", &TVBHighlighter::NumberProc);
  // Digits are excluded so they keep NumberProc: a word may contain digits but never start with
  // one.
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    if (IsWordChar(ch) && !IsDigit(ch)) dispatch_[ch] = &TVBHighlighter::IdentProc;
  }
}

// Each routine must move run_ unless the line has ended, or this would give the same empty token
// forever.
void TVBHighlighter::Next() {
  tokenPos_ = run_;
  (this->*dispatch_[Current()])();
}

void TVBHighlighter::EndOfLineProc() {
  // A NUL inside the line is an ordinary character, not the line's end.
  if (!AtEnd()) {
    UnknownProc();
    return;
  }
  // At the real end run_ stays put and the kind is tkNull.
  tokenKind_ = tkNull;
}

// The table sends only blanks here, so the first byte is taken without a test; " \t " is one
// token.
void TVBHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  do ++run_;
  while (!AtEnd() && IsBlank(Current()));
}

void TVBHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

// CR LF is one space token, and a lone CR is one of its own.
void TVBHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  if (!AtEnd() && Current() == '\n') ++run_;
}

void TVBHighlighter::TakeUpTo(char closer) {
  while (!AtEnd()) {
    const unsigned char c = Current();
    // The break itself is taken, so an unclosed string or date ends with its LF or CR included,
    // unlike a comment.
    if (c == static_cast<unsigned char>(closer) || c == '\n' || c == '\r') {
      ++run_;
      return;
    }
    SkipChar();
  }
}

void TVBHighlighter::StringProc() {
  tokenKind_ = tkString;
  ++run_;
  // A doubled quote is skipped only right after the opening quote; a string written "a""b" scans
  // as the two string tokens "a" and "b".
  if (CharAt(run_) == '"' && CharAt(run_ + 1) == '"') run_ += 2;
  TakeUpTo('"');
}

void TVBHighlighter::DateProc() {
  tokenKind_ = tkString;
  ++run_;
  // The token gets the string kind, and without a closing "#" it runs to the line break.
  TakeUpTo('#');
}

void TVBHighlighter::CommentProc() {
  // The comment stops before LF or CR, leaving the break to its own space token.
  tokenKind_ = tkComment;
  while (!AtEnd() && Current() != '\n' && Current() != '\r') SkipChar();
}

void TVBHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  ++run_;
}

void TVBHighlighter::LessProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  // "<=" and "<>" are one token each, while "<<" is two.
  if (!AtEnd() && (Current() == '=' || Current() == '>')) ++run_;
}

void TVBHighlighter::GreaterProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  if (!AtEnd() && Current() == '=') ++run_;
}

void TVBHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  // After the leading digit, further digits, ".", "e" and "E" continue the number but a sign does
  // not: "1e-5" gives "1e", "-" and "5", while "1.2.3" is one number.
  do ++run_;
  while (!AtEnd() &&
         (IsDigit(Current()) || Current() == '.' || Current() == 'e' || Current() == 'E'));
}

void TVBHighlighter::IdentProc() {
  while (!AtEnd() && IsWordChar(Current())) ++run_;
  // The word is never empty because its first byte is a letter or underscore; "Dim" and "DIM" are
  // keywords, and "Dim2" is an identifier.
  tokenKind_ = keywords_.Find(TokenText(), tkIdentifier);
}

void TVBHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

// Each call builds a new instance and changes three attributes after construction, clearing the
// keyword style to plain.
std::unique_ptr<TVBHighlighter> NewAspHighlighter() {
  auto highlighter = std::make_unique<TVBHighlighter>();
  highlighter->CommentAttri()->SetForeground(kGray);
  highlighter->KeyAttri()->SetStyle(0);
  highlighter->StringAttri()->SetForeground(kBlue);
  return highlighter;
}

}  // namespace tessaly
