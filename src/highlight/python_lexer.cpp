#include "highlight/python_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

constexpr StyleSpec kStyles[] = {
    {"Comment", kTeal, kNoColor, kItalic},
    {"Identifier"},
    {"Number", kBlue},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String", kBlue},
    {"Symbol"},
};

// Characters the language does not know share the symbol look.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sSymbol});

// Character classes -----------------------------------------------------------------------

// Octal and binary digits, which underscores may group too.
constexpr ByteClass kOctalDigits{
    [](unsigned char c) { return (c >= '0' && c <= '7') || c == '_'; }};
constexpr ByteClass kBinaryDigits{[](unsigned char c) { return c == '0' || c == '1' || c == '_'; }};
// The bytes that a string runs over without a closer look.
constexpr ByteClass kSingleQuotedText = TextUntil("'\\");
constexpr ByteClass kDoubleQuotedText = TextUntil("\"\\");

// Keywords --------------------------------------------------------------------------------

// The keywords of Python 3. The soft keywords "match", "case" and "type" are left out: they
// are keywords only at the start of their statements and far more often plain names.
constexpr std::string_view kKeywords[] = {
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield",
};

// Keywords match with their exact letter case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, PythonLexer::kKeyword, KeywordTable::Case::Sensitive);
  return table;
}

// The letters that may stand before a string's quote: raw, bytes, unicode, formatted.
constexpr bool IsStringPrefix(std::string_view word) {
  if (word.empty() || word.size() > 2) return false;
  for (const char c : word) {
    switch (c) {
      case 'r':
      case 'R':
      case 'b':
      case 'B':
      case 'u':
      case 'U':
      case 'f':
      case 'F':
        break;
      default:
        return false;
    }
  }
  return true;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSymbol,
  kComment,
  kString,
  kNumber,
  kIdentifier,
  kDot,
  kLess,
  kGreater,
  kUnknown,
};

constexpr StartTable<Start> kStarts{Start::kSymbol,
                                    {{kDeleteAndBeyond, Start::kUnknown},
                                     {kAsciiWordChars, Start::kIdentifier},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("$?`"), Start::kUnknown},
                                     {OneOf("#"), Start::kComment},
                                     {OneOf("\"'"), Start::kString},
                                     {OneOf("."), Start::kDot},
                                     {OneOf("<"), Start::kLess},
                                     {OneOf(">"), Start::kGreater}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class PythonScan : public StateScan<PythonLexer> {
 public:
  using StateScan::StateScan;

  int NextToken() {
    switch (state_) {
      case PythonLexer::kTripleSingle:
      case PythonLexer::kTripleDouble:
      case PythonLexer::kSingleContinued:
      case PythonLexer::kDoubleContinued:
        return StringContinuation();
      default:
        state_ = PythonLexer::kNormal;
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
      case Start::kSymbol:
        return Symbol(1);
      case Start::kComment:
        return LineComment();
      case Start::kString:
        return StringFrom(p);
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        return Word();
      case Start::kDot:
        if (s_.At(p + 1) >= '0' && s_.At(p + 1) <= '9') return Number();
        return Symbol(s_.At(p + 1) == '.' && s_.At(p + 2) == '.' ? 3 : 1);
      case Start::kLess:
        return Symbol(s_.At(p + 1) == '=' || s_.At(p + 1) == '>' ? 2 : 1);
      case Start::kGreater:
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

  // A word, or the prefix letters of a string that follows them at once.
  int Word() {
    const std::size_t end = s_.SkipRun(kAsciiWordChars, s_.pos());
    if ((s_.At(end) == '\'' || s_.At(end) == '"') &&
        IsStringPrefix(std::string_view(s_.TokenText().data(), end - s_.pos()))) {
      return StringFrom(end);
    }
    s_.SetPos(end);
    return Keywords().Find(s_.TokenText(), PythonLexer::kIdentifier);
  }

  // A string from its opening quote at `quote`: three quotes open one that may run over
  // line ends, one quote one that ends with its line unless a backslash continues it.
  int StringFrom(std::size_t quote) {
    const unsigned char q = s_.At(quote);
    const bool triple = s_.At(quote + 1) == q && s_.At(quote + 2) == q;
    if (triple) {
      state_ = q == '\'' ? PythonLexer::kTripleSingle : PythonLexer::kTripleDouble;
      s_.SetPos(quote + 3);
    } else {
      state_ = q == '\'' ? PythonLexer::kSingleContinued : PythonLexer::kDoubleContinued;
      s_.SetPos(quote + 1);
    }
    StringBody();
    return PythonLexer::kString;
  }

  // The rest of the string of the state from the position. A backslash takes the character
  // after it along; one at the very end of the line continues the string. A one-quote string
  // that meets the end of its line without one ends there.
  void StringBody() {
    const bool triple =
        state_ == PythonLexer::kTripleSingle || state_ == PythonLexer::kTripleDouble;
    const bool single =
        state_ == PythonLexer::kTripleSingle || state_ == PythonLexer::kSingleContinued;
    const unsigned char quote = single ? '\'' : '"';
    const ByteClass& text = single ? kSingleQuotedText : kDoubleQuotedText;
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(text, p);
      if (s_.EndsLine(p)) {
        if (!triple) state_ = PythonLexer::kNormal;  // unclosed, and not continued
        break;
      }
      const unsigned char c = s_.At(p);
      if (c == '\\') {
        if (s_.AtEnd(p + 1)) {
          ++p;  // the string goes on in the next line
          break;
        }
        // The escaped character is taken along; only an ASCII one can end the string, so
        // the scan may step into a longer one and run on over the rest of its bytes.
        p += s_.EndsLine(p + 1) ? 1 : 2;
        continue;
      }
      if (c == quote && (!triple || (s_.At(p + 1) == quote && s_.At(p + 2) == quote))) {
        p += triple ? 3 : 1;
        state_ = PythonLexer::kNormal;
        break;
      }
      ++p;  // a lone quote inside a triple-quoted string, or a NUL
    }
    s_.SetPos(p);
  }

  // A line inside a string: a line break character is a blank of its own, and the string goes
  // on after it; an empty line keeps the string open.
  int StringContinuation() {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return PythonLexer::kSpace;
    }
    StringBody();
    return PythonLexer::kString;
  }

  // Decimal numbers with a fraction, an exponent and an imaginary "j"; hexadecimal, octal
  // and binary ones after 0x, 0o and 0b; digits grouped by underscores; Python 2's "L".
  int Number() {
    std::size_t p = s_.pos();
    const unsigned char radix = s_.At(p + 1) | 0x20;
    if (s_.At(p) == '0' && (radix == 'x' || radix == 'o' || radix == 'b')) {
      const ByteClass& digits = radix == 'x'   ? kGroupedHexDigits
                                : radix == 'o' ? kOctalDigits
                                               : kBinaryDigits;
      p = s_.SkipRun(digits, p + 2);
    } else {
      p = s_.SkipRun(kGroupedDigits, p);
      if (s_.At(p) == '.' && s_.At(p + 1) != '.') p = s_.SkipRun(kGroupedDigits, p + 1);
      if ((s_.At(p) | 0x20) == 'e') {
        std::size_t exponent = p + 1;
        if (s_.At(exponent) == '+' || s_.At(exponent) == '-') ++exponent;
        if (s_.At(exponent) >= '0' && s_.At(exponent) <= '9') {
          p = s_.SkipRun(kGroupedDigits, exponent);
        }
      }
      if ((s_.At(p) | 0x20) == 'j') ++p;
    }
    if ((s_.At(p) | 0x20) == 'l') ++p;
    s_.SetPos(p);
    return PythonLexer::kNumber;
  }
};

}  // namespace

PythonLexer::PythonLexer() : CodeLexer(kStyles, kKinds, ScanWith<PythonScan>) {}

}  // namespace tessaly
