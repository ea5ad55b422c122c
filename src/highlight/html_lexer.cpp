#include "highlight/html_lexer.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sAsp,
  sComment,
  sEntity,
  sIdentifier,
  sReserved,
  sSpace,
  sSymbol,
  sText,
  sUnknownWord,
  sValue
};

constexpr StyleSpec kStyles[] = {
    {"Asp", kBlack, kYellow},
    {"Comment"},
    {"Escape ampersand", kLime, kNoColor, kBold},
    {"Identifier", kNoColor, kNoColor, kBold},
    {"Reserved word", 0xFF0080, kNoColor, kBold},
    {"Space"},
    {"Symbol", kNoColor, kNoColor, kBold},
    {"Text"},
    {"Unknown word", kRed, kNoColor, kBold},
    {"Value", 0xFF8000},
};

struct KindInfo {
  std::string_view name;
  int style;
};

constexpr KindInfo kKinds[] = {
    {"tkAmpersand", sEntity},      {"tkAsp", sAsp},       {"tkComment", sComment},
    {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},  {"tkSpace", sSpace},
    {"tkString", sValue},          {"tkSymbol", sSymbol}, {"tkText", sText},
    {"tkUndefKey", sUnknownWord},  {"tkValue", sValue},
};

// Character classes -----------------------------------------------------------------------

constexpr bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Blanks inside a tag; a TAB starts a run but ends one, and NUL (which no class holds) is a
// blank too.
constexpr ByteClass kBlanks{
    [](unsigned char c) { return c <= 32 && c != '\t' && c != '\n' && c != '\r'; }};
constexpr ByteClass kTagNameLetters{[](unsigned char c) {
  return c == '!' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}};
constexpr ByteClass kDigits{IsDigit};
// An unquoted value runs to a blank or ">"; another word inside a tag stops at a quote or
// "=" too.
constexpr ByteClass kValueChars{[](unsigned char c) { return c > 32 && c != '>'; }};
constexpr ByteClass kWordChars{
    [](unsigned char c) { return c > 32 && c != '>' && c != '"' && c != '='; }};
constexpr ByteClass kTextChars{[](unsigned char c) { return c >= 32 && c != '<' && c != '&'; }};
constexpr ByteClass kQuotedChars{
    [](unsigned char c) { return c != '"' && c != '\n' && c != '\r'; }};
constexpr ByteClass kBlockText{[](unsigned char c) { return c != '>' && c != '\n' && c != '\r'; }};

// Tag names -------------------------------------------------------------------------------

constexpr std::string_view kTagNames[] = {
    "!DOCTYPE", "A",         "ABBR",      "ACRONYM",  "ADDRESS",   "APPLET",      "AREA",
    "B",        "BASE",      "BASEFONT",  "BGSOUND",  "BIG",       "BLINK",       "BLOCKQUOTE",
    "BODY",     "BR",        "BUTTON",    "CAPTION",  "CENTER",    "CITE",        "CODE",
    "COL",      "COLGROUP",  "COMMENT",   "DD",       "DEL",       "DFN",         "DIR",
    "DIV",      "DL",        "DT",        "EM",       "EMBED",     "FIELDSET",    "FONT",
    "FORM",     "FRAME",     "FRAMESET",  "H1",       "H2",        "H3",          "H4",
    "H5",       "H6",        "HEAD",      "HR",       "HTML",      "I",           "IFRAME",
    "ILAYER",   "IMG",       "INPUT",     "INS",      "ISINDEX",   "KBD",         "KEYGEN",
    "LABEL",    "LAYER",     "LEGEND",    "LI",       "LINK",      "LISTING",     "MAP",
    "MARQUEE",  "MENU",      "META",      "MULTICOL", "NEXTID",    "NOBR",        "NOEMBED",
    "NOFRAMES", "NOLAYER",   "NOSCRIPT",  "OBJECT",   "OL",        "OPTION",      "P",
    "PARAM",    "PLAINTEXT", "PRE",       "Q",        "S",         "SAMP",        "SCRIPT",
    "SELECT",   "SERVER",    "SMALL",     "SPACER",   "SPAN",      "STRIKE",      "STRONG",
    "STYLE",    "SUB",       "SUP",       "TABLE",    "TBODY",     "TD",          "TEXTAREA",
    "TFOOT",    "TH",        "THEAD",     "TITLE",    "TR",        "TT",          "U",
    "UL",       "VAR",       "WBR",       "XMP",      "/A",        "/ABBR",       "/ACRONYM",
    "/ADDRESS", "/APPLET",   "/B",        "/BIG",     "/BLINK",    "/BLOCKQUOTE", "/BODY",
    "/BUTTON",  "/CAPTION",  "/CENTER",   "/CITE",    "/CODE",     "/COLGROUP",   "/COMMENT",
    "/DD",      "/DEL",      "/DFN",      "/DIR",     "/DIV",      "/DL",         "/DT",
    "/EM",      "/EMBED",    "/FIELDSET", "/FONT",    "/FORM",     "/FRAMESET",   "/H1",
    "/H2",      "/H3",       "/H4",       "/H5",      "/H6",       "/HEAD",       "/HTML",
    "/I",       "/IFRAME",   "/ILAYER",   "/INS",     "/KBD",      "/LABEL",      "/LAYER",
    "/LEGEND",  "/LI",       "/LISTING",  "/MAP",     "/MARQUEE",  "/MENU",       "/MULTICOL",
    "/NOBR",    "/NOEMBED",  "/NOFRAMES", "/NOLAYER", "/NOSCRIPT", "/OBJECT",     "/OL",
    "/OPTION",  "/P",        "/PRE",      "/Q",       "/S",        "/SAMP",       "/SCRIPT",
    "/SELECT",  "/SERVER",   "/SMALL",    "/SPAN",    "/STRIKE",   "/STRONG",     "/STYLE",
    "/SUB",     "/SUP",      "/TABLE",    "/TBODY",   "/TD",       "/TEXTAREA",   "/TFOOT",
    "/TH",      "/THEAD",    "/TITLE",    "/TR",      "/TT",       "/U",          "/UL",
    "/VAR",     "/XMP",
};

const KeywordTable& TagNames() {
  static const KeywordTable table(kTagNames, HtmlLexer::kKeyword, KeywordTable::Case::Insensitive);
  return table;
}

// A tag name that is not listed is an unknown tag, unless the sum of its letters' places in
// the alphabet ("!" 123, "/" 122) and its digits' values reaches this bound: then it is a
// plain identifier, as the tag-name table of old had no slot for it.
constexpr unsigned kTagNameHashBound = 244;

constexpr std::array<std::uint8_t, 256> kTagNameValues = [] {
  std::array<std::uint8_t, 256> values{};
  values['!'] = 123;
  values['/'] = 122;
  for (int i = 0; i < 26; ++i) {
    values['A' + i] = static_cast<std::uint8_t>(i + 1);
    values['a' + i] = static_cast<std::uint8_t>(i + 1);
  }
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(i);
  return values;
}();

// Entities --------------------------------------------------------------------------------

// Tried in this order at every "&" of text; the first that matches, case ignored, wins.
constexpr std::string_view kEntities[] = {
    "&amp;",    "&lt;",     "&gt;",     "&quot;",   "&trade;",  "&nbsp;",   "&copy;",   "&reg;",
    "&Agrave;", "&Aacute;", "&Acirc;",  "&Atilde;", "&Auml;",   "&Aring;",  "&AElig;",  "&Ccedil;",
    "&Egrave;", "&Eacute;", "&Ecirc;",  "&Euml;",   "&Igrave;", "&Iacute;", "&Icirc;",  "&Iuml;",
    "&ETH;",    "&Ntilde;", "&Ograve;", "&Oacute;", "&Ocirc;",  "&Otilde;", "&Ouml;",   "&Oslash;",
    "&Ugrave;", "&Uacute;", "&Ucirc;",  "&Uuml;",   "&Yacute;", "&THORN;",  "&szlig;",  "&agrave;",
    "&aacute;", "&acirc;",  "&atilde;", "&auml;",   "&aring;",  "&aelig;",  "&ccedil;", "&egrave;",
    "&eacute;", "&ecirc;",  "&euml;",   "&igrave;", "&iacute;", "&icirc;",  "&iuml;",   "&eth;",
    "&ntilde;", "&ograve;", "&oacute;", "&ocirc;",  "&otilde;", "&ouml;",   "&oslash;", "&ugrave;",
    "&uacute;", "&ucirc;",  "&uuml;",   "&yacute;", "&thorn;",  "&yuml;",   "&iexcl;",  "&cent;",
    "&pound;",  "&curren;", "&yen;",    "&brvbar;", "&sect;",   "&uml;",    "&ordf;",   "&laquo;",
    "&shy;",    "&macr;",   "&deg;",    "&plusmn;", "&sup2;",   "&sup3;",   "&acute;",  "&micro;",
    "&middot;", "&cedil;",  "&sup1;",   "&ordm;",   "&raquo;",  "&frac14;", "&frac12;", "&frac34;",
    "&iquest;", "&times;",  "&divide;", "&euro;",   "&#9;",     "&#127;",   "&#128;",   "&#129;",
    "&#130;",   "&#131;",   "&#132;",   "&ldots;",  "&#134;",   "&#135;",   "&#136;",   "&#137;",
    "&#138;",   "&#139;",   "&#140;",   "&#141;",   "&#142;",   "&#143;",   "&#144;",   "&#152;",
    "&#153;",   "&#154;",   "&#155;",   "&#156;",   "&#157;",   "&#158;",   "&#159;",   "&#161;",
    "&#162;",   "&#163;",   "&#164;",   "&#165;",   "&#166;",   "&#167;",   "&#168;",   "&#170;",
    "&#175;",   "&#176;",   "&#177;",   "&#178;",   "&#180;",   "&#181;",   "&#183;",   "&#184;",
    "&#185;",   "&#186;",   "&#188;",   "&#189;",   "&#190;",   "&#191;",   "&#215;",
};

constexpr unsigned char FoldCase(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// The entities grouped by the folded character after "&", each group in list order, so that
// an "&" is compared only with the entities that can match it.
const std::array<std::vector<std::string_view>, 256>& EntitiesBySecondChar() {
  static const auto table = [] {
    std::array<std::vector<std::string_view>, 256> groups;
    for (std::string_view entity : kEntities) {
      groups[FoldCase(static_cast<unsigned char>(entity[1]))].push_back(entity);
    }
    return groups;
  }();
  return table;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(text[i])) !=
        FoldCase(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// The length of the listed entity that begins at the "&" that `rest` starts with, or 0.
std::size_t EntityLength(std::string_view rest) {
  if (rest.size() < 2) return 0;
  for (std::string_view entity :
       EntitiesBySecondChar()[FoldCase(static_cast<unsigned char>(rest[1]))]) {
    if (StartsWithIgnoringCase(rest, entity)) return entity.size();
  }
  return 0;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kLineFeed,
  kCarriageReturn,
  kQuote,
  kAmpersand,
  kTagOpen,
  kEquals,
  kTagClose,
  kWord,
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c <= 32 ? Start::kBlank : Start::kWord;
  table[0] = Start::kNul;
  table['\n'] = Start::kLineFeed;
  table['\r'] = Start::kCarriageReturn;
  table['"'] = Start::kQuote;
  table['&'] = Start::kAmpersand;
  table['<'] = Start::kTagOpen;
  table['='] = Start::kEquals;
  table['>'] = Start::kTagClose;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

class HtmlScan {
 public:
  HtmlScan(LineScan& line, std::string_view text, LexState state)
      : s_(line), text_(text), state_(state) {}

  LexState state() const { return state_; }

  int NextToken() {
    lastKind_ = Rule();
    return lastKind_;
  }

 private:
  int Rule() {
    switch (state_) {
      case HtmlLexer::kInAsp:
        return Block(HtmlLexer::kAsp, "%");
      case HtmlLexer::kInComment:
        return Block(HtmlLexer::kComment, "--");
      case HtmlLexer::kInText:
        return Text();
      default:
        return Dispatch();
    }
  }

  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a control character like any other.
        return s_.AtEnd() ? kLineEnd : Blanks();
      case Start::kBlank:
        return Blanks();
      case Start::kLineFeed:
        s_.Advance(1);
        return HtmlLexer::kSpace;
      case Start::kCarriageReturn:
        s_.Advance(s_.At(p + 1) == '\n' ? 2 : 1);
        return HtmlLexer::kSpace;
      case Start::kQuote:
        return Quoted();
      case Start::kAmpersand:
        return Entity();
      case Start::kTagOpen:
        return TagOpen();
      case Start::kEquals:
        s_.Advance(1);
        state_ = HtmlLexer::kValueNext;
        return HtmlLexer::kSymbol;
      case Start::kTagClose:
        s_.Advance(1);
        state_ = HtmlLexer::kInText;
        return HtmlLexer::kSymbol;
      case Start::kWord:
        break;
    }
    return Word();
  }

  int Blanks() {
    std::size_t p = s_.SkipRun(kBlanks, s_.pos() + 1);
    while (!s_.AtEnd(p) && s_.At(p) == 0) p = s_.SkipRun(kBlanks, p + 1);
    s_.SetPos(p);
    return HtmlLexer::kSpace;
  }

  // After "=" a quoted text is the value; elsewhere in a tag it is a string.
  int Quoted() {
    int kind = HtmlLexer::kString;
    if (state_ == HtmlLexer::kValueNext) {
      kind = HtmlLexer::kValue;
      state_ = HtmlLexer::kInTag;
    }
    std::size_t p = SkipRunAndNul(kQuotedChars, s_.pos() + 1);
    if (s_.At(p) == '"') ++p;
    s_.SetPos(p);
    return kind;
  }

  // The entity that the text scan found; an "&" inside a tag is an empty token of the kind
  // before it, or of text at the start of a line.
  int Entity() {
    int kind = lastKind_;
    if (entityLength_ != 0 && entityStart_ == s_.pos()) {
      kind = HtmlLexer::kEntity;
      s_.Advance(entityLength_);
    }
    entityLength_ = 0;
    state_ = HtmlLexer::kInText;
    return kind;
  }

  int TagOpen() {
    const std::size_t p = s_.pos() + 1;
    if (s_.At(p) == '!' && s_.At(p + 1) == '-' && s_.At(p + 2) == '-') {
      s_.SetPos(p + 3);
      state_ = HtmlLexer::kInComment;
      return HtmlLexer::kComment;
    }
    if (s_.At(p) == '%') {
      s_.SetPos(p + 1);
      state_ = HtmlLexer::kInAsp;
      return HtmlLexer::kAsp;
    }
    s_.SetPos(p);
    state_ = HtmlLexer::kTagName;
    return HtmlLexer::kSymbol;
  }

  int Word() {
    if (state_ == HtmlLexer::kTagName) {
      state_ = HtmlLexer::kInTag;
      return TagName();
    }
    const bool value = state_ == HtmlLexer::kValueNext;
    if (value) state_ = HtmlLexer::kInTag;
    s_.SkipChar();
    s_.SetPos(s_.SkipRun(value ? kValueChars : kWordChars, s_.pos()));
    return value ? HtmlLexer::kValue : HtmlLexer::kIdentifier;
  }

  // Letters, "!" and "/", then digits; the token may be empty.
  int TagName() {
    const std::size_t start = s_.pos();
    const std::size_t digits = s_.SkipRun(kTagNameLetters, start);
    s_.SetPos(s_.SkipRun(kDigits, digits));
    const std::string_view name = s_.TokenText();
    const int kind = TagNames().Find(name, HtmlLexer::kUnknownTag);
    if (kind != HtmlLexer::kUnknownTag) return kind;
    unsigned hash = 0;
    for (const char c : name) hash += kTagNameValues[static_cast<unsigned char>(c)];
    return hash >= kTagNameHashBound ? HtmlLexer::kIdentifier : HtmlLexer::kUnknownTag;
  }

  // Text runs up to a control character, a "<" or a listed entity, which is the next token;
  // an "&" that begins no listed entity is text.
  int Text() {
    const unsigned char first = s_.Current();
    if (first < 32 || first == '<') return Dispatch();
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kTextChars, p);
      if (s_.AtEnd(p) || s_.At(p) != '&') break;
      if (const std::size_t length = EntityLength(text_.substr(p))) {
        entityStart_ = p;
        entityLength_ = length;
        state_ = HtmlLexer::kEntityNext;
        break;
      }
      ++p;
    }
    s_.SetPos(p);
    return HtmlLexer::kText;
  }

  // A comment or ASP block runs to the line's end or to a ">" that follows `closer` on the
  // same line, which ends it.
  int Block(int kind, std::string_view closer) {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    std::size_t p = s_.pos();
    while (true) {
      p = SkipRunAndNul(kBlockText, p);
      if (s_.EndsLine(p)) break;
      ++p;  // a ">"
      if (p - 1 >= closer.size() && text_.substr(p - 1 - closer.size(), closer.size()) == closer) {
        state_ = HtmlLexer::kInText;
        break;
      }
    }
    s_.SetPos(p);
    return kind;
  }

  // The end of a run of the class that takes NUL bytes inside the line too.
  std::size_t SkipRunAndNul(const ByteClass& bytes, std::size_t p) const {
    p = s_.SkipRun(bytes, p);
    while (!s_.AtEnd(p) && s_.At(p) == 0) p = s_.SkipRun(bytes, p + 1);
    return p;
  }

  LineScan& s_;
  std::string_view text_;
  LexState state_;
  int lastKind_ = HtmlLexer::kText;
  std::size_t entityStart_ = 0;
  std::size_t entityLength_ = 0;
};

}  // namespace

LexState HtmlLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                             TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  HtmlScan html(scan, line, state);
  for (int kind = html.NextToken(); kind != kLineEnd; kind = html.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return html.state();
}

std::span<const StyleSpec> HtmlLexer::Styles() const {
  return kStyles;
}

std::string_view HtmlLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
