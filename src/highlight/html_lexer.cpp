#include "highlight/html_lexer.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"
#include "highlight/language_registry.h"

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

constexpr KindInfo kKinds[] = {
    {"tkAmpersand", sEntity},      {"tkAsp", sAsp},       {"tkComment", sComment},
    {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},  {"tkSpace", sSpace},
    {"tkString", sValue},          {"tkSymbol", sSymbol}, {"tkText", sText},
    {"tkUndefKey", sUnknownWord},  {"tkValue", sValue},
};

// Character classes -----------------------------------------------------------------------

// Blanks inside a tag; a TAB starts a run but ends one, and NUL (which no class holds) is a
// blank too.
constexpr ByteClass kBlanks{
    [](unsigned char c) { return c <= 32 && c != '\t' && c != '\n' && c != '\r'; }};
constexpr ByteClass kTagNameLetters{[](unsigned char c) {
  return c == '!' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}};
// An unquoted value runs to a blank or ">"; another word inside a tag stops at a quote or
// "=" too.
constexpr ByteClass kValueChars{[](unsigned char c) { return c > 32 && c != '>'; }};
constexpr ByteClass kWordChars{
    [](unsigned char c) { return c > 32 && c != '>' && c != '"' && c != '='; }};
constexpr ByteClass kTextChars{[](unsigned char c) { return c >= 32 && c != '<' && c != '&'; }};
constexpr ByteClass kQuotedChars = TextUntil("\"");
constexpr ByteClass kBlockText = TextUntil(">");

// Tag names -------------------------------------------------------------------------------

constexpr std::string_view kTagNames[] = {
    "!DOCTYPE",
    "A",
    "ABBR",
    "ACRONYM",
    "ADDRESS",
    "APPLET",
    "AREA",
    "B",
    "BASE",
    "BASEFONT",
    "BGSOUND",
    "BIG",
    "BLINK",
    "BLOCKQUOTE",
    "BODY",
    "BR",
    "BUTTON",
    "CAPTION",
    "CENTER",
    "CITE",
    "CODE",
    "COL",
    "COLGROUP",
    "COMMENT",
    "DD",
    "DEL",
    "DFN",
    "DIR",
    "DIV",
    "DL",
    "DT",
    "EM",
    "EMBED",
    "FIELDSET",
    "FONT",
    "FORM",
    "FRAME",
    "FRAMESET",
    "H1",
    "H2",
    "H3",
    "H4",
    "H5",
    "H6",
    "HEAD",
    "HR",
    "HTML",
    "I",
    "IFRAME",
    "ILAYER",
    "IMG",
    "INPUT",
    "INS",
    "ISINDEX",
    "KBD",
    "KEYGEN",
    "LABEL",
    "LAYER",
    "LEGEND",
    "LI",
    "LINK",
    "LISTING",
    "MAP",
    "MARQUEE",
    "MENU",
    "META",
    "MULTICOL",
    "NEXTID",
    "NOBR",
    "NOEMBED",
    "NOFRAMES",
    "NOLAYER",
    "NOSCRIPT",
    "OBJECT",
    "OL",
    "OPTION",
    "P",
    "PARAM",
    "PLAINTEXT",
    "PRE",
    "Q",
    "S",
    "SAMP",
    "SCRIPT",
    "SELECT",
    "SERVER",
    "SMALL",
    "SPACER",
    "SPAN",
    "STRIKE",
    "STRONG",
    "STYLE",
    "SUB",
    "SUP",
    "TABLE",
    "TBODY",
    "TD",
    "TEXTAREA",
    "TFOOT",
    "TH",
    "THEAD",
    "TITLE",
    "TR",
    "TT",
    "U",
    "UL",
    "VAR",
    "WBR",
    "XMP",
    "/A",
    "/ABBR",
    "/ACRONYM",
    "/ADDRESS",
    "/APPLET",
    "/B",
    "/BIG",
    "/BLINK",
    "/BLOCKQUOTE",
    "/BODY",
    "/BUTTON",
    "/CAPTION",
    "/CENTER",
    "/CITE",
    "/CODE",
    "/COLGROUP",
    "/COMMENT",
    "/DD",
    "/DEL",
    "/DFN",
    "/DIR",
    "/DIV",
    "/DL",
    "/DT",
    "/EM",
    "/EMBED",
    "/FIELDSET",
    "/FONT",
    "/FORM",
    "/FRAMESET",
    "/H1",
    "/H2",
    "/H3",
    "/H4",
    "/H5",
    "/H6",
    "/HEAD",
    "/HTML",
    "/I",
    "/IFRAME",
    "/ILAYER",
    "/INS",
    "/KBD",
    "/LABEL",
    "/LAYER",
    "/LEGEND",
    "/LI",
    "/LISTING",
    "/MAP",
    "/MARQUEE",
    "/MENU",
    "/MULTICOL",
    "/NOBR",
    "/NOEMBED",
    "/NOFRAMES",
    "/NOLAYER",
    "/NOSCRIPT",
    "/OBJECT",
    "/OL",
    "/OPTION",
    "/P",
    "/PRE",
    "/Q",
    "/S",
    "/SAMP",
    "/SCRIPT",
    "/SELECT",
    "/SERVER",
    "/SMALL",
    "/SPAN",
    "/STRIKE",
    "/STRONG",
    "/STYLE",
    "/SUB",
    "/SUP",
    "/TABLE",
    "/TBODY",
    "/TD",
    "/TEXTAREA",
    "/TFOOT",
    "/TH",
    "/THEAD",
    "/TITLE",
    "/TR",
    "/TT",
    "/U",
    "/UL",
    "/VAR",
    "/XMP",
    // The elements that HTML5 brought, and their closing forms but of the void ones.
    "ARTICLE",
    "ASIDE",
    "AUDIO",
    "BDI",
    "BDO",
    "CANVAS",
    "DATA",
    "DATALIST",
    "DETAILS",
    "DIALOG",
    "FIGCAPTION",
    "FIGURE",
    "FOOTER",
    "HEADER",
    "HGROUP",
    "MAIN",
    "MARK",
    "MATH",
    "METER",
    "NAV",
    "OPTGROUP",
    "OUTPUT",
    "PICTURE",
    "PROGRESS",
    "RP",
    "RT",
    "RUBY",
    "SEARCH",
    "SECTION",
    "SLOT",
    "SOURCE",
    "SUMMARY",
    "SVG",
    "TEMPLATE",
    "TIME",
    "TRACK",
    "VIDEO",
    "/ARTICLE",
    "/ASIDE",
    "/AUDIO",
    "/BDI",
    "/BDO",
    "/CANVAS",
    "/DATA",
    "/DATALIST",
    "/DETAILS",
    "/DIALOG",
    "/FIGCAPTION",
    "/FIGURE",
    "/FOOTER",
    "/HEADER",
    "/HGROUP",
    "/MAIN",
    "/MARK",
    "/MATH",
    "/METER",
    "/NAV",
    "/OPTGROUP",
    "/OUTPUT",
    "/PICTURE",
    "/PROGRESS",
    "/RP",
    "/RT",
    "/RUBY",
    "/SEARCH",
    "/SECTION",
    "/SLOT",
    "/SUMMARY",
    "/SVG",
    "/TEMPLATE",
    "/TIME",
    "/VIDEO",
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

// Entities ------------------------------------------------------------------------------

constexpr ByteClass kEntityNameChars{
    [](unsigned char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }};

// The length of the character reference that `rest` starts with ("&hellip;", "&#8230;",
// "&#x2026;"), or 0 when its "&" is plain text: a reference ends with its ";".
std::size_t EntityLength(std::string_view rest) {
  std::size_t p = 1;
  const auto at = [&](std::size_t i) -> unsigned char {
    return i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0;
  };
  const auto run = [&](const ByteClass& bytes, std::size_t i) {
    while (i < rest.size() && bytes(static_cast<unsigned char>(rest[i]))) ++i;
    return i;
  };
  std::size_t end = p;
  if (IsAsciiLetter(at(p))) {
    end = run(kEntityNameChars, p);
  } else if (at(p) == '#' && (at(p + 1) == 'x' || at(p + 1) == 'X')) {
    end = run(kAsciiHexDigits, p + 2);
    if (end == p + 2) return 0;
  } else if (at(p) == '#') {
    end = run(kAsciiDigits, p + 1);
    if (end == p + 1) return 0;
  } else {
    return 0;
  }
  return at(end) == ';' ? end + 1 : 0;
}

// Embedded languages ----------------------------------------------------------------------

// A script's or a style's content, scanned by its language's lexer and shown in the looks of
// this table: its comments as comments, its literals as values, its keywords as reserved
// words, the rest as text.
struct Embedded {
  const Lexer* lexer;
  std::string_view endTag;  // "</script", compared without regard to case
  int kindBase;
  LexState stateBits;
  std::vector<int> styles;
};

Embedded MakeEmbedded(std::string_view id, std::string_view endTag, int kindBase,
                      LexState stateBits) {
  Embedded embedded{&FindLanguage(id)->lexer(), endTag, kindBase, stateBits, {}};
  for (const StyleSpec& spec : embedded.lexer->Styles()) {
    const std::string_view name = spec.name;
    int style = sText;
    if (name == "Comment") style = sComment;
    if (name == "String" || name == "Number") style = sValue;
    if (name == "Reserved word" || name == "Key") style = sReserved;
    if (name == "Space") style = sSpace;
    if (name == "Symbol") style = sSymbol;
    embedded.styles.push_back(style);
  }
  return embedded;
}

const Embedded& Script() {
  static const Embedded script =
      MakeEmbedded("javascript", "</script", HtmlLexer::kScriptKinds, HtmlLexer::kInScript);
  return script;
}

const Embedded& StyleSheet() {
  static const Embedded style =
      MakeEmbedded("css", "</style", HtmlLexer::kStyleKinds, HtmlLexer::kInStyle);
  return style;
}

bool EqualIgnoringCase(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c != static_cast<unsigned char>(lower[i]) && (c | 0x20) != lower[i]) return false;
  }
  return true;
}

bool IsNameByte(unsigned char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-';
}

// Where the content ends: at the element's end tag, or at the line's end (npos).
std::size_t FindEndTag(std::string_view line, std::size_t from, std::string_view tag) {
  for (std::size_t p = line.find('<', from); p != std::string_view::npos;
       p = line.find('<', p + 1)) {
    if (line.size() - p < tag.size()) break;
    bool same = true;
    for (std::size_t i = 1; i < tag.size() && same; ++i) {
      const auto c = static_cast<unsigned char>(line[p + i]);
      same = c == static_cast<unsigned char>(tag[i]) ||
             (IsAsciiLetter(c) && (c | 0x20) == static_cast<unsigned char>(tag[i]));
    }
    const bool ends = p + tag.size() >= line.size() ||
                      !IsNameByte(static_cast<unsigned char>(line[p + tag.size()]));
    if (same && ends) return p;
  }
  return std::string_view::npos;
}

// Hands the content lexer's tokens on, moved to their place in the line, with their kinds
// and looks in this language.
class EmbeddedSink final : public TokenSink {
 public:
  EmbeddedSink(LineScan& line, std::size_t offset, const Embedded& embedded)
      : line_(line), offset_(offset), embedded_(embedded) {}

  void Take(std::span<const Token> tokens) override {
    for (const Token& token : tokens) {
      line_.SetPos(offset_ + token.start + token.length);
      const bool styled =
          token.style >= 0 && static_cast<std::size_t>(token.style) < embedded_.styles.size();
      line_.Emit(embedded_.kindBase + token.kind,
                 styled ? embedded_.styles[static_cast<std::size_t>(token.style)] : sText);
    }
  }

 private:
  LineScan& line_;
  std::size_t offset_;
  const Embedded& embedded_;
};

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

constexpr StartTable<Start> kStarts{Start::kWord,
                                    {{kControlsAndSpace, Start::kBlank},
                                     {OneOf("\n"), Start::kLineFeed},
                                     {OneOf("\r"), Start::kCarriageReturn},
                                     {OneOf("\""), Start::kQuote},
                                     {OneOf("&"), Start::kAmpersand},
                                     {OneOf("<"), Start::kTagOpen},
                                     {OneOf("="), Start::kEquals},
                                     {OneOf(">"), Start::kTagClose}}};

// Scanner ---------------------------------------------------------------------------------

class HtmlScan : public ScanRules<HtmlLexer> {
 public:
  HtmlScan(LineScan& line, std::string_view text, LexState state)
      : ScanRules(line),
        text_(text),
        state_(state & ~HtmlLexer::kElementTagMask),
        elementTag_(state & HtmlLexer::kElementTagMask) {}

  // After the ">" of a <script> or <style> tag, the state of its content.
  LexState state() const {
    if (content_ != nullptr) return content_->stateBits | content_->lexer->InitialState();
    return state_ | elementTag_;
  }
  bool EnteredContent() const { return content_ != nullptr; }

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
      case HtmlLexer::kInQuotedValue:
        if (s_.EndsLine(s_.pos())) return Dispatch();
        return QuotedRest(s_.pos(), HtmlLexer::kValue);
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
        return s_.AtEnd() ? kLineEnd : BlanksWithNul(kBlanks);
      case Start::kBlank:
        return BlanksWithNul(kBlanks);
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
        if (elementTag_ == HtmlLexer::kScriptTag) content_ = &Script();
        if (elementTag_ == HtmlLexer::kStyleTag) content_ = &StyleSheet();
        elementTag_ = 0;
        return HtmlLexer::kSymbol;
      case Start::kWord:
        break;
    }
    return Word();
  }

  // After "=" a quoted text is the value; elsewhere in a tag it is a string.
  int Quoted() {
    int kind = HtmlLexer::kString;
    if (state_ == HtmlLexer::kValueNext) kind = HtmlLexer::kValue;
    return QuotedRest(s_.pos() + 1, kind);
  }

  // A quoted text from `p` up to its closing quote. A value may hold line breaks, so one
  // that the line does not close goes on on the next line, as a browser reads it.
  int QuotedRest(std::size_t p, int kind) {
    p = SkipRunAndNul(kQuotedChars, p);
    if (s_.At(p) == '"') {
      ++p;
      if (state_ == HtmlLexer::kValueNext || state_ == HtmlLexer::kInQuotedValue) {
        state_ = HtmlLexer::kInTag;
      }
    } else {
      state_ = HtmlLexer::kInQuotedValue;
    }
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
    elementTag_ = 0;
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
    s_.SetPos(s_.SkipRun(kAsciiDigits, digits));
    const std::string_view name = s_.TokenText();
    if (EqualIgnoringCase(name, "script")) elementTag_ = HtmlLexer::kScriptTag;
    if (EqualIgnoringCase(name, "style")) elementTag_ = HtmlLexer::kStyleTag;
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

  std::string_view text_;
  LexState state_;
  LexState elementTag_;
  const Embedded* content_ = nullptr;
  int lastKind_ = HtmlLexer::kText;
  std::size_t entityStart_ = 0;
  std::size_t entityLength_ = 0;
};

// A line runs over the content of a script or a style element with that language's lexer
// and over the rest with the HTML scanner.
LexState ScanHtmlLine(const TableLexer&, std::string_view line, LexState state, Encoding encoding,
                      TokenSink& sink) {
  LineScan scan(line, encoding, sink);
  while (true) {
    if ((state & HtmlLexer::kContentMask) != 0) {
      // The content runs to its end tag, even inside a string of its language, as a browser
      // reads it; the tag itself is HTML again.
      const Embedded& content =
          (state & HtmlLexer::kContentMask) == HtmlLexer::kInStyle ? StyleSheet() : Script();
      const std::size_t from = scan.pos();
      const std::size_t endTag = FindEndTag(line, from, content.endTag);
      const std::size_t end = endTag == std::string_view::npos ? line.size() : endTag;
      EmbeddedSink contentSink(scan, from, content);
      const LexState inner =
          content.lexer->ScanLine(line.substr(from, end - from),
                                  state & HtmlLexer::kContentStateMask, encoding, contentSink);
      if (endTag == std::string_view::npos) {
        state = content.stateBits | (inner & HtmlLexer::kContentStateMask);
        break;
      }
      state = HtmlLexer::kInText;
    }
    HtmlScan html(scan, line, state);
    int kind = html.NextToken();
    for (; kind != kLineEnd; kind = html.NextToken()) {
      scan.Emit(kind, kKinds[kind].style);
      if (html.EnteredContent()) break;
    }
    state = html.state();
    if (kind == kLineEnd) break;
  }
  scan.Flush();
  return state;
}

}  // namespace

HtmlLexer::HtmlLexer() : TableLexer(kStyles, kKinds, ScanHtmlLine) {}

std::string_view HtmlLexer::KindName(int kind) const {
  if (kind >= kStyleKinds) return StyleSheet().lexer->KindName(kind - kStyleKinds);
  if (kind >= kScriptKinds) return Script().lexer->KindName(kind - kScriptKinds);
  return TableLexer::KindName(kind);
}

}  // namespace tessaly
