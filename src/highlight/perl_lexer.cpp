#include "highlight/perl_lexer.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sComment,
  sIdentifier,
  sIllegal,
  sNumber,
  sOperator,
  sPragma,
  sReserved,
  sSpace,
  sString,
  sSymbol,
  sVariable
};

constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Illegal char"},
    {"Number"},
    {"Operator"},
    {"Pragma", kNoColor, kNoColor, kBold},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space", kWindowColor},
    {"String"},
    {"Symbol"},
    {"Variable", kNoColor, kNoColor, kBold},
};

struct KindInfo {
  std::string_view name;
  int style;
};

constexpr KindInfo kKinds[] = {
    {"tkComment", sComment}, {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},
    {"tkNumber", sNumber},   {"tkOperator", sOperator},     {"tkPragma", sPragma},
    {"tkSpace", sSpace},     {"tkString", sString},         {"tkSymbol", sSymbol},
    {"tkUnknown", sIllegal}, {"tkVariable", sVariable},
};

// Character classes -----------------------------------------------------------------------

constexpr bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters of a word: sigils may stand anywhere in it, as in $ENV, @ARGV and %INC.
constexpr ByteClass kWordChars{[](unsigned char c) {
  return c == '$' || c == '%' || (c >= '0' && c <= '9') || (c >= '@' && c <= 'Z') || c == '_' ||
         (c >= 'a' && c <= 'z');
}};
// The second character of a two-character predefined variable such as $_, $0 or $!.
constexpr ByteClass kPunctuationVariableChars{[](unsigned char c) {
  return (c >= '!' && c <= '+') || (c >= '-' && c <= '@') || (c >= '[' && c <= ']') || c == '_' ||
         c == '`' || c == '|' || c == '~';
}};
constexpr ByteClass kNumberChars{[](unsigned char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || (c >= 'A' && c <= 'F') ||
         (c >= 'a' && c <= 'f') || c == 'x' || c == 'X';
}};

// Keywords --------------------------------------------------------------------------------

// All known words match with case: print is reserved, Print is not.
constexpr std::string_view kReservedWords[] = {"abs",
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
                                               "write"};
constexpr std::string_view kWordOperators[] = {"and", "cmp", "eq",  "ge", "gt", "le",
                                               "lt",  "ne",  "not", "or", "xor"};
constexpr std::string_view kPragmas[] = {"constant", "diagnostics", "integer", "less", "locale",
                                         "sigtrap",  "strict",      "subs",    "vars"};
constexpr std::string_view kPredefinedVariables[] = {"$ACCUMULATOR",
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
                                                     "@INC"};

const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    const auto add = [&entries](const auto& words, int kind) {
      for (const std::string_view word : words) entries.push_back({word, kind});
    };
    add(kReservedWords, PerlLexer::kKeyword);
    add(kWordOperators, PerlLexer::kOperator);
    add(kPragmas, PerlLexer::kPragma);
    add(kPredefinedVariables, PerlLexer::kVariable);
    return KeywordTable(entries, KeywordTable::Case::Sensitive);
  }();
  return table;
}

// The longer forms of the punctuation operators, per first character, longest first; a
// character with none, or whose forms do not match, is a symbol on its own.
struct OperatorForms {
  char first;
  std::string_view forms[4];
};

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

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSymbol,
  kString,
  kCharString,
  kComment,
  kNumber,
  kWord,
  kUnknown
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    Start start = Start::kUnknown;
    if (IsLetter(static_cast<unsigned char>(c))) start = Start::kWord;
    if (c >= 1 && c <= 32) start = Start::kBlank;  // CR and LF included
    table[c] = start;
  }
  table[0] = Start::kNul;
  for (const unsigned char c : std::string_view("!&*+-/:<=>^|(),;?[\\]{}~"))
    table[c] = Start::kSymbol;
  for (const unsigned char c : std::string_view(".0123456789")) table[c] = Start::kNumber;
  for (const unsigned char c : std::string_view("$%@_")) table[c] = Start::kWord;
  table['"'] = Start::kString;
  table['#'] = Start::kComment;
  table['\''] = Start::kCharString;
  return table;
}();

// The entry of kOperators for each first character, or -1.
constexpr std::array<signed char, 256> kOperatorIndex = [] {
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kOperators); ++i) {
    index[static_cast<unsigned char>(kOperators[i].first)] = static_cast<signed char>(i);
  }
  return index;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

// The scan of one line: each rule takes one token from the position and gives its kind.
class PerlScan {
 public:
  explicit PerlScan(LineScan& line) : s_(line) {}

  int NextToken() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // Only the end of the line ends it; a NUL byte inside the line is an illegal character.
        return s_.AtEnd() ? kLineEnd : Unknown();
      case Start::kBlank:
        s_.TakeBlanksOrBreak();
        return PerlLexer::kSpace;
      case Start::kSymbol:
        return Symbol();
      case Start::kString:
        return DoubleQuoted();
      case Start::kCharString:
        s_.Advance(1);
        return QuotedUpTo('\'');
      case Start::kComment:
        s_.SetPos(s_.FindLineBreak(p));
        return PerlLexer::kComment;
      case Start::kNumber:
        return Number();
      case Start::kWord:
        return Word();
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

 private:
  int Take(std::size_t length, int kind) {
    s_.Advance(length);
    return kind;
  }

  bool LooksAt(std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (s_.AtEnd(s_.pos() + i) || s_.At(s_.pos() + i) != static_cast<unsigned char>(text[i])) {
        return false;
      }
    }
    return true;
  }

  int Symbol() {
    const int entry = kOperatorIndex[s_.Current()];
    if (entry >= 0) {
      for (const std::string_view form : kOperators[entry].forms) {
        if (!form.empty() && LooksAt(form)) return Take(form.size(), PerlLexer::kSymbol);
      }
    }
    return Take(1, PerlLexer::kSymbol);
  }

  int Word() {
    const std::size_t p = s_.pos();
    const unsigned char first = s_.At(p);
    const unsigned char second = s_.At(p + 1);
    if (first == '$') {
      if (kPunctuationVariableChars(second)) return Take(2, PerlLexer::kVariable);
      if (second == '^') {
        if (s_.EndsLine(p + 2)) return Take(2, PerlLexer::kVariable);
        if (std::string_view("ADFILPTWX").find(static_cast<char>(s_.At(p + 2))) !=
            std::string_view::npos) {
          return Take(3, PerlLexer::kVariable);
        }
      }
    } else if (first == '%' || first == 'x') {
      // A lone % or x at the end of the line, and the assignments %= and x=, are operators.
      if (s_.EndsLine(p + 1)) return Take(1, PerlLexer::kSymbol);
      if (second == '=') return Take(2, PerlLexer::kSymbol);
    }
    s_.SetPos(s_.SkipRun(kWordChars, p));
    return Keywords().Find(s_.TokenText(), PerlLexer::kIdentifier);
  }

  int Number() {
    std::size_t p = s_.pos();
    if (s_.At(p) == '.') {
      const unsigned char second = s_.At(p + 1);
      if (second == '.') return Take(s_.At(p + 2) == '.' ? 3 : 2, PerlLexer::kSymbol);
      if (second == '=') return Take(2, PerlLexer::kSymbol);
      if (IsLetter(second) || second == '_') return Take(1, PerlLexer::kSymbol);
    }
    for (++p; !s_.AtEnd(p) && kNumberChars(s_.At(p)); ++p) {
      const unsigned char c = s_.At(p);
      const unsigned char next = s_.At(p + 1);
      if (c == '-' && next != 'e' && next != 'E') break;
      if (c == '.' && next == '.') break;
    }
    s_.SetPos(p);
    return PerlLexer::kNumber;
  }

  // A string ends at its closing quote or at the line's end; an LF or CR that ends it is part
  // of the token. Nothing carries over to the next line.
  int DoubleQuoted() {
    std::size_t p = s_.pos() + 1;
    if (s_.At(p) == '"' && s_.At(p + 1) == '"') p += 2;
    s_.SetPos(p);
    return QuotedUpTo('"');
  }

  // The rest of a quoted string from the position. In a double-quoted one an escaped quote
  // does not close it, even after an escaped backslash.
  int QuotedUpTo(char quote) {
    while (!s_.AtEnd()) {
      const unsigned char c = s_.Current();
      if (c == static_cast<unsigned char>(quote) || c == '\n' || c == '\r') {
        s_.Advance(1);
        break;
      }
      if (quote == '"' && c == '\\' && s_.At(s_.pos() + 1) == '"') {
        s_.Advance(2);
      } else {
        s_.SkipChar();
      }
    }
    return PerlLexer::kString;
  }

  int Unknown() {
    s_.SkipChar();
    return PerlLexer::kUnknown;
  }

  LineScan& s_;
};

}  // namespace

LexState PerlLexer::ScanLine(std::string_view line, LexState, Encoding encoding,
                             TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  PerlScan perl(scan);
  for (int kind = perl.NextToken(); kind != kLineEnd; kind = perl.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return 0;
}

std::span<const StyleSpec> PerlLexer::Styles() const {
  return kStyles;
}

std::string_view PerlLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
