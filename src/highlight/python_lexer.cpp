#include "highlight/python_lexer.h"

#include <array>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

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

struct KindInfo {
  std::string_view name;
  int style;
};

// Characters the language does not know share the symbol look.
constexpr KindInfo kKinds[] = {
    {"tkComment", sComment}, {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},
    {"tkNumber", sNumber},   {"tkSpace", sSpace},           {"tkString", sString},
    {"tkSymbol", sSymbol},   {"tkUnknown", sSymbol},
};

// Character classes -----------------------------------------------------------------------

// Letters beyond ASCII are not among them.
constexpr ByteClass kIdentifierChars{[](unsigned char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}};
constexpr ByteClass kHexDigits{[](unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}};

// Keywords --------------------------------------------------------------------------------

// The list is small and old: "Len" and "Range" are in it, while and, or, not, is, None and
// yield are not.
constexpr std::string_view kKeywords[] = {
    "Break",   "Class", "Continue", "Def",    "Del",    "Elif",   "Else",  "Except", "Exec",
    "Finally", "For",   "From",     "Global", "If",     "Import", "In",    "Lambda", "Len",
    "Pass",    "Print", "Raise",    "Range",  "Return", "Try",    "While",
};

// Keywords match without regard to case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, PythonLexer::kKeyword,
                                  KeywordTable::Case::Insensitive);
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSymbol,
  kComment,
  kString,
  kHexNumber,
  kNumber,
  kIdentifier,
  kDot,
  kLess,
  kGreater,
  kUnknown,
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    Start start = Start::kSymbol;
    if (c >= 127) start = Start::kUnknown;
    if (kIdentifierChars(static_cast<unsigned char>(c))) start = Start::kIdentifier;
    if (c >= '0' && c <= '9') start = Start::kNumber;
    if (c >= 1 && c <= 32) start = Start::kBlank;  // CR and LF included
    table[c] = start;
  }
  table[0] = Start::kNul;
  for (const unsigned char c : std::string_view("!%?\\`|~")) table[c] = Start::kUnknown;
  table['#'] = Start::kComment;
  table['"'] = Start::kString;
  table['\''] = Start::kString;
  table['$'] = Start::kHexNumber;
  table['.'] = Start::kDot;
  table['<'] = Start::kLess;
  table['>'] = Start::kGreater;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

// The scan of one line: each rule takes one token from the position and gives its kind.
class PythonScan {
 public:
  explicit PythonScan(LineScan& line) : s_(line) {}

  int NextToken() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // Only the end of the line ends it; a NUL byte inside the line is an unknown character.
        return s_.AtEnd() ? kLineEnd : Unknown();
      case Start::kBlank:
        s_.TakeBlanksOrBreak();
        return PythonLexer::kSpace;
      case Start::kSymbol:
        return Symbol(1);
      case Start::kComment:
        s_.SetPos(s_.FindLineBreak(p));
        return PythonLexer::kComment;
      case Start::kString:
        return String();
      case Start::kHexNumber:
        s_.SetPos(s_.SkipRun(kHexDigits, p + 1));
        return PythonLexer::kNumber;
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        s_.SetPos(s_.SkipRun(kIdentifierChars, p));
        return Keywords().Find(s_.TokenText(), PythonLexer::kIdentifier);
      case Start::kDot:
        return Symbol(s_.At(p + 1) == ')' || s_.At(p + 1) == '.' ? 2 : 1);
      case Start::kLess:
        return Symbol(s_.At(p + 1) == '=' || s_.At(p + 1) == '>' ? 2 : 1);
      case Start::kGreater:
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

 private:
  int Symbol(std::size_t length) {
    s_.Advance(length);
    return PythonLexer::kSymbol;
  }

  // A string ends at the first quote of its own kind on the same line, or takes the line
  // break character that cuts it off. Three quotes open it like one, so a triple-quoted
  // string on one line shows as two string tokens.
  int String() {
    const unsigned char quote = s_.Current();
    if (s_.At(s_.pos() + 1) == quote && s_.At(s_.pos() + 2) == quote) s_.Advance(2);
    while (!s_.EndsLine(s_.pos())) {
      s_.SkipChar();
      if (s_.Current() == quote) break;
    }
    if (!s_.AtEnd()) s_.Advance(1);
    return PythonLexer::kString;
  }

  int Number() {
    std::size_t p = s_.pos() + 1;
    while (true) {
      const unsigned char c = s_.At(p);
      if (!(c >= '0' && c <= '9') && c != 'E' && c != 'e' && c != '.') break;
      if (c == '.' && s_.At(p + 1) == '.') break;
      ++p;
    }
    s_.SetPos(p);
    return PythonLexer::kNumber;
  }

  int Unknown() {
    s_.SkipChar();
    return PythonLexer::kUnknown;
  }

  LineScan& s_;
};

}  // namespace

LexState PythonLexer::ScanLine(std::string_view line, LexState, Encoding encoding,
                               TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  PythonScan python(scan);
  for (int kind = python.NextToken(); kind != kLineEnd; kind = python.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return 0;
}

std::span<const StyleSpec> PythonLexer::Styles() const {
  return kStyles;
}

std::string_view PythonLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
