/*
 * Splits BASIC and Visual Basic source into tokens, one line at a time, and gives each token a
 * kind that the kStyles or kAspStyles attributes show. A line is scanned by BasicScan: NextToken
 * looks up the byte at the current position in kStarts, and the chosen rule moves the position
 * past one token and returns its kind. Words are matched against the case-insensitive keyword
 * table, "Rem" turns the rest of the line into a comment, and '#', '&', '<' and '>' get a closer
 * look before they are taken as symbols. No construct reaches past its line, so the lexer carries
 * no state between lines. AspLexer is the same scanner with other attributes, and AspPageLexer
 * embeds one shared AspLexer in a server page between "<%" and "%>".
 */
#include "highlight/basic_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

// Entries follow the order of StyleIndex, whose values kKinds uses to give each token kind its
// style: comments are italic, reserved words bold, and every other style keeps the default
// colours.
constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String"},
    {"Symbol"},
};

// The same seven styles in the same order for ASP code: comments get kGray and italic, strings get
// kBlue, and reserved words lose the bold they have in kStyles.
constexpr StyleSpec kAspStyles[] = {
    {"Comment", kGray, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word"},
    {"Space"},
    {"String", kBlue},
    {"Symbol"},
};

// A character that starts no token is shown like an identifier.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sIdentifier});

// Character classes -----------------------------------------------------------------------

constexpr ByteClass kOctalDigits{[](unsigned char c) { return c >= '0' && c <= '7'; }};
// kOctalDigits and kBinaryDigits are the digit runs RadixNumberOrSymbol uses after "&O" and "&B";
// hex digits use kAsciiHexDigits.
constexpr ByteClass kBinaryDigits{[](unsigned char c) { return c == '0' || c == '1'; }};
// What may stand between the two "#" of a date literal such as #1/31/2024 10:30 PM#.
constexpr ByteClass kDateChars{[](unsigned char c) {
  // The blank and comma are allowed so a date with a time part can be read, but this means the run
  // can go on over ordinary code, so DateOrSymbol also asks for a closing "#" where the run stops.
  return kAsciiWordChars(c) || c == '/' || c == '-' || c == ':' || c == '.' || c == ',' || c == ' ';
}};

// Keywords --------------------------------------------------------------------------------

constexpr std::string_view kKeywords[] = {"abs",
                                          "addhandler",
                                          "addressof",
                                          "alias",
                                          "and",
                                          "andalso",
                                          "appactivate",
                                          "array",
                                          "as",
                                          "asc",
                                          "async",
                                          "atn",
                                          "attribute",
                                          "await",
                                          "base",
                                          "beep",
                                          "begin",
                                          "boolean",
                                          "byref",
                                          "byte",
                                          "byval",
                                          "call",
                                          "case",
                                          "catch",
                                          "cbool",
                                          "cbyte",
                                          "cchar",
                                          "ccur",
                                          "cdate",
                                          "cdbl",
                                          "cdec",
                                          "char",
                                          "chdir",
                                          "chdrive",
                                          "chr",
                                          "cint",
                                          "circle",
                                          "class",
                                          "clear",
                                          "clng",
                                          "close",
                                          "cobj",
                                          "command",
                                          "compare",
                                          "const",
                                          "continue",
                                          "cos",
                                          "createobject",
                                          "csbyte",
                                          "cshort",
                                          "csng",
                                          "cstr",
                                          "ctype",
                                          "cuint",
                                          "culng",
                                          "curdir",
                                          "currency",
                                          "cushort",
                                          "cvar",
                                          "cverr",
                                          "date",
                                          "dateadd",
                                          "datediff",
                                          "datepart",
                                          "dateserial",
                                          "datevalue",
                                          "ddb",
                                          "decimal",
                                          "declare",
                                          "default",
                                          "deftype",
                                          "delegate",
                                          "dim",
                                          "dir",
                                          "directcast",
                                          "do",
                                          "doevents",
                                          "double",
                                          "each",
                                          "else",
                                          "elseif",
                                          "empty",
                                          "end",
                                          "enum",
                                          "environ",
                                          "eof",
                                          "eqv",
                                          "erase",
                                          "err",
                                          "error",
                                          "event",
                                          "exit",
                                          "exp",
                                          "explicit",
                                          "false",
                                          "fileattr",
                                          "filecopy",
                                          "filedatetime",
                                          "filelen",
                                          "finally",
                                          "fix",
                                          "for",
                                          "form",
                                          "format",
                                          "freefile",
                                          "friend",
                                          "function",
                                          "fv",
                                          "get",
                                          "getattr",
                                          "getobject",
                                          "global",
                                          "gosub",
                                          "goto",
                                          "handles",
                                          "hex",
                                          "hour",
                                          "if",
                                          "iif",
                                          "imp",
                                          "implements",
                                          "imports",
                                          "in",
                                          "inherits",
                                          "input",
                                          "instr",
                                          "int",
                                          "integer",
                                          "interface",
                                          "ipmt",
                                          "irr",
                                          "is",
                                          "isarray",
                                          "isdate",
                                          "isempty",
                                          "iserror",
                                          "ismissing",
                                          "isnot",
                                          "isnull",
                                          "isnumeric",
                                          "isobject",
                                          "iterator",
                                          "kill",
                                          "lbound",
                                          "lcase",
                                          "left",
                                          "len",
                                          "let",
                                          "lib",
                                          "like",
                                          "line",
                                          "loc",
                                          "lock",
                                          "lof",
                                          "log",
                                          "long",
                                          "loop",
                                          "lset",
                                          "ltrim",
                                          "me",
                                          "mid",
                                          "minute",
                                          "mirr",
                                          "mkdir",
                                          "mod",
                                          "module",
                                          "month",
                                          "msgbox",
                                          "mustinherit",
                                          "mustoverride",
                                          "mybase",
                                          "myclass",
                                          "name",
                                          "namespace",
                                          "narrowing",
                                          "new",
                                          "next",
                                          "not",
                                          "nothing",
                                          "notinheritable",
                                          "notoverridable",
                                          "now",
                                          "nper",
                                          "npv",
                                          "null",
                                          "object",
                                          "oct",
                                          "of",
                                          "on",
                                          "open",
                                          "operator",
                                          "option",
                                          "optional",
                                          "or",
                                          "orelse",
                                          "overloads",
                                          "overridable",
                                          "overrides",
                                          "paramarray",
                                          "partial",
                                          "pmt",
                                          "ppmt",
                                          "preserve",
                                          "print",
                                          "private",
                                          "property",
                                          "protected",
                                          "pset",
                                          "public",
                                          "put",
                                          "pv",
                                          "qbcolor",
                                          "raise",
                                          "raiseevent",
                                          "randomize",
                                          "rate",
                                          "readonly",
                                          "redim",
                                          "removehandler",
                                          "reset",
                                          "resume",
                                          "return",
                                          "rgb",
                                          "right",
                                          "rmdir",
                                          "rnd",
                                          "rset",
                                          "rtrim",
                                          "sbyte",
                                          "second",
                                          "seek",
                                          "select",
                                          "sendkeys",
                                          "set",
                                          "setattr",
                                          "sgn",
                                          "shadows",
                                          "shared",
                                          "shell",
                                          "short",
                                          "sin",
                                          "single",
                                          "sln",
                                          "space",
                                          "spc",
                                          "sqr",
                                          "static",
                                          "step",
                                          "stop",
                                          "str",
                                          "strcomp",
                                          "strconv",
                                          "string",
                                          "structure",
                                          "sub",
                                          "switch",
                                          "syd",
                                          "synclock",
                                          "system",
                                          "tab",
                                          "tan",
                                          "then",
                                          "throw",
                                          "time",
                                          "timer",
                                          "timeserial",
                                          "timevalue",
                                          "to",
                                          "trim",
                                          "true",
                                          "try",
                                          "trycast",
                                          "type",
                                          "typename",
                                          "typeof",
                                          "ubound",
                                          "ucase",
                                          "uinteger",
                                          "ulong",
                                          "unlock",
                                          "until",
                                          "ushort",
                                          "using",
                                          "val",
                                          "variant",
                                          "vartype",
                                          "version",
                                          "weekday",
                                          "wend",
                                          "when",
                                          "while",
                                          "widening",
                                          "width",
                                          "with",
                                          "withevents",
                                          "write",
                                          "writeonly",
                                          "xor",
                                          "yield"};

// Letters match without regard to case.
const KeywordTable& Keywords() {
  // Built on the first call and kept for the program's run; a word found in kKeywords gets
  // BasicLexer::kKeyword, and any other word gets the fallback kind that the caller passes to
  // Find.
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

// Every byte that none of these classes takes starts an Unknown token. '&' is listed with the
// symbols but is looked at again in NextToken in case it starts a radix number; '<' and '>' have
// their own starts because they can pair with the next byte.
constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{kAsciiWordChars, Start::kWord},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("&()*+,-./:;=^{}"), Start::kSymbol},
                                     {OneOf("\""), Start::kString},
                                     {OneOf("#"), Start::kDate},
                                     {OneOf("'"), Start::kComment},
                                     {OneOf("<"), Start::kLess},
                                     {OneOf(">"), Start::kGreater}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class BasicScan : public ScanRules<BasicLexer> {
 public:
  // The LexState argument is ignored, since no token in this scanner continues onto the next line.
  BasicScan(LineScan& line, LexState) : ScanRules(line) {}

  // Every line scans on its own, so every line ends in state 0.
  LexState state() const { return 0; }

  // Returns the kind of the token that starts at the current position, after moving the position
  // past it; p is the token's first byte.
  int NextToken() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kString:
        return QuotedString();
      case Start::kDate:
        return DateOrSymbol();
      case Start::kComment:
        return LineComment();
      case Start::kSymbol:
        // Every symbol other than '&' is one byte long, so "a+=1" gives '+' and '=' as two tokens.
        return s_.At(p) == '&' ? RadixNumberOrSymbol() : Symbol(1);
      case Start::kLess:
        // "<=" and "<>" become one two-byte symbol, as in "a<>b"; "<<" gives two one-byte symbols.
        return Symbol(s_.At(p + 1) == '=' || s_.At(p + 1) == '>' ? 2 : 1);
      case Start::kGreater:
        // Only ">=" pairs up: "><" gives '>' and then '<' as separate tokens.
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kNumber:
        return Number();
      case Start::kWord:
        return Word();
      case Start::kUnknown:
        break;
    }
    // Reached only from kUnknown, which breaks out of the switch so the switch still names every
    // Start value.
    return Unknown();
  }

 private:
  // A word; "Rem" starts a comment that runs to the line's end.
  int Word() {
    // Takes the whole run of word characters, so the token text below is the full word.
    s_.SetPos(s_.SkipRun(kAsciiWordChars, s_.pos()));
    const std::string_view word = s_.TokenText();
    // The test folds case with | 0x20, so "REM", "Rem" and "rem" all match, and the length check
    // keeps "Remark" or "Rems" an ordinary word.
    if (word.size() == 3 && (word[0] | 0x20) == 'r' && (word[1] | 0x20) == 'e' &&
        (word[2] | 0x20) == 'm') {
      // The rest of the line, up to where FindLineBreak stops, becomes part of the same comment
      // token.
      s_.SetPos(s_.FindLineBreak(s_.pos()));
      return BasicLexer::kComment;
    }
    // Any other word, such as "Dim" or "DIM", is a keyword if the table holds it, and otherwise an
    // identifier, as "counter" is.
    return Keywords().Find(word, BasicLexer::kIdentifier);
  }

  // A string up to its closing quote, "" standing for a quote inside it, or up to the line's
  // end: an LF or CR that ends the text is taken into the token.
  int QuotedString() {
    // Scanning starts at the byte after the opening quote, so that quote never ends the string.
    std::size_t p = s_.pos() + 1;
    while (!s_.AtEnd(p)) {
      const unsigned char c = s_.At(p++);
      // A doubled quote is skipped as a pair: in "a""b", the first quote after a is followed by
      // another quote, both are passed over, and the string goes on to b and its closing quote.
      if (c == '"' && s_.At(p) == '"') {
        ++p;
        continue;
      }
      // p has already moved past c, so the closing quote or the LF or CR is taken into the token;
      // without either, the string runs to the end of the text.
      if (c == '"' || c == '\n' || c == '\r') break;
    }
    // The position ends just past the closing quote or line break, or at the end of the text when
    // the string was never closed.
    s_.SetPos(p);
    return BasicLexer::kString;
  }

  // A date literal closes on its line and holds only date and time characters; otherwise "#"
  // is a symbol, as in a file number (Print #1) or a directive (#If).
  int DateOrSymbol() {
    const std::size_t p = s_.pos();
    // end is the first byte after "#" that is not a date character, and it is where a closing "#"
    // must stand.
    const std::size_t end = s_.SkipRun(kDateChars, p + 1);
    // A digit must come right after "#" and the run must stop at a "#" that is still inside the
    // text. "#1/31/2024#" becomes one string token, both "#" included. "#If" fails at the letter
    // I. In "Print #1, x" the run goes past "1, x" without reaching a "#".
    if (kAsciiDigits(s_.At(p + 1)) && s_.At(end) == '#' && !s_.AtEnd(end)) {
      s_.SetPos(end + 1);
      return BasicLexer::kString;
    }
    // Only the "#" is taken; the bytes after it are scanned again as tokens of their own.
    return Symbol(1);
  }

  // &H1F, &O17 and &B101 with an optional type character; "&" alone joins strings.
  int RadixNumberOrSymbol() {
    const std::size_t p = s_.pos();
    // The | 0x20 folds 'H', 'O' and 'B' to lower case, so "&h1f" and "&H1F" are read alike.
    const unsigned char radix = s_.At(p + 1) | 0x20;
    // A digit class is chosen before the radix letter is checked; for any other letter
    // kBinaryDigits is picked, and the next line rejects that case.
    const ByteClass& digits = radix == 'h'   ? kAsciiHexDigits
                              : radix == 'o' ? kOctalDigits
                                             : kBinaryDigits;
    // At least one digit must follow the radix letter: "&" followed by a blank, "&H" with nothing
    // valid after it, and "&Hz" all give a one-byte '&' symbol, and the bytes after it are scanned
    // again.
    if ((radix != 'h' && radix != 'o' && radix != 'b') || !digits(s_.At(p + 2))) return Symbol(1);
    // The token takes all the digits and, when one follows, a type character: "&HFF&" is one
    // number token.
    s_.SetPos(TypeSuffixEnd(s_.SkipRun(digits, p + 2)));
    return BasicLexer::kNumber;
  }

  // Digits, a fraction, an exponent with its sign and a type character: 1.5E-3, 10#, 2UL.
  int Number() {
    // The integer part; NextToken comes here only when the first byte is a digit, so the run is
    // never empty.
    std::size_t p = s_.SkipRun(kAsciiDigits, s_.pos());
    // The dot belongs to the number only when a digit follows it, so in "x = 1." the number is "1"
    // and the dot is a symbol.
    if (s_.At(p) == '.' && kAsciiDigits(s_.At(p + 1))) p = s_.SkipRun(kAsciiDigits, p + 1);
    // The | 0x20 accepts both 'e' and 'E' as the start of an exponent.
    if ((s_.At(p) | 0x20) == 'e') {
      // sign is 1 when a '+' or '-' comes right after the 'e', and 0 otherwise, so the digit check
      // looks past it.
      const std::size_t sign = s_.At(p + 1) == '+' || s_.At(p + 1) == '-' ? 1 : 0;
      // The exponent is kept only when a digit follows the optional sign. For "1.5E-3", sign is 1
      // and the run takes "3". For "1E", p stays on the 'E', which is then left to the next token
      // as part of a word.
      if (kAsciiDigits(s_.At(p + 1 + sign))) p = s_.SkipRun(kAsciiDigits, p + 1 + sign);
    }
    // A type character closes the number when one is present: "10#" and "2UL" are each one token.
    s_.SetPos(TypeSuffixEnd(p));
    return BasicLexer::kNumber;
  }

  // After a number: the type character of VB (% & ! # @) or of VB.NET (S I L D F R, US UI
  // UL), when no word goes on after it.
  std::size_t TypeSuffixEnd(std::size_t p) const {
    // Returns the position where the number ends: after a one- or two-byte type character when one
    // follows, otherwise p itself.
    const unsigned char c = s_.At(p);
    std::size_t end = p;
    // The VB type characters are each one byte; '&' and '#' here only close a number and do not
    // start a radix number or a date.
    if (std::string_view("%&!#@").find(static_cast<char>(c)) != std::string_view::npos && c != 0) {
      end = p + 1;
    } else if (std::string_view("SILDFRsildfr").find(static_cast<char>(c)) !=
                   std::string_view::npos &&
               c != 0) {
      // The single-letter VB.NET type characters, accepted in either case.
      end = p + 1;
    } else if ((c | 0x20) == 'u' &&
               std::string_view("SILsil").find(static_cast<char>(s_.At(p + 1))) !=
                   std::string_view::npos &&
               s_.At(p + 1) != 0) {
      end = p + 2;
    }
    // If a word character follows, the suffix is dropped and p is returned. In "2Lx" the number is
    // only "2", and "Lx" is scanned as a word. With no suffix, end equals p, so p is returned
    // either way.
    return kAsciiWordChars(s_.At(end)) ? p : end;
  }
};

// Server page -----------------------------------------------------------------------------

const AspLexer& AspCode() {
  // One ASP code lexer, made on the first call and kept for the program's run, serves every
  // AspPageLexer.
  static const AspLexer code;
  return code;
}

// Gives the length of the opening mark at p, or 0 when there is none; for "<%=" it gives 2, so the
// "=" is left to the code lexer.
std::size_t AspOpeningMark(std::string_view line, std::size_t p) {
  return line.substr(p, 2) == "<%" ? 2 : 0;
}

}  // namespace

// The plain BASIC lexer with kStyles.
BasicLexer::BasicLexer() : CodeLexer(kStyles, kKinds, ScanWith<BasicScan>) {}

// Lets a derived lexer supply its own style list; kKinds and the scanner stay the same, so the
// list is indexed by the same StyleIndex values as kStyles.
BasicLexer::BasicLexer(std::span<const StyleSpec> styles)
    : CodeLexer(styles, kKinds, ScanWith<BasicScan>) {}

// The same tokens as BasicLexer, shown with the kAspStyles colours.
AspLexer::AspLexer() : BasicLexer(kAspStyles) {}

// Passes the shared ASP code lexer, the styles PageStyles builds from it, sSymbol, and the
// opening-mark matcher together with "%>" as the closing mark.
AspPageLexer::AspPageLexer()
    : ServerPageLexer(AspCode(), PageStyles(AspCode()), sSymbol, {AspOpeningMark, "%>"}) {}

}  // namespace tessaly
