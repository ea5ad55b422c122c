/*
 * Splits Perl source into tokens one line at a time and styles them. PerlLexer hands CodeLexer a
 * style table, a kind table and a PerlScan factory. A PerlScan is built for each line with the
 * state the previous line left. NextToken uses that state's low byte to resume inside POD, __END__
 * data, a heredoc, a quoted string, a quote-like construct or a format; otherwise it dispatches on
 * the first byte through kStarts. Dispatch updates expectTerm_ and afterWord_ after each token,
 * and these flags decide whether "/", "?" and "<" open a pattern or an input operator. At the end
 * of the line, state() gives the state for the next line.
 */
#include "highlight/perl_lexer.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  // Each enumerator is the position of the matching entry in kStyles, so the two lists must stay
  // in the same order; kKinds refers to styles only through these numbers.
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

// Pairs token kinds with StyleIndex entries: a positional list for the common kinds, plus named
// pairs for the three Perl kinds that the keyword table hands out as PerlLexer::kOperator, kPragma
// and kVariable.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sIllegal},
    {{"tkOperator", sOperator}, {"tkPragma", sPragma}, {"tkVariable", sVariable}});

// Character classes -----------------------------------------------------------------------

// The characters of a word: sigils may stand anywhere in it, as in $ENV, @ARGV and %INC.
constexpr ByteClass kWordChars{
    [](unsigned char c) { return kAsciiWordChars(c) || c == '$' || c == '%' || c == '@'; }};
// A format's name, which may be qualified; a glob's pattern.
constexpr ByteClass kFormatNameChars{
    [](unsigned char c) { return kAsciiWordChars(c) || c == ':'; }};
// Visible ASCII up to a character that closes or breaks a glob. For "<*.c>", the run from "*"
// stops at ">"; for "<$a; $b>", it stops at ";", so no glob is found.
constexpr ByteClass kGlobChars{[](unsigned char c) {
  return c > ' ' && c < 0x80 && c != '<' && c != '>' && c != ';' && c != '=' && c != '(' &&
         c != ')';
}};
// The second character of a two-character predefined variable such as $_, $0 or $!.
constexpr ByteClass kPunctuationVariableChars{[](unsigned char c) {
  // The three ranges cover "!" to "+", "-" to "@" (which includes the digits, as in $0) and "[" to
  // "]". "$^" is not in the set; Word handles it separately, as in $^W.
  return (c >= '!' && c <= '+') || (c >= '-' && c <= '@') || (c >= '[' && c <= ']') || c == '_' ||
         c == '`' || c == '|' || c == '~';
}};
// The modifiers that may follow a pattern or quote-like construct, such as the "gi" of /x/gi; they
// become part of the same string token.
constexpr ByteClass kLowerLetters{[](unsigned char c) { return c >= 'a' && c <= 'z'; }};

// Keywords --------------------------------------------------------------------------------

// All known words match with case: print is reserved, Print is not.
constexpr std::string_view kReservedWords[] = {"AUTOLOAD",
                                               "BEGIN",
                                               "CHECK",
                                               "DESTROY",
                                               "END",
                                               "INIT",
                                               "UNITCHECK",
                                               "__FILE__",
                                               "__LINE__",
                                               "__PACKAGE__",
                                               "__SUB__",
                                               "abs",
                                               "accept",
                                               "alarm",
                                               "atan2",
                                               "bind",
                                               "binmode",
                                               "bless",
                                               "break",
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
                                               "continue",
                                               "cos",
                                               "crypt",
                                               "dbmclose",
                                               "dbmopen",
                                               "default",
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
                                               "evalbytes",
                                               "exec",
                                               "exists",
                                               "exit",
                                               "exp",
                                               "fc",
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
                                               "given",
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
                                               "lock",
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
                                               "our",
                                               "pack",
                                               "package",
                                               "pipe",
                                               "pop",
                                               "pos",
                                               "print",
                                               "prototype",
                                               "push",
                                               "q",
                                               "qq",
                                               "qr",
                                               "quotemeta",
                                               "qw",
                                               "qx",
                                               "rand",
                                               "read",
                                               "readdir",
                                               "readline",
                                               "readlink",
                                               "readpipe",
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
                                               "s",
                                               "say",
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
                                               "state",
                                               "study",
                                               "sub",
                                               "substr",
                                               "symlink",
                                               "syscall",
                                               "sysopen",
                                               "sysread",
                                               "sysseek",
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
                                               "until",
                                               "use",
                                               "utime",
                                               "values",
                                               "vec",
                                               "wait",
                                               "waitpid",
                                               "wantarray",
                                               "warn",
                                               "when",
                                               "while",
                                               "write",
                                               "y"};
// These get kOperator rather than kKeyword, so eq, cmp and the rest take the Operator style.
constexpr std::string_view kWordOperators[] = {"and", "cmp", "eq",  "ge", "gt", "le",
                                               "lt",  "ne",  "not", "or", "xor"};
constexpr std::string_view kPragmas[] = {"constant", "diagnostics", "integer", "less", "locale",
                                         "sigtrap",  "strict",      "subs",    "vars"};
// Each name includes its sigil. kWordChars takes sigils inside a word, so "$ARGV" scans as one
// word and must match an entry whole; "$ARGVX" matches none and falls back to kIdentifier.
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

// Built on the first call and kept for the life of the program. Its entries are string_views into
// the constexpr arrays above, which have static storage, so they stay valid.
const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    // Appends every word of one list with a single kind; the lists are added in a fixed order,
    // reserved words first.
    const auto add = [&entries](const auto& words, int kind) {
      for (const std::string_view word : words) entries.push_back({word, kind});
    };
    add(kReservedWords, PerlLexer::kKeyword);
    add(kWordOperators, PerlLexer::kOperator);
    add(kPragmas, PerlLexer::kPragma);
    add(kPredefinedVariables, PerlLexer::kVariable);
    // Case-sensitive lookup, so "Print" and "IF" fall to the default kind that the caller gives
    // Find.
    return KeywordTable(entries, KeywordTable::Case::Sensitive);
  }();
  return table;
}

// The longer forms of the punctuation operators, per first character, longest first; a
// character with none, or whose forms do not match, is a symbol on its own.
struct OperatorForms {
  // The byte that selects this entry through kOperatorIndex.
  char first;
  // At most four forms per byte; unused slots stay empty and Symbol skips them.
  std::string_view forms[4];
};

// Symbol tries the forms in order and takes the first that matches. For "<=>", it tries "<<=" and
// "<<" without success, then "<=>" matches and gives a three-byte token. Putting "<<" before "<<="
// would split "<<=" into "<<" and "=".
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

// Bytes in none of the classes, such as "`" and bytes from 0x80 up, start an unknown token. "%"
// and "x" start words, which is why Word also handles the %= and x= operators. "." starts a
// number, which is why Number also handles "..", "..." and ".=".
constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{ByteClass{IsAsciiLetter}, Start::kWord},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("!&*+-/:<=>^|(),;?[\\]{}~"), Start::kSymbol},
                                     {OneOf(".0123456789"), Start::kNumber},
                                     {OneOf("$%@_"), Start::kWord},
                                     {OneOf("\""), Start::kString},
                                     {OneOf("#"), Start::kComment},
                                     {OneOf("'"), Start::kCharString}}};

// The entry of kOperators for each first character, or -1.
constexpr std::array<signed char, 256> kOperatorIndex = [] {
  // -1 marks a byte with no longer forms, which Symbol then takes as a one-byte symbol. A signed
  // char is enough for the twelve indices.
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kOperators); ++i) {
    index[static_cast<unsigned char>(kOperators[i].first)] = static_cast<signed char>(i);
  }
  return index;
}();

// Scanner ---------------------------------------------------------------------------------

// The words that quote: q qq qw qx take one delimited part, m and qr a pattern, s tr and y
// two parts.
int QuoteParts(std::string_view word) {
  // The number of delimited parts a quoting word takes, or 0 for any other word. Word relies on 0
  // meaning "not a quoting word" both in its "%" check and in its main path.
  if (word == "q" || word == "qq" || word == "qw" || word == "qx" || word == "m" || word == "qr") {
    return 1;
  }
  return word == "s" || word == "tr" || word == "y" ? 2 : 0;
}

// The closing delimiter of an opening one: brackets pair, any other character closes itself.
unsigned char Closer(unsigned char opener) {
  // With "<" paired to ">", q<a<b>c> nests the same way braces do.
  switch (opener) {
    case '(':
      return ')';
    case '[':
      return ']';
    case '{':
      return '}';
    case '<':
      return '>';
    default:
      return opener;
  }
}

// A quote-like construct open at a line's end, as it stands in the state above the low byte:
// its opening and closing delimiters, the nesting of bracket pairs, and the parts still to
// come after the current one.
struct OpenQuote {
  // The encoded state is laid out as follows: bits 0–7 hold kQuoteLike, 8–15 the opener, 16–23 the
  // closer, 24–27 the depth, bit 28 partsLeft and bit 29 awaitsOpener. For example, q{a{b left
  // open at a line end encodes as kQuoteLike | 0x7B<<8 | 0x7D<<16 | 1<<24.
  unsigned char opener = 0;
  unsigned char closer = 0;
  unsigned depth = 0;         // 0 to 15
  unsigned partsLeft = 0;     // 0 or 1
  bool awaitsOpener = false;  // between the bracketed parts of s{...}{...}

  LexState Encode() const {
    return PerlLexer::kQuoteLike | LexState{opener} << 8 | LexState{closer} << 16 |
           LexState{depth} << 24 | LexState{partsLeft} << 28 | LexState{awaitsOpener} << 29;
  }
  // Masks depth to four bits and the two flags to one bit each, the reverse of Encode; values
  // outside those ranges would not survive a round trip.
  static OpenQuote Decode(LexState state) {
    return {static_cast<unsigned char>(state >> 8), static_cast<unsigned char>(state >> 16),
            (state >> 24) & 15, (state >> 28) & 1, ((state >> 29) & 1) != 0};
  }
};

// The scan of one line: each rule takes one token from the position and gives its kind.
class PerlScan : public ScanRules<PerlLexer> {
 public:
  // state is whatever the previous line's state() returned, or kNormal for a first line.
  PerlScan(LineScan& line, LexState state) : ScanRules(line), state_(state) {}

  // A heredoc or a format declared on this line starts on the next.
  LexState state() const {
    // A heredoc opened on the line takes priority over a format, and both take priority over what
    // the line's scan left in state_.
    if (heredoc_ != 0) return heredoc_;
    return format_ ? PerlLexer::kFormat : state_;
  }

  int NextToken() {
    const std::size_t p = s_.pos();
    // At a line break in any mode other than normal, the body scanners would take zero bytes and
    // return an empty token, so Dispatch takes the line break instead. state_ is left unchanged
    // and carries to the next line.
    if (s_.EndsLine(p) && state_ != PerlLexer::kNormal) return Dispatch();
    switch (state_ & 0xFF) {
      case PerlLexer::kNormal:
        // POD starts only at the start of a line, with "=" followed by a letter, as in "=head1";
        // "==" and "= 1" stay normal code.
        if (p == 0 && s_.At(0) == '=' && IsAsciiLetter(s_.At(1))) {
          state_ = PerlLexer::kPod;
          return PodLine();
        }
        return Dispatch();
      case PerlLexer::kPod:
        return PodLine();
      case PerlLexer::kData:
        return LineComment();
      case PerlLexer::kHeredoc:
      case PerlLexer::kIndentedHeredoc:
        return HeredocLine();
      case PerlLexer::kDoubleQuoted:
        return QuotedBody('"');
      case PerlLexer::kSingleQuoted:
        return QuotedBody('\'');
      case PerlLexer::kQuoteLike:
        return QuoteLikeBody(OpenQuote::Decode(state_));
      case PerlLexer::kFormat:
        return FormatLine();
      // An unrecognized low byte is treated as normal code from this point on.
      default:
        state_ = PerlLexer::kNormal;
        return Dispatch();
    }
  }

 private:
  // Scans one token by its first byte. A quote is consumed here and state_ is set before the body
  // is scanned. QuotedBody resets state_ to kNormal when it finds the closing quote; if it does
  // not, the string's state carries over to the next line.
  int Dispatch() {
    int kind = PerlLexer::kSymbol;
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kSymbol:
        kind = Symbol();
        break;
      case Start::kString:
        s_.Advance(1);
        state_ = PerlLexer::kDoubleQuoted;
        kind = QuotedBody('"');
        break;
      case Start::kCharString:
        s_.Advance(1);
        state_ = PerlLexer::kSingleQuoted;
        kind = QuotedBody('\'');
        break;
      case Start::kComment:
        return LineComment();
      case Start::kNumber:
        kind = Number();
        break;
      case Start::kWord:
        kind = Word();
        break;
      case Start::kUnknown:
        kind = Unknown();
        break;
    }
    // After a value an operator follows, and "/" divides; after anything else a term
    // follows, and "/" starts a pattern.
    const unsigned char last = s_.At(s_.pos() - 1);
    // Keywords count as wanting a term, so in "split /,/" the slash after split starts a pattern.
    expectTerm_ = !(kind == PerlLexer::kIdentifier || kind == PerlLexer::kNumber ||
                    kind == PerlLexer::kString || kind == PerlLexer::kVariable ||
                    (kind == PerlLexer::kSymbol && (last == ')' || last == ']' || last == '}')));
    // Keeps "?" after a word such as wantarray from being read as the start of a ?...? pattern.
    afterWord_ =
        kind == PerlLexer::kKeyword || kind == PerlLexer::kOperator || kind == PerlLexer::kPragma;
    return kind;
  }

  // Moves the position past `length` bytes and returns `kind`, letting callers take a token in one
  // return.
  int Take(std::size_t length, int kind) {
    s_.Advance(length);
    return kind;
  }

  // Compares without reading past the end, and gives false if the text would run past it; empty
  // text always gives true.
  bool LooksAt(std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (s_.AtEnd(s_.pos() + i) || s_.At(s_.pos() + i) != static_cast<unsigned char>(text[i])) {
        return false;
      }
    }
    return true;
  }

  // The heredoc check comes first and does not depend on expectTerm_, so "<<END" is never split
  // into two "<" symbols. A construct that fails returns -1, and the byte then falls through to
  // the operator table.
  int Symbol() {
    const unsigned char c = s_.Current();
    if (c == '<' && LooksAt("<<")) {
      if (const int heredoc = HeredocOpener(); heredoc >= 0) return heredoc;
    }
    if (c == '/' && expectTerm_) {
      if (const int pattern = Pattern('/'); pattern >= 0) return pattern;
    }
    if (c == '<' && expectTerm_) {
      if (const int input = InputOperator(); input >= 0) return input;
    }
    // ?...? matches once where a term stands; after a value, and after a word such as
    // wantarray or shift that may end one, "?" is the conditional operator.
    if (c == '?' && expectTerm_ && !afterWord_) {
      if (const int pattern = Pattern('?'); pattern >= 0) return pattern;
    }
    const int entry = kOperatorIndex[c];
    if (entry >= 0) {
      for (const std::string_view form : kOperators[entry].forms) {
        if (!form.empty() && LooksAt(form)) return Take(form.size(), PerlLexer::kSymbol);
      }
    }
    return Take(1, PerlLexer::kSymbol);
  }

  // A pattern /.../ or ?...? with its modifiers, where a term is expected; -1 when it does
  // not close on its line, and its first character is then a symbol.
  int Pattern(unsigned char delimiter) {
    // The scan starts after the opening delimiter. A backslash skips the next byte, so /a\/b/
    // stays one pattern. A backslash that is the last byte of the line is not doubled, so the scan
    // cannot step past the line break.
    std::size_t p = s_.pos() + 1;
    while (!s_.EndsLine(p) && s_.At(p) != delimiter) {
      p += s_.At(p) == '\\' && !s_.EndsLine(p + 1) ? 2 : 1;
    }
    // Fails when the line break is reached before a delimiter, or when the delimiter byte would
    // lie past the end of the text.
    if (s_.At(p) != delimiter || s_.AtEnd(p)) return -1;
    s_.SetPos(s_.SkipRun(kLowerLetters, p + 1));
    return PerlLexer::kString;
  }

  // Where a term is expected, <> and <<>>, a readline <STDIN>, <FH> or <$fh>, and a glob
  // such as <*.c> are quote-like operators, not a less-than; -1 for anything else.
  int InputOperator() {
    // p is the byte after "<". "<<>>" reaches this point because HeredocOpener rejects ">" as a
    // terminator's first byte.
    const std::size_t p = s_.pos() + 1;
    if (s_.At(p) == '<' && s_.At(p + 1) == '>' && s_.At(p + 2) == '>')
      return Take(4, PerlLexer::kString);
    // An optional "$" and then word characters. "<>" has an empty word run ending at ">", and
    // "<STDIN>" and "<$fh>" run up to ">".
    std::size_t end = s_.SkipRun(kAsciiWordChars, s_.At(p) == '$' ? p + 1 : p);
    if (s_.At(end) != '>') {
      end = s_.SkipRun(kGlobChars, p);
      // The glob fallback needs a "*" somewhere in the run, so "<*.c>" becomes a glob while
      // "<a.b>" does not.
      if (s_.At(end) != '>' || s_.Slice(p, end - p).find('*') == std::string_view::npos) return -1;
    }
    s_.SetPos(end + 1);
    return PerlLexer::kString;
  }

  // <<"END", <<'END', <<END and <<~END: the opener is a string token and the body starts on
  // the next line; -1 when "<<" is a shift.
  int HeredocOpener() {
    // p is the byte after "<<". The terminator must begin with a letter or "_", so "1 << 2" and "1
    // <<2" stay shifts. A quoted terminator must close with the same quote, so <<"END' is
    // rejected.
    std::size_t p = s_.pos() + 2;
    const bool indented = s_.At(p) == '~';
    if (indented) ++p;
    const unsigned char quote = s_.At(p);
    const bool quoted = quote == '"' || quote == '\'';
    if (quoted) ++p;
    const std::size_t word = p;
    if (!kAsciiWordChars(s_.At(p)) || (s_.At(p) >= '0' && s_.At(p) <= '9')) return -1;
    p = s_.SkipRun(kAsciiWordChars, p);
    const std::size_t wordEnd = p;
    if (quoted) {
      if (s_.At(p) != quote) return -1;
      ++p;
    }
    // The kind goes in the low byte and a 24-bit hash of the terminator goes above it. Only the
    // hash survives, so HeredocLine compares hashes, not text. The token covers just the opener,
    // and the rest of the line is scanned normally.
    heredoc_ = (indented ? PerlLexer::kIndentedHeredoc : PerlLexer::kHeredoc) |
               (WordHash(word, wordEnd) << 8);
    s_.SetPos(p);
    return PerlLexer::kString;
  }

  // A line of a heredoc's body, or its closing word alone on its line (after blanks in an
  // indented heredoc).
  int HeredocLine() {
    // A line ends the heredoc only if it consists of the terminator at the line's start and
    // nothing else (for <<~, blanks may come first). "END;" fails because EndsLine(wordEnd) is
    // false. Any other line is taken whole as a string.
    const std::size_t p = s_.pos();
    const bool indented = (state_ & 0xFF) == PerlLexer::kIndentedHeredoc;
    const std::size_t word = indented ? s_.SkipRun(kBlankRun, p) : p;
    const std::size_t wordEnd = s_.SkipRun(kAsciiWordChars, word);
    const bool atStart = p == 0 || s_.At(p - 1) == '\n' || s_.At(p - 1) == '\r';
    if (atStart && wordEnd > word && s_.EndsLine(wordEnd) &&
        ((state_ & 0xFF) | (WordHash(word, wordEnd) << 8)) == state_) {
      state_ = PerlLexer::kNormal;
      s_.SetPos(wordEnd);
      return PerlLexer::kString;
    }
    s_.SetPos(s_.FindLineBreak(p));
    return PerlLexer::kString;
  }

  // FNV-1a over the bytes with the 32-bit offset basis and prime, cut to 24 bits so it fits above
  // the state's low byte.
  LexState WordHash(std::size_t begin, std::size_t end) const {
    LexState hash = 2166136261u;
    for (std::size_t i = begin; i < end; ++i) hash = (hash ^ s_.At(i)) * 16777619u;
    return hash & 0xFFFFFF;
  }

  // A picture or argument line of a format; the line "." ends the format.
  int FormatLine() {
    // Only "." alone at the start of a line ends the format; every other line is taken whole as a
    // string.
    if (s_.pos() == 0 && s_.At(0) == '.' && s_.EndsLine(1)) {
      state_ = PerlLexer::kNormal;
      return Take(1, PerlLexer::kString);
    }
    s_.SetPos(s_.FindLineBreak(s_.pos()));
    return PerlLexer::kString;
  }

  // Whether "format" at `word`, the first word of its line, declares a format: an optional
  // name and "=" end the line.
  bool DeclaresFormat(std::size_t word) const {
    // Only blanks may come before "format". After it, s_.pos() is the word's end. "format STDOUT
    // =" and "format =" declare a format; "format STDOUT = 1" does not.
    for (std::size_t i = 0; i < word; ++i) {
      if (!kBlankRun(s_.At(i))) return false;
    }
    std::size_t p = s_.SkipRun(kBlankRun, s_.pos());
    p = s_.SkipRun(kFormatNameChars, p);
    p = s_.SkipRun(kBlankRun, p);
    if (s_.At(p) != '=') return false;
    return s_.EndsLine(s_.SkipRun(kBlankRun, p + 1));
  }

  // Whether the word at `word` names a hash key or a method rather than a keyword: it stands
  // before "=>", alone inside braces, or after "->".
  bool IsNameNotKeyword(std::size_t word) const {
    // Examples: "print => 1", "$obj->print" and "$h{print}" all give identifiers. The braced form
    // needs "}" right after the word, with no blanks between.
    const std::size_t next = s_.SkipRun(kBlankRun, s_.pos());
    if (s_.At(next) == '=' && s_.At(next + 1) == '>') return true;
    if (word >= 2 && s_.At(word - 1) == '>' && s_.At(word - 2) == '-') return true;
    return word >= 1 && s_.At(word - 1) == '{' && s_.At(s_.pos()) == '}';
  }

  // POD, from a line that starts with "=word" up to and including the line "=cut".
  int PodLine() {
    // "=cut" ends POD only at the start of a line and when no word character follows it, so
    // "=cutting" keeps POD open. The =cut line itself is still styled as a comment.
    if (s_.pos() == 0 && LooksAt("=cut") && !kWordChars(s_.At(4))) state_ = PerlLexer::kNormal;
    s_.SetPos(s_.FindLineBreak(s_.pos()));
    return PerlLexer::kComment;
  }

  // Reached for letters and for "$", "%", "@" and "_". The special forms are checked before the
  // general word scan, because kWordChars would otherwise swallow a "%" delimiter or a punctuation
  // variable.
  int Word() {
    const std::size_t p = s_.pos();
    const unsigned char first = s_.At(p);
    const unsigned char second = s_.At(p + 1);
    if (first == '$') {
      // Two-byte variables such as $_, $0, $! and $$.
      if (kPunctuationVariableChars(second)) return Take(2, PerlLexer::kVariable);
      // "$^" at a line end, or "$^" followed by one of the listed letters (as in $^W), is a
      // variable. Any other byte after "$^" falls through to the word scan.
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
    // A quoting word takes "%" right after it as its delimiter, as in m%^/usr%.
    const std::size_t asciiEnd = s_.SkipRun(kAsciiWordChars, p);
    // In m%^/usr%, asciiEnd stops on the "%" after "m". kWordChars includes "%", so the general
    // scan would take "m%" as a single word.
    if (s_.At(asciiEnd) == '%') {
      if (const int parts = QuoteParts(s_.Slice(p, asciiEnd - p))) {
        s_.SetPos(asciiEnd);
        return QuoteLike(parts);
      }
    }
    s_.SetPos(s_.SkipRun(kWordChars, p));
    const std::string_view word = s_.TokenText();
    // Only at the start of a line. From here on, kData makes the rest of this line and every later
    // line a comment.
    if (p == 0 && (word == "__END__" || word == "__DATA__")) {
      state_ = PerlLexer::kData;
      s_.SetPos(s_.FindLineBreak(s_.pos()));
      return PerlLexer::kComment;
    }
    // For example, "s/a/b/" enters QuoteLike with two parts, while "$h{s}" and "->s" fail
    // OpensQuote and go on to the checks below.
    if (const int parts = QuoteParts(word); parts != 0 && OpensQuote(p)) return QuoteLike(parts);
    if (IsNameNotKeyword(p)) return PerlLexer::kIdentifier;
    // The word is still styled as a keyword. state() then reports kFormat, so the next lines go to
    // FormatLine.
    if (word == "format" && DeclaresFormat(p)) format_ = true;
    // Returns the keyword table's kind for a known word, and kIdentifier otherwise.
    return Keywords().Find(word, PerlLexer::kIdentifier);
  }

  // Whether a quoting word at `word` quotes what follows: not a method (->s), a hash key
  // ({s} or s => 1), or a name followed by a comma.
  bool OpensQuote(std::size_t word) const {
    if (word >= 2 && s_.At(word - 1) == '>' && s_.At(word - 2) == '-') return false;
    std::size_t p = s_.SkipRun(kBlankRun, s_.pos());
    const unsigned char c = s_.At(p);
    // A closing bracket ends the expression the word stands in, as in {s} or (y).
    if (s_.EndsLine(p) ||
        std::string_view(",;)]}>").find(static_cast<char>(c)) != std::string_view::npos ||
        (c == '=' && s_.At(p + 1) == '>')) {
      return false;
    }
    // "#" after blanks starts a comment; right after the word it is the delimiter. A
    // delimiter is one ASCII character that cannot go on a name.
    if ((c == '#' || c == '=') && p != s_.pos()) return false;
    // Letters, digits, "_" and sigils cannot delimit, and neither can bytes from 0x80 up.
    return c < 0x80 && !kWordChars(c);
  }

  int QuoteLike(int parts) {
    // Blanks are skipped before the opener, as in "s {a}{b}". partsLeft counts the parts after the
    // first, so it is 1 for s, tr and y and 0 otherwise.
    const std::size_t p = s_.SkipRun(kBlankRun, s_.pos());
    OpenQuote quote;
    quote.opener = s_.At(p);
    quote.closer = Closer(quote.opener);
    quote.partsLeft = static_cast<unsigned>(parts - 1);
    s_.SetPos(p + 1);
    return QuoteLikeBody(quote);
  }

  // The rest of a quote-like construct from the position, to its end and modifiers or to
  // the line's end, where the state keeps what is still open.
  int QuoteLikeBody(OpenQuote quote) {
    // Walks the construct until it closes or the line ends. For s/a/b/g, the middle "/" closes the
    // first part with partsLeft going to 0 and awaitsOpener staying false. The last "/" then ends
    // the construct, and "g" is taken as a modifier.
    std::size_t p = s_.pos();
    const bool paired = quote.opener != quote.closer;
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if (quote.awaitsOpener) {
        // Blanks may separate the bracketed parts, as in s{a} {b}.
        if (kBlankRun(c)) {
          ++p;
          continue;
        }
        quote.awaitsOpener = false;
        // The first byte that is not a blank becomes the second part's opener, whether or not it
        // brackets.
        if (c >= 0x80) {  // not a delimiter: the construct ends before it
          state_ = PerlLexer::kNormal;
          s_.SetPos(p);
          return PerlLexer::kString;
        }
        quote.opener = c;
        quote.closer = Closer(c);
        ++p;
        continue;
      }
      // A backslash skips the next byte, so an escaped delimiter never opens or closes a part.
      if (c == '\\' && !s_.EndsLine(p + 1)) {
        p += 2;
        continue;
      }
      ++p;
      // paired reflects the first part's delimiters. Checking again keeps a second part that
      // closes itself, as in s{a}/b/, from counting its "/" as an opener.
      if (paired && c == quote.opener && quote.opener != quote.closer) {
        // Depth is capped at 15 so it fits the four bits Encode gives it; deeper nesting is not
        // counted.
        if (quote.depth < 15) ++quote.depth;
      } else if (c == quote.closer) {
        if (quote.depth > 0) {
          --quote.depth;
        } else if (quote.partsLeft > 0) {
          --quote.partsLeft;
          quote.awaitsOpener = quote.opener != quote.closer;
        } else {
          state_ = PerlLexer::kNormal;
          // The modifiers after the closer, as in tr/a/b/cd, become part of the token.
          s_.SetPos(s_.SkipRun(kLowerLetters, p));
          return PerlLexer::kString;
        }
      }
    }
    // The construct is still open at the line's end, so its delimiters, depth and remaining parts
    // go into the state for the next line.
    state_ = quote.Encode();
    s_.SetPos(p);
    return PerlLexer::kString;
  }

  // 42, 1_000, 0x1F, 0b101, 1.5e-3 and .5; "..", ".=" and a "." before a word are symbols.
  int Number() {
    // Examples: "1..10" gives "1" then "..". ".5" is a number. "..." and ".=" are symbols, and "."
    // before a word is a one-byte symbol.
    std::size_t p = s_.pos();
    if (s_.At(p) == '.') {
      const unsigned char second = s_.At(p + 1);
      if (second == '.') return Take(s_.At(p + 2) == '.' ? 3 : 2, PerlLexer::kSymbol);
      if (second == '=') return Take(2, PerlLexer::kSymbol);
      if (!(second >= '0' && second <= '9')) return Take(1, PerlLexer::kSymbol);
    }
    // OR-ing with 0x20 lowercases a letter, so "0X1F" and "0B101" match too. Binary digits are
    // scanned with the hex-digit class.
    const unsigned char radix = s_.At(p + 1) | 0x20;
    if (s_.At(p) == '0' && (radix == 'x' || radix == 'b')) {
      s_.SetPos(s_.SkipRun(kGroupedHexDigits, p + 2));
      return PerlLexer::kNumber;
    }
    p = s_.SkipRun(kGroupedDigits, p);
    // A "." followed by another "." is a range, not a fraction, so "1..10" stops the number after
    // "1".
    if (s_.At(p) == '.' && s_.At(p + 1) != '.') p = s_.SkipRun(kGroupedDigits, p + 1);
    // An exponent is taken only when a digit follows the optional sign, so "1e" and "1e+" leave
    // the "e" out of the number.
    if ((s_.At(p) | 0x20) == 'e') {
      const std::size_t sign = s_.At(p + 1) == '+' || s_.At(p + 1) == '-' ? 1 : 0;
      if (s_.At(p + 1 + sign) >= '0' && s_.At(p + 1 + sign) <= '9') {
        p = s_.SkipRun(kGroupedDigits, p + 1 + sign);
      }
    }
    s_.SetPos(p);
    return PerlLexer::kNumber;
  }

  // A string from where it starts or resumes up to its closing quote; it runs over line
  // ends. A backslash takes the character after it.
  int QuotedBody(char quote) {
    // If the line ends before the closing quote, state_ stays in its string mode so the next line
    // resumes inside the string. A backslash that is the last byte of the line is not doubled, so
    // the scan stops at the line break.
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if (c == static_cast<unsigned char>(quote)) {
        ++p;
        state_ = PerlLexer::kNormal;
        break;
      }
      p += c == '\\' && !s_.EndsLine(p + 1) ? 2 : 1;
    }
    s_.SetPos(p);
    return PerlLexer::kString;
  }

  // The low byte holds the mode. Heredoc and quote-like states also use the bits above it.
  LexState state_;
  LexState heredoc_ = 0;    // the state of a heredoc opened on this line
  bool format_ = false;     // whether this line declares a format
  // Starts true, so a pattern at the very start of a line, such as "/foo/ and print", is
  // recognized.
  bool expectTerm_ = true;  // whether a term, rather than an operator, comes next
  bool afterWord_ = false;  // whether the last token was a keyword or a word operator
};

}  // namespace

// Each line gets a PerlScan through ScanWith; kStyles and kKinds give CodeLexer the styles and
// kinds that scan's tokens use.
PerlLexer::PerlLexer() : CodeLexer(kStyles, kKinds, ScanWith<PerlScan>) {}

}  // namespace tessaly
