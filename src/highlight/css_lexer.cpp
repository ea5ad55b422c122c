#include "highlight/css_lexer.h"

#include <array>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sKey, sNumber, sSpace, sString, sSymbol };

constexpr StyleSpec kStyles[] = {
    {"Comment", kGray, kNoColor, kItalic},
    {"Identifier", kGreen},
    {"Key", kNavy, kNoColor, kBold},
    {"Number", kFuchsia},
    {"Space"},
    {"String", kBlue, kNoColor, kBold},
    {"Symbol", kNavy, kNoColor, kBold},
};

struct KindInfo {
  std::string_view name;
  int style;
};

// An unknown character shares the identifier look.
constexpr KindInfo kKinds[] = {
    {"tkComment", sComment}, {"tkIdentifier", sIdentifier}, {"tkKey", sKey},
    {"tkNumber", sNumber},   {"tkSpace", sSpace},           {"tkString", sString},
    {"tkSymbol", sSymbol},   {"tkUnknown", sIdentifier},
};

// Character classes -----------------------------------------------------------------------

constexpr bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

constexpr ByteClass kDigits{IsDigit};
constexpr ByteClass kWordChars{[](unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}};
constexpr ByteClass kHexDigits{
    [](unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }};
// "E" and "e" count wherever they appear, so 12em is the number 12e and the word m.
constexpr ByteClass kNumberChars{
    [](unsigned char c) { return IsDigit(c) || c == 'E' || c == 'e' || c == '.'; }};
constexpr ByteClass kCommentText{
    [](unsigned char c) { return c != '*' && c != '\n' && c != '\r'; }};
constexpr ByteClass kStringText{
    [](unsigned char c) { return c != '\'' && c != '\n' && c != '\r'; }};

// Keywords --------------------------------------------------------------------------------

// Property-name words; a compound name such as font-family is two words and a hyphen.
constexpr std::string_view kKeywords[] = {
    "align",   "background", "bottom",     "color",  "em",    "face",   "family",
    "font",    "height",     "horizontal", "left",   "line",  "margin", "overflow",
    "padding", "position",   "pt",         "px",     "right", "shape",  "size",
    "text",    "top",        "vertical",   "weight", "width"};

const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, CssLexer::kKeyword, KeywordTable::Case::Insensitive);
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kHexCode,
  kString,
  kParenthesis,
  kSlash,
  kNumber,
  kWord,
  kBrace,
  kUnknown,
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    Start start = Start::kUnknown;
    if (kWordChars(byte)) start = Start::kWord;
    if (IsDigit(byte)) start = Start::kNumber;
    if (c >= 1 && c <= 32) start = Start::kBlank;  // CR and LF included
    table[c] = start;
  }
  table[0] = Start::kNul;
  table['#'] = Start::kHexCode;
  table['$'] = Start::kHexCode;
  table['\''] = Start::kString;
  table['('] = Start::kParenthesis;
  table[')'] = Start::kParenthesis;
  table['/'] = Start::kSlash;
  table['{'] = Start::kBrace;
  table['}'] = Start::kBrace;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

class CssScan {
 public:
  CssScan(LineScan& line, LexState state)
      : s_(line), state_(state == CssLexer::kBlockComment ? state : CssLexer::kNormal) {}

  LexState state() const { return state_; }

  int NextToken() {
    if (state_ == CssLexer::kBlockComment) return CommentContinuation();
    return Dispatch();
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a blank like any other control character.
        return s_.AtEnd() ? kLineEnd : Blanks();
      case Start::kBlank:
        return Blanks();
      case Start::kHexCode:
        s_.SetPos(s_.SkipRun(kHexDigits, p + 1));
        return CssLexer::kNumber;
      case Start::kString:
        return String();
      case Start::kParenthesis:
        s_.Advance(1);
        return CssLexer::kSymbol;
      case Start::kSlash:
        return Slash();
      case Start::kNumber:
        return Number();
      case Start::kWord:
        s_.SetPos(s_.SkipRun(kWordChars, p));
        return Keywords().Find(s_.TokenText(), CssLexer::kIdentifier);
      case Start::kBrace:
        // Braces take the digits that follow them and share the string look.
        s_.SetPos(s_.SkipRun(kDigits, p + 1));
        return CssLexer::kString;
      case Start::kUnknown:
        break;
    }
    s_.SkipChar();
    return CssLexer::kUnknown;
  }

  // A CR, an LF or a CR LF pair alone; any other run of control bytes and spaces, NUL
  // included.
  int Blanks() {
    const unsigned char c = s_.Current();
    if (c == '\r' || c == '\n') {
      s_.TakeBlanksOrBreak();
      return CssLexer::kSpace;
    }
    std::size_t p = s_.SkipRun(kBlankRun, s_.pos() + 1);
    while (!s_.AtEnd(p) && s_.At(p) == 0) p = s_.SkipRun(kBlankRun, p + 1);
    s_.SetPos(p);
    return CssLexer::kSpace;
  }

  // An unclosed string ends before the line break. A string of three opening quotes keeps
  // all three in its start.
  int String() {
    std::size_t p = s_.pos();
    if (s_.At(p + 1) == '\'' && s_.At(p + 2) == '\'') p += 2;
    p = s_.SkipRun(kStringText, p + 1);
    // SkipRun stops at a NUL, which belongs to the string.
    while (!s_.AtEnd(p) && s_.At(p) == 0) p = s_.SkipRun(kStringText, p + 1);
    if (s_.At(p) == '\'') ++p;
    s_.SetPos(p);
    return CssLexer::kString;
  }

  int Slash() {
    s_.Advance(1);
    if (s_.Current() != '*') return CssLexer::kSymbol;
    s_.Advance(1);
    state_ = CssLexer::kBlockComment;
    CommentBody();
    return CssLexer::kComment;
  }

  // A dot belongs to the number unless another dot follows it.
  int Number() {
    std::size_t p = s_.pos() + 1;
    while (kNumberChars(s_.At(p)) && !(s_.At(p) == '.' && s_.At(p + 1) == '.')) ++p;
    s_.SetPos(p);
    return CssLexer::kNumber;
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      p = s_.SkipRun(kCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = CssLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // Inside a comment a line break is a blank of its own; the comment goes on after it.
  int CommentContinuation() {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    CommentBody();
    return CssLexer::kComment;
  }

  LineScan& s_;
  LexState state_;
};

}  // namespace

LexState CssLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                            TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  CssScan css(scan, state);
  for (int kind = css.NextToken(); kind != kLineEnd; kind = css.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return css.state();
}

std::span<const StyleSpec> CssLexer::Styles() const {
  return kStyles;
}

std::string_view CssLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
