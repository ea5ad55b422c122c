#include "highlight/basic_lexer.h"

#include <array>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String"},
    {"Symbol"},
};

constexpr StyleSpec kAspStyles[] = {
    {"Comment", kGray, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word"},
    {"Space"},
    {"String", kBlue},
    {"Symbol"},
};

struct KindInfo {
  std::string_view name;
  int style;
};

// A character that starts no token is shown like an identifier.
constexpr KindInfo kKinds[] = {
    {"tkComment", sComment}, {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},
    {"tkNumber", sNumber},   {"tkSpace", sSpace},           {"tkString", sString},
    {"tkSymbol", sSymbol},   {"tkUnknown", sIdentifier},
};

// Character classes -----------------------------------------------------------------------

constexpr ByteClass kWordChars{[](unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}};
constexpr ByteClass kNumberChars{
    [](unsigned char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }};

// Keywords --------------------------------------------------------------------------------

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
    "with",     "write",      "xor"};

// Letters match without regard to case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, BasicLexer::kKeyword, KeywordTable::Case::Insensitive);
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kString,
  kDate,
  kComment,
  kSymbol,
  kLess,
  kGreater,
  kNumber,
  kWord,
  kUnknown
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    Start start = Start::kUnknown;
    if (kWordChars(static_cast<unsigned char>(c))) start = Start::kWord;
    if (c >= '0' && c <= '9') start = Start::kNumber;
    if (c >= 1 && c <= 32) start = Start::kBlank;  // CR and LF included
    table[c] = start;
  }
  table[0] = Start::kNul;
  for (const unsigned char c : std::string_view("&()*+,-./:;=^{}")) table[c] = Start::kSymbol;
  table['"'] = Start::kString;
  table['#'] = Start::kDate;
  table['\''] = Start::kComment;
  table['<'] = Start::kLess;
  table['>'] = Start::kGreater;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

// The scan of one line: each rule takes one token from the position and gives its kind.
class BasicScan {
 public:
  explicit BasicScan(LineScan& line) : s_(line) {}

  int NextToken() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // Only the end of the line ends it; a NUL byte inside the line is an unknown character.
        return s_.AtEnd() ? kLineEnd : Unknown();
      case Start::kBlank:
        s_.TakeBlanksOrBreak();
        return BasicLexer::kSpace;
      case Start::kString:
        s_.Advance(s_.At(p + 1) == '"' && s_.At(p + 2) == '"' ? 3 : 1);
        return UpTo('"');
      case Start::kDate:
        s_.Advance(1);
        return UpTo('#');
      case Start::kComment:
        s_.SetPos(s_.FindLineBreak(p));
        return BasicLexer::kComment;
      case Start::kSymbol:
        return Symbol(1);
      case Start::kLess:
        return Symbol(s_.At(p + 1) == '=' || s_.At(p + 1) == '>' ? 2 : 1);
      case Start::kGreater:
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kNumber:
        s_.SetPos(s_.SkipRun(kNumberChars, p + 1));
        return BasicLexer::kNumber;
      case Start::kWord:
        s_.SetPos(s_.SkipRun(kWordChars, p));
        return Keywords().Find(s_.TokenText(), BasicLexer::kIdentifier);
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

 private:
  int Symbol(std::size_t length) {
    s_.Advance(length);
    return BasicLexer::kSymbol;
  }

  // Up to and including the closer, or up to the line's end: an LF or CR that ends the text
  // is taken into the token.
  int UpTo(char closer) {
    std::size_t p = s_.pos();
    while (!s_.AtEnd(p)) {
      const unsigned char c = s_.At(p++);
      if (c == static_cast<unsigned char>(closer) || c == '\n' || c == '\r') break;
    }
    s_.SetPos(p);
    return BasicLexer::kString;
  }

  int Unknown() {
    s_.SkipChar();
    return BasicLexer::kUnknown;
  }

  LineScan& s_;
};

}  // namespace

BasicLexer::BasicLexer() : styles_(kStyles) {}

LexState BasicLexer::ScanLine(std::string_view line, LexState, Encoding encoding,
                              TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  BasicScan basic(scan);
  for (int kind = basic.NextToken(); kind != kLineEnd; kind = basic.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return 0;
}

std::string_view BasicLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

AspLexer::AspLexer() : BasicLexer(kAspStyles) {}

}  // namespace tessaly
