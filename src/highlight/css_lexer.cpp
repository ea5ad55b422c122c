#include "highlight/css_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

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

// An unknown character shares the identifier look.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sKey, sNumber, sSpace, sString, sSymbol, sIdentifier});

// Character classes -----------------------------------------------------------------------

// Bytes beyond ASCII belong to names, so a name never splits a UTF-8 character.
constexpr bool IsNameStart(unsigned char c) {
  return IsAsciiLetter(c) || c == '_' || c >= 0x80;
}

constexpr ByteClass kNameChars{
    [](unsigned char c) { return IsNameStart(c) || IsAsciiDigit(c) || c == '-'; }};
constexpr ByteClass kCommentText = TextUntil("*");
constexpr ByteClass kApostropheText = TextUntil("'\\");
constexpr ByteClass kQuoteText = TextUntil("\"\\");
constexpr ByteClass kUrlText = TextUntil(") \t");

// Keywords --------------------------------------------------------------------------------

// The keywords of values: global values, the common keywords of layout, boxes, text, fonts,
// colours and animation.
constexpr std::string_view kValueKeywords[] = {
    "absolute",
    "alternate",
    "always",
    "auto",
    "avoid",
    "backwards",
    "baseline",
    "black",
    "blink",
    "block",
    "blue",
    "bold",
    "bolder",
    "border-box",
    "both",
    "bottom",
    "break-all",
    "break-word",
    "capitalize",
    "center",
    "circle",
    "clip",
    "collapse",
    "column",
    "column-reverse",
    "contain",
    "content-box",
    "cover",
    "crosshair",
    "currentcolor",
    "cursive",
    "dashed",
    "decimal",
    "default",
    "disc",
    "dotted",
    "double",
    "ease",
    "ease-in",
    "ease-in-out",
    "ease-out",
    "ellipsis",
    "end",
    "fantasy",
    "fixed",
    "flex",
    "flex-end",
    "flex-start",
    "forwards",
    "fuchsia",
    "gray",
    "green",
    "grey",
    "grid",
    "groove",
    "help",
    "hidden",
    "inherit",
    "initial",
    "inline",
    "inline-block",
    "inline-flex",
    "inline-grid",
    "inset",
    "inside",
    "italic",
    "justify",
    "large",
    "larger",
    "left",
    "lighter",
    "lime",
    "line-through",
    "linear",
    "list-item",
    "lowercase",
    "maroon",
    "medium",
    "middle",
    "monospace",
    "move",
    "navy",
    "no-repeat",
    "none",
    "normal",
    "not-allowed",
    "nowrap",
    "oblique",
    "olive",
    "orange",
    "outset",
    "outside",
    "overline",
    "padding-box",
    "pointer",
    "pre",
    "pre-line",
    "pre-wrap",
    "purple",
    "red",
    "relative",
    "repeat",
    "repeat-x",
    "repeat-y",
    "ridge",
    "right",
    "round",
    "row",
    "row-reverse",
    "sans-serif",
    "scroll",
    "separate",
    "serif",
    "silver",
    "small",
    "small-caps",
    "smaller",
    "solid",
    "space",
    "space-around",
    "space-between",
    "space-evenly",
    "square",
    "start",
    "static",
    "sticky",
    "stretch",
    "sub",
    "super",
    "table",
    "table-cell",
    "table-row",
    "teal",
    "text",
    "text-bottom",
    "text-top",
    "thick",
    "thin",
    "top",
    "transparent",
    "underline",
    "unset",
    "upper-roman",
    "lower-roman",
    "upper-alpha",
    "lower-alpha",
    "uppercase",
    "visible",
    "wait",
    "white",
    "wrap",
    "x-large",
    "x-small",
    "xx-large",
    "xx-small",
    "yellow",
    "revert",
    "infinite",
    "contents",
    "nowrap",
    "break-spaces",
    "aqua",
    "content",
    "min-content",
    "max-content",
    "fit-content",
    "zoom-in",
    "zoom-out",
    "grab",
    "grabbing",
    "progress",
    "text-shadow",
    "all",
    "both",
    "horizontal",
    "vertical",
    "ltr",
    "rtl",
    "outline",
    "smooth",
    "swap",
    "optional",
    "fallback",
    "paused",
    "running",
    "reverse",
    "alternate-reverse",
};

const KeywordTable& ValueKeywords() {
  static const KeywordTable table(kValueKeywords, CssLexer::kKeyword,
                                  KeywordTable::Case::Insensitive);
  return table;
}

// At-rules whose block holds rules rather than declarations.
constexpr std::string_view kRuleBlockAtRules[] = {
    "@media",     "@supports",          "@document",       "@layer", "@container",
    "@keyframes", "@-webkit-keyframes", "@-moz-keyframes", "@scope", "@-moz-document",
};

const KeywordTable& RuleBlockAtRules() {
  static const KeywordTable table(kRuleBlockAtRules, CssLexer::kKeyword,
                                  KeywordTable::Case::Insensitive);
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSlash,
  kString,
  kOpenBrace,
  kCloseBrace,
  kSemicolon,
  kColon,
  kAt,
  kBang,
  kHash,
  kDot,
  kSign,
  kNumber,
  kName,
  kOpenParenthesis,
  kSymbol,
  kUnknown,
};

constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{ByteClass{IsNameStart}, Start::kName},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf(")],>~*=[|^$&"), Start::kSymbol},
                                     {OneOf("/"), Start::kSlash},
                                     {OneOf("'\""), Start::kString},
                                     {OneOf("{"), Start::kOpenBrace},
                                     {OneOf("}"), Start::kCloseBrace},
                                     {OneOf(";"), Start::kSemicolon},
                                     {OneOf(":"), Start::kColon},
                                     {OneOf("@"), Start::kAt},
                                     {OneOf("!"), Start::kBang},
                                     {OneOf("#"), Start::kHash},
                                     {OneOf("."), Start::kDot},
                                     {OneOf("+-"), Start::kSign},
                                     {OneOf("("), Start::kOpenParenthesis}}};

// Scanner ---------------------------------------------------------------------------------

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

class CssScan : public ScanRules<CssLexer> {
 public:
  CssScan(LineScan& line, LexState state)
      : ScanRules(line),
        mode_(state & CssLexer::kModeMask),
        inValue_((state & CssLexer::kInValue) != 0),
        ruleBlockNext_((state & CssLexer::kRuleBlockNext) != 0),
        depth_((state >> CssLexer::kDepthShift) & CssLexer::kMaxDepth),
        declarations_(state >> CssLexer::kDeclarationsShift) {
    // Only the bits of open blocks count, so that equal documents give equal states.
    declarations_ &= (LexState{1} << std::min(depth_, CssLexer::kTrackedDepth)) - 1;
  }

  LexState state() const {
    return mode_ | (inValue_ ? CssLexer::kInValue : 0) |
           (ruleBlockNext_ ? CssLexer::kRuleBlockNext : 0) | (depth_ << CssLexer::kDepthShift) |
           (declarations_ << CssLexer::kDeclarationsShift);
  }

  int NextToken() {
    const bool unit = unitNext_;
    const bool url = urlNext_;
    unitNext_ = urlNext_ = false;
    switch (mode_) {
      case CssLexer::kBlockComment:
        return CommentContinuation();
      case CssLexer::kApostropheString:
        return StringContinuation('\'');
      case CssLexer::kQuoteString:
        return StringContinuation('"');
      default:
        if (url && !s_.EndsLine(s_.pos())) return Url();
        if (unit && (IsNameStart(s_.Current()) || s_.Current() == '%')) return Unit();
        return Dispatch();
    }
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    const unsigned char c = s_.Current();
    switch (kStarts[c]) {
      case Start::kNul:
        // A NUL inside the line is a blank like any other control character.
        return s_.AtEnd() ? kLineEnd : BlanksOrBreak();
      case Start::kBlank:
        return BlanksOrBreak();
      case Start::kSlash:
        return Slash();
      case Start::kString:
        s_.Advance(1);
        return StringBody(c);
      case Start::kOpenBrace:
        OpenBlock();
        return Symbol(1);
      case Start::kCloseBrace:
        CloseBlock();
        return Symbol(1);
      case Start::kSemicolon:
        inValue_ = ruleBlockNext_ = false;
        return Symbol(1);
      case Start::kColon:
        if (InDeclarations()) inValue_ = true;
        return Symbol(1);
      case Start::kAt:
        return AtRule();
      case Start::kBang:
        return Bang();
      case Start::kHash:
        return Hash();
      case Start::kDot:
        return IsAsciiDigit(s_.At(p + 1)) ? Number(p) : Symbol(1);
      case Start::kSign:
        return Sign();
      case Start::kNumber:
        return Number(p);
      case Start::kName:
        return Word();
      case Start::kOpenParenthesis:
        return Symbol(1);
      case Start::kSymbol:
        return Symbol(1);
      case Start::kUnknown:
        break;
    }
    s_.SkipChar();
    return CssLexer::kUnknown;
  }

  bool InDeclarations() const {
    if (depth_ == 0) return false;
    if (depth_ > CssLexer::kTrackedDepth) return true;
    return (declarations_ >> (depth_ - 1) & 1) != 0;
  }

  // A block holds rules after an at-rule such as @media, and declarations otherwise.
  void OpenBlock() {
    if (depth_ < CssLexer::kMaxDepth) ++depth_;
    if (depth_ <= CssLexer::kTrackedDepth && !ruleBlockNext_) {
      declarations_ |= LexState{1} << (depth_ - 1);
    }
    inValue_ = ruleBlockNext_ = false;
  }

  void CloseBlock() {
    if (depth_ > 0) {
      if (depth_ <= CssLexer::kTrackedDepth) declarations_ &= ~(LexState{1} << (depth_ - 1));
      --depth_;
    }
    inValue_ = ruleBlockNext_ = false;
  }

  // A CR, an LF or a CR LF pair alone; any other run of control bytes and spaces, NUL
  // included.
  int BlanksOrBreak() {
    const unsigned char c = s_.Current();
    return c == '\r' || c == '\n' ? Blanks() : BlanksWithNul();
  }

  int Slash() {
    if (s_.At(s_.pos() + 1) != '*') return Symbol(1);
    s_.Advance(2);
    mode_ = CssLexer::kBlockComment;
    CommentBody();
    return CssLexer::kComment;
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      p = s_.SkipRun(kCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        mode_ = CssLexer::kNormal;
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

  // The rest of a string from the position. A backslash escapes the next character; at
  // the line's end it continues the string on the next line. Otherwise an unclosed string
  // ends with its line.
  int StringBody(unsigned char quote) {
    const ByteClass& text = quote == '\'' ? kApostropheText : kQuoteText;
    std::size_t p = s_.pos();
    mode_ = CssLexer::kNormal;
    while (true) {
      p = s_.SkipRun(text, p);
      if (s_.EndsLine(p)) break;
      const unsigned char c = s_.At(p);
      if (c == quote) {
        ++p;
        break;
      }
      if (c == '\\') {
        if (s_.AtEnd(p + 1)) {
          ++p;
          mode_ = quote == '\'' ? CssLexer::kApostropheString : CssLexer::kQuoteString;
          break;
        }
        if (s_.EndsLine(p + 1)) {
          ++p;
          break;
        }
        p += 2;  // an escaped character; a UTF-8 one goes on as text
        continue;
      }
      ++p;  // a NUL inside the line
    }
    s_.SetPos(p);
    return CssLexer::kString;
  }

  // An empty line keeps the string open.
  int StringContinuation(unsigned char quote) {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    return StringBody(quote);
  }

  // "@media" and the like; a block after one of the listed ones holds rules.
  int AtRule() {
    const std::size_t end = s_.SkipRun(kNameChars, s_.pos() + 1);
    if (end == s_.pos() + 1) return Symbol(1);
    s_.SetPos(end);
    if (RuleBlockAtRules().Contains(s_.TokenText())) ruleBlockNext_ = true;
    return CssLexer::kKeyword;
  }

  int Bang() {
    const std::size_t end = s_.SkipRun(kNameChars, s_.pos() + 1);
    const std::size_t start = s_.pos() + 1;
    s_.SetPos(end);
    const std::string_view word = s_.TokenText().substr(1);
    if (EqualIgnoringCase(word, "important")) return CssLexer::kKeyword;
    s_.SetPos(start);
    return CssLexer::kSymbol;
  }

  // A colour code in a value; the name of an id in a selector.
  int Hash() {
    const std::size_t p = s_.pos() + 1;
    if (inValue_) {
      s_.SetPos(s_.SkipRun(kAsciiHexDigits, p));
      return CssLexer::kNumber;
    }
    s_.SetPos(s_.SkipRun(kNameChars, p));
    return CssLexer::kIdentifier;
  }

  // A sign before a number belongs to it; "-" before a name is part of the name
  // (-webkit-box, --custom-property).
  int Sign() {
    const std::size_t p = s_.pos();
    const unsigned char next = s_.At(p + 1);
    if (IsAsciiDigit(next) || (next == '.' && IsAsciiDigit(s_.At(p + 2)))) return Number(p + 1);
    if (s_.Current() == '-' && (IsNameStart(next) || next == '-')) return Word();
    return Symbol(1);
  }

  // Digits with a fraction and an exponent; a unit or "%" right after it is the next token.
  int Number(std::size_t p) {
    p = s_.SkipRun(kAsciiDigits, p);
    if (s_.At(p) == '.' && IsAsciiDigit(s_.At(p + 1))) p = s_.SkipRun(kAsciiDigits, p + 1);
    if ((s_.At(p) == 'e' || s_.At(p) == 'E')) {
      std::size_t exponent = p + 1;
      if (s_.At(exponent) == '+' || s_.At(exponent) == '-') ++exponent;
      if (IsAsciiDigit(s_.At(exponent))) p = s_.SkipRun(kAsciiDigits, exponent);
    }
    s_.SetPos(p);
    unitNext_ = true;
    return CssLexer::kNumber;
  }

  int Unit() {
    if (s_.Current() == '%') {
      s_.Advance(1);
    } else {
      s_.SetPos(s_.SkipRun(kNameChars, s_.pos()));
    }
    return CssLexer::kKeyword;
  }

  // A property name in a declaration block; a keyword or a name in a value; a name in a
  // selector or an at-rule's prelude. "url(" takes an unquoted address as a string.
  int Word() {
    s_.SetPos(s_.SkipRun(kNameChars, s_.pos() + 1));
    const std::string_view word = s_.TokenText();
    if (s_.Current() == '(') {
      urlNext_ = EqualIgnoringCase(word, "url");
      return CssLexer::kIdentifier;
    }
    if (InDeclarations() && !inValue_) {
      return word.starts_with("--") ? CssLexer::kIdentifier : CssLexer::kKeyword;
    }
    if (inValue_) return ValueKeywords().Find(word, CssLexer::kIdentifier);
    return CssLexer::kIdentifier;
  }

  // After "url": its "(", then an unquoted address up to the ")".
  int Url() {
    if (s_.Current() == '(') {
      urlNext_ = true;
      return Symbol(1);
    }
    const unsigned char c = s_.Current();
    if (c == '"' || c == '\'' || c == ' ' || c == '\t') return Dispatch();
    s_.SetPos(s_.SkipRun(kUrlText, s_.pos()));
    return CssLexer::kString;
  }

  LexState mode_;
  bool inValue_;
  bool ruleBlockNext_;
  LexState depth_;
  LexState declarations_;
  bool unitNext_ = false;
  bool urlNext_ = false;
};

}  // namespace

CssLexer::CssLexer() : CodeLexer(kStyles, kKinds, ScanWith<CssScan>) {}

}  // namespace tessaly
