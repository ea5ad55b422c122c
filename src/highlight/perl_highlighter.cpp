#include "highlight/perl_highlighter.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// TokenKindName indexes this array by kind, so its order must follow the token-kind enum, with
// tkVariable at position 11 as the last entry.
constexpr std::string_view kKindNames[] = {
    "tkComment", "tkIdentifier", "tkKey",    "tkNull",   "tkNumber",  "tkOperator",
    "tkPragma",  "tkSpace",      "tkString", "tkSymbol", "tkUnknown", "tkVariable",
};

// All known words match with case: print is reserved, Print is not.
constexpr std::string_view kReservedWords[] = {
    "abs",
    "accept",
    "alarm",
    "atan2",
    "bind",
    "binmode",
    "bless",
    "caller",
    "chdir",
    "chmod",
    "chomp",
    "chop",
    "chown",
    "chr",
    "chroot",
    "close",
    "closedir",
    "connect",
    "cos",
    "crypt",
    "dbmclose",
    "dbmopen",
    "defined",
    "delete",
    "die",
    "do",
    "dump",
    "each",
    "else",
    "elsif",
    "endgrent",
    "endhostent",
    "endnetent",
    "endprotoent",
    "endpwent",
    "endservent",
    "eof",
    "eval",
    "exec",
    "exists",
    "exit",
    "exp",
    "fcntl",
    "fileno",
    "flock",
    "for",
    "foreach",
    "fork",
    "format",
    "formline",
    "getc",
    "getgrent",
    "getgrgid",
    "getgrnam",
    "gethostbyaddr",
    "gethostbyname",
    "gethostent",
    "getlogin",
    "getnetbyaddr",
    "getnetbyname",
    "getnetent",
    "getpeername",
    "getpgrp",
    "getppid",
    "getpriority",
    "getprotobyname",
    "getprotobynumber",
    "getprotoent",
    "getpwent",
    "getpwnam",
    "getpwuid",
    "getservbyname",
    "getservbyport",
    "getservent",
    "getsockname",
    "getsockopt",
    "glob",
    "gmtime",
    "goto",
    "grep",
    "hex",
    "if",
    "import",
    "index",
    "int",
    "ioctl",
    "join",
    "keys",
    "kill",
    "last",
    "lc",
    "lcfirst",
    "length",
    "link",
    "listen",
    "local",
    "localtime",
    "log",
    "lstat",
    "m",
    "map",
    "mkdir",
    "msgctl",
    "msgget",
    "msgrcv",
    "msgsnd",
    "my",
    "next",
    "no",
    "oct",
    "open",
    "opendir",
    "ord",
    "pack",
    "package",
    "pipe",
    "pop",
    "pos",
    "print",
    "push",
    "q",
    "qq",
    "quotemeta",
    "qw",
    "qx",
    "rand",
    "read",
    "readdir",
    "readlink",
    "recv",
    "redo",
    "ref",
    "rename",
    "require",
    "reset",
    "return",
    "reverse",
    "rewinddir",
    "rindex",
    "rmdir",
    "scalar",
    "seek",
    "seekdir",
    "select",
    "semctl",
    "semget",
    "semop",
    "send",
    "setgrent",
    "sethostent",
    "setnetent",
    "setpgrp",
    "setpriority",
    "setprotoent",
    "setpwent",
    "setservent",
    "setsockopt",
    "shift",
    "shmctl",
    "shmget",
    "shmread",
    "shmwrite",
    "shutdown",
    "sin",
    "sleep",
    "socket",
    "socketpair",
    "sort",
    "splice",
    "split",
    "sprintf",
    "sqrt",
    "srand",
    "stat",
    "study",
    "sub",
    "substr",
    "symlink",
    "syscall",
    "sysread",
    "system",
    "syswrite",
    "tell",
    "telldir",
    "tie",
    "time",
    "times",
    "tr",
    "truncate",
    "uc",
    "ucfirst",
    "umask",
    "undef",
    "unless",
    "unlink",
    "unpack",
    "unshift",
    "untie",
    "use",
    "utime",
    "values",
    "vec",
    "wait",
    "waitpid",
    "wantarray",
    "warn",
    "while",
    "write",
};

// These words come out as tkOperator rather than tkKey, so "eq" gets the Operator attribute.
constexpr std::string_view kWordOperators[] = {
    "and", "cmp", "eq", "ge", "gt", "le", "lt", "ne", "not", "or", "xor",
};

// These words are looked up wherever a word appears, not only after "use", so a bare "strict"
// anywhere is tkPragma.
constexpr std::string_view kPragmas[] = {
    "constant", "diagnostics", "integer", "less", "locale", "sigtrap", "strict", "subs", "vars",
};

// IsWordChar accepts sigils and capitals, so "$ENV" or "@ARGV" reaches the lookup as one word and
// matches here; "$env" does not, because matching is case-sensitive.
constexpr std::string_view kPredefinedVariables[] = {
    "$ACCUMULATOR",
    "$ARG",
    "$ARGV",
    "$BASETIME",
    "$CHILD_ERROR",
    "$DEBUGGING",
    "$EFFECTIVE_GROUP_ID",
    "$EFFECTIVE_USER_ID",
    "$EGID",
    "$ENV",
    "$ERRNO",
    "$EUID",
    "$EVAL_ERROR",
    "$EXECUTABLE_NAME",
    "$FORMAT_FORMFEED",
    "$FORMAT_LINES_LEFT",
    "$FORMAT_LINES_PER_PAGE",
    "$FORMAT_LINE_BREAK_CHARACTERS",
    "$FORMAT_NAME",
    "$FORMAT_PAGE_NUMBER",
    "$FORMAT_TOP_NAME",
    "$GID",
    "$INPLACE_EDIT",
    "$INPUT_LINE_NUMBER",
    "$INPUT_RECORD_SEPARATOR",
    "$LAST_PAREN_MATCH",
    "$LIST_SEPARATOR",
    "$MATCH",
    "$MULTILINE_MATCHING",
    "$NR",
    "$OFMT",
    "$ORS",
    "$OS_ERROR",
    "$OUTPUT_AUTOFLUSH",
    "$OUTPUT_FIELD_SEPARATOR",
    "$PERLDB",
    "$PERL_VERSION",
    "$PID",
    "$POSTMATCH",
    "$PREMATCH",
    "$PROCESS_ID",
    "$PROGRAM_NAME",
    "$REAL_GROUP_ID",
    "$REAL_USER_ID",
    "$RS",
    "$SIG",
    "$SUBSCRIPT_SEPARATOR",
    "$SUBSEP",
    "$SYSTEM_FD_MAX",
    "$UID",
    "$WARNING",
    "%INC",
    "@ARGV",
    "@INC",
};

// The longer forms of the punctuation operators, per first character, longest first; a
// character with none, or whose forms do not match, is a symbol on its own.
struct OperatorForms {
  // The byte SymbolProc is looking at; kOperatorIndex maps it back to this entry.
  char first;
  // Up to four forms; unused slots are empty views, which SymbolProc skips.
  std::string_view forms[4];
};

// SymbolProc takes the first form that matches, so longer forms must come first. For "<=>" the
// scan tries "<<=" and "<<", then matches "<=>" (3 bytes) before ever reaching "<=". The
// characters '%', 'x' and '.' are absent because WordProc and NumberProc handle them.
constexpr OperatorForms kOperators[] = {
    {'!', {"!=", "!~"}},
    {'&', {"&&=", "&&", "&="}},
    {'*', {"**=", "**", "*="}},
    {'+', {"++", "+="}},
    {'-', {"--", "-=", "->"}},
    {'/', {"/="}},
    {':', {"::"}},
    {'<', {"<<=", "<<", "<=>", "<="}},
    {'=', {"==", "=>", "=~"}},
    {'>', {">>=", ">>", ">="}},
    {'^', {"^="}},
    {'|', {"||=", "||", "|="}},
};

// The entry of kOperators for each first character, or -1.
constexpr auto kOperatorIndex = [] {
  // A signed char is enough for the 12 entries; -1 marks a byte with no longer forms.
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kOperators); ++i) {
    index[static_cast<unsigned char>(kOperators[i].first)] = static_cast<signed char>(i);
  }
  return index;
}();

// Built once, on the first call. Each word carries the token kind it produces, and Find returns
// that kind or the fallback it is given.
const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    auto add = [&entries](const auto& words, int kind) {
      for (const std::string_view word : words) entries.push_back({word, kind});
    };
    add(kReservedWords, TPerlHighlighter::tkKey);
    add(kWordOperators, TPerlHighlighter::tkOperator);
    add(kPragmas, TPerlHighlighter::tkPragma);
    add(kPredefinedVariables, TPerlHighlighter::tkVariable);
    return KeywordTable(entries, KeywordTable::Case::Sensitive);
  }();
  return table;
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// NUL, LF and CR are excluded, so a run of blanks stops where EndOfLineProc, LineFeedProc or
// CarriageReturnProc must take over.
bool IsBlank(unsigned char c) {
  return c != 0 && c <= 32 && c != '\n' && c != '\r';
}

// The characters of a word: sigils may stand anywhere in it, as in $ENV, @ARGV and %INC.
bool IsWordChar(unsigned char c) {
  // The range '@'..'Z' covers '@' and the capitals, so "$x$y" or "a@b" also scans as a single
  // word.
  return c == '$' || c == '%' || IsDigit(c) || (c >= '@' && c <= 'Z') || c == '_' ||
         (c >= 'a' && c <= 'z');
}

// The second character of a two-character predefined variable such as $_, $0 or $!.
bool IsPunctuationVariableChar(unsigned char c) {
  // The ranges include the digits and most punctuation. For example, "$0", "$!" and "$/" each
  // become a two-byte variable.
  return (c >= '!' && c <= '+') || (c >= '-' && c <= '@') || (c >= '[' && c <= ']') || c == '_' ||
         c == '`' || c == '|' || c == '~';
}

// Hex letters, 'x' and '_' keep "0x1F" and "1_000" as one number. NumberProc further limits when
// '-' may continue a number.
bool IsNumberChar(unsigned char c) {
  return IsDigit(c) || c == '-' || c == '.' || c == '_' || (c >= 'A' && c <= 'F') ||
         (c >= 'a' && c <= 'f') || c == 'x' || c == 'X';
}

}  // namespace

TPerlHighlighter::TPerlHighlighter() : TLineScanner(tkNull), keywords_(Keywords()) {
  auto add = [this](const char* name, Color foreground, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetForeground(foreground);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  commentAttri_ = add("Comment", kNoColor, kItalic);
  identifierAttri_ = add("Identifier", kNoColor, 0);
  invalidAttri_ = add("Illegal char", kNoColor, 0);
  keyAttri_ = add("Reserved word", kNoColor, kBold);
  numberAttri_ = add("Number", kNoColor, 0);
  operatorAttri_ = add("Operator", kNoColor, 0);
  pragmaAttri_ = add("Pragma", kNoColor, kBold);
  spaceAttri_ = add("Space", kWindowColor, 0);
  stringAttri_ = add("String", kNoColor, 0);
  symbolAttri_ = add("Symbol", kNoColor, 0);
  variableAttri_ = add("Variable", kNoColor, kBold);
  CaptureAttributeDefaults();
  BuildDispatchTable();
  SetDefaultFilter("Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
}

// Only six default roles are mapped; any other index, such as one for numbers, yields nullptr.
THighlighterAttributes* TPerlHighlighter::DefaultAttribute(int index) const {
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

CharSet TPerlHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    // Bytes 192–255 apart from 215 and 247. The dispatch table still sends these bytes to
    // UnknownProc, so they count as word characters here but are not scanned as words.
    const bool latin = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (c == '$' || c == '%' || c == '@' || IsDigit(ch) || IsLetter(ch) || c == '_' || latin) {
      set.set(static_cast<std::size_t>(c));
    }
  }
  return set;
}

std::string TPerlHighlighter::LanguageName() const {
  return "Perl";
}

// tkNull and any kind not listed give nullptr.
THighlighterAttributes* TPerlHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
    case tkIdentifier:
      return identifierAttri_;
    case tkKey:
      return keyAttri_;
    case tkNumber:
      return numberAttri_;
    case tkOperator:
      return operatorAttri_;
    case tkPragma:
      return pragmaAttri_;
    case tkSpace:
      return spaceAttri_;
    case tkString:
      return stringAttri_;
    case tkSymbol:
      return symbolAttri_;
    case tkUnknown:
      return invalidAttri_;
    case tkVariable:
      return variableAttri_;
    default:
      return nullptr;
  }
}

std::string_view TPerlHighlighter::TokenKindName(int kind) const {
  // A kind outside 0..tkVariable returns "tk?" instead of reading past the array.
  if (kind < 0 || kind > tkVariable) return "tk?";
  return kKindNames[kind];
}

void TPerlHighlighter::BuildDispatchTable() {
  // Filled first so that every byte not assigned below, such as '`' and bytes from 127 up, scans
  // as tkUnknown.
  dispatch_.fill(&TPerlHighlighter::UnknownProc);
  auto set = [this](std::string_view chars, ScanProc proc) {
    for (const char c : chars) dispatch_[static_cast<unsigned char>(c)] = proc;
  };
  // LF and CR fall in this range too; the set calls that follow must run after this loop to
  // override them.
  for (int c = 1; c <= 32; ++c) {
    dispatch_[static_cast<std::size_t>(c)] = &TPerlHighlighter::SpaceProc;
  }
  dispatch_[0] = &TPerlHighlighter::EndOfLineProc;
  set("\n", &TPerlHighlighter::LineFeedProc);
  set("\r", &TPerlHighlighter::CarriageReturnProc);
  set("!&*+-/:<=>^|(),;?[\\]{}~", &TPerlHighlighter::SymbolProc);
  set("\"", &TPerlHighlighter::DoubleQuoteProc);
  set("#", &TPerlHighlighter::CommentProc);
  set("'", &TPerlHighlighter::SingleQuoteProc);
  set(".0123456789", &TPerlHighlighter::NumberProc);
  set("$%@_", &TPerlHighlighter::WordProc);
  // This includes 'x', which WordProc can still turn into an operator.
  for (int c = 0; c < 256; ++c) {
    if (IsLetter(static_cast<unsigned char>(c))) {
      dispatch_[static_cast<std::size_t>(c)] = &TPerlHighlighter::WordProc;
    }
  }
}

// tokenPos_ marks the token's start for TokenText. Each procedure except EndOfLineProc at the true
// end must move run_ forward.
void TPerlHighlighter::Next() {
  tokenPos_ = run_;
  (this->*dispatch_[Current()])();
}

void TPerlHighlighter::Take(std::size_t length, Kind kind) {
  run_ += length;
  tokenKind_ = kind;
}

// At the true end nothing is consumed and the kind is tkNull.
void TPerlHighlighter::EndOfLineProc() {
  // A NUL inside the line is an ordinary character, not the line's end.
  if (!AtEnd()) return UnknownProc();
  tokenKind_ = tkNull;
}

// The do-while always takes the first byte, which the dispatch table has already classed as blank.
void TPerlHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  do ++run_;
  while (!AtEnd() && IsBlank(Current()));
}

void TPerlHighlighter::LineFeedProc() {
  Take(1, tkSpace);
}

// A CR LF pair becomes a single two-byte space token.
void TPerlHighlighter::CarriageReturnProc() {
  Take(1, tkSpace);
  if (!AtEnd() && Current() == '\n') ++run_;
}

// For "**=" the entry for '*' matches its first form, giving a three-byte symbol. A byte such as
// '(' has no entry and becomes a one-byte symbol.
void TPerlHighlighter::SymbolProc() {
  const int entry = kOperatorIndex[Current()];
  if (entry >= 0) {
    for (const std::string_view form : kOperators[entry].forms) {
      if (!form.empty() && line_.compare(run_, form.size(), form) == 0) {
        return Take(form.size(), tkSymbol);
      }
    }
  }
  Take(1, tkSymbol);
}

// Consumes exactly one character, however many bytes it spans.
void TPerlHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

// The comment runs from '#' until EndsLine stops it.
void TPerlHighlighter::CommentProc() {
  tokenKind_ = tkComment;
  while (!EndsLine(run_)) SkipChar();
}

// Sigil cases are tried before the word loop. "$^W" is a three-byte variable, "$^" at the line's
// end is a two-byte one, and "x=" or "%=" is a two-byte symbol. Any other start, such as "%INC" or
// "@foo", falls through to the word loop.
void TPerlHighlighter::WordProc() {
  const unsigned char first = Current();
  const unsigned char second = CharAt(run_ + 1);
  if (first == '$') {
    if (IsPunctuationVariableChar(second)) return Take(2, tkVariable);
    if (second == '^') {
      const unsigned char third = CharAt(run_ + 2);
      if (EndsLine(run_ + 2)) return Take(2, tkVariable);
      // Any other third byte falls through. For "$^Z" the word loop then takes only "$", because
      // '^' is not a word character.
      if (std::string_view("ADFILPTWX").find(static_cast<char>(third)) != std::string_view::npos) {
        return Take(3, tkVariable);
      }
    }
  } else if (first == '%' || first == 'x') {
    // A lone % or x at the end of the line, and the assignments %= and x=, are operators.
    if (EndsLine(run_ + 1)) return Take(1, tkSymbol);
    if (second == '=') return Take(2, tkSymbol);
  }
  while (!AtEnd() && IsWordChar(Current())) ++run_;
  // Words not found in the table keep the fallback tkIdentifier.
  tokenKind_ = keywords_.Find(TokenText(), tkIdentifier);
}

// A leading '.' may be an operator. ".." gives two bytes, "..." three, ".=" two, and ".x" or "._"
// a one-byte symbol. ".5" goes on as a number.
void TPerlHighlighter::NumberProc() {
  if (Current() == '.') {
    const unsigned char second = CharAt(run_ + 1);
    if (second == '.') return Take(CharAt(run_ + 2) == '.' ? 3 : 2, tkSymbol);
    if (second == '=') return Take(2, tkSymbol);
    if (IsLetter(second) || second == '_') return Take(1, tkSymbol);
  }
  Take(1, tkNumber);
  while (!AtEnd() && IsNumberChar(Current())) {
    const unsigned char next = CharAt(run_ + 1);
    // "1-2" stops before '-', giving "1", "-" and "2". "1..5" stops before "..", giving "1", ".."
    // and "5".
    if (Current() == '-' && next != 'e' && next != 'E') break;
    if (Current() == '.' && next == '.') break;
    ++run_;
  }
}

// A string ends at its closing quote or at the line's end; an LF or CR that ends it is part
// of the token. Nothing carries over to the next line.
void TPerlHighlighter::DoubleQuoteProc() {
  tokenKind_ = tkString;
  ++run_;
  // An opening quote followed by two more quotes skips them, so in """a" the string runs to the
  // quote after 'a'. An empty "" still closes at its second quote.
  if (CharAt(run_) == '"' && CharAt(run_ + 1) == '"') run_ += 2;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == '"' || c == '\n' || c == '\r') {
      ++run_;
      return;
    }
    // An escaped quote does not close the string, even after an escaped backslash.
    run_ += (c == '\\' && CharAt(run_ + 1) == '"') ? 2 : CharLengthAt(run_);
  }
}

// Backslashes are not treated as escapes here: in 'a\'b' the string ends at the second quote.
void TPerlHighlighter::SingleQuoteProc() {
  tokenKind_ = tkString;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == '\'' || c == '\n' || c == '\r') {
      ++run_;
      return;
    }
    SkipChar();
  }
}

}  // namespace tessaly
