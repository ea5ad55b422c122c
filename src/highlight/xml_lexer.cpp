#include "highlight/xml_lexer.h"

#include <array>

#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sAttributeName,
  sAttributeValue,
  sCData,
  sComment,
  sDocType,
  sElement,
  sEntity,
  sNsAttributeName,
  sNsAttributeValue,
  sProcessingInstruction,
  sSymbol,
  sText,
  sWhitespace
};

constexpr StyleSpec kStyles[] = {
    {"Attribute Name", kMaroon},
    {"Attribute Value", kNavy, kNoColor, kBold},
    {"CDATA Section", kOlive, kNoColor, kItalic},
    {"Comment", kGray, kSilver, kBold | kItalic},
    {"DOCTYPE Section", kBlue, kNoColor, kItalic},
    {"Element Name", kMaroon, kNoColor, kBold},
    {"Entity Reference", kBlue, kNoColor, kBold},
    {"Namespace Attribute Name", kRed},
    {"Namespace Attribute Value", kRed, kNoColor, kBold},
    {"Processing Instruction", kBlue},
    {"Symbol", kBlue},
    {"Text", kBlack, kNoColor, kBold},
    {"Whitespace"},
};

struct KindInfo {
  std::string_view name;
  int style;
};

constexpr KindInfo kKinds[] = {
    {"tkAposAttrValue", sAttributeValue},
    {"tkAposEntityRef", sEntity},
    {"tkAttribute", sAttributeName},
    {"tkCDATA", sCData},
    {"tkComment", sComment},
    {"tkElement", sElement},
    {"tkEntityRef", sEntity},
    {"tkEqual", sSymbol},
    {"tkProcessingInstruction", sProcessingInstruction},
    {"tkQuoteAttrValue", sAttributeValue},
    {"tkQuoteEntityRef", sEntity},
    {"tkSpace", sWhitespace},
    {"tkSymbol", sSymbol},
    {"tkText", sText},
    {"tkNsAposAttrValue", sNsAttributeValue},
    {"tkNsAposEntityRef", sEntity},
    {"tkNsAttribute", sNsAttributeName},
    {"tkNsEqual", sSymbol},
    {"tkNsQuoteAttrValue", sNsAttributeValue},
    {"tkNsQuoteEntityRef", sEntity},
    {"tkDocType", sDocType},
};

// Character classes -----------------------------------------------------------------------

// NUL is in no class; the runs that take NUL bytes inside a line step over them one by one.
constexpr ByteClass kNameChars{[](unsigned char c) {
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == ':' || (c >= 'A' && c <= 'Z') ||
         c == '_' || (c >= 'a' && c <= 'z');
}};
// A run of blanks stops at a TAB, so every TAB after the first character starts a token.
constexpr ByteClass kBlanks{
    [](unsigned char c) { return c <= ' ' && c != '\t' && c != '\n' && c != '\r'; }};
constexpr ByteClass kTextChars{[](unsigned char c) { return c >= ' ' && c != '<' && c != '&'; }};
constexpr ByteClass kEntityChars{[](unsigned char c) { return c > ' ' && c != ';'; }};
constexpr ByteClass kCommentText{
    [](unsigned char c) { return c != '-' && c != '\n' && c != '\r'; }};
constexpr ByteClass kMarkText{[](unsigned char c) { return c != '>' && c != '\n' && c != '\r'; }};
constexpr ByteClass kEqualText{
    [](unsigned char c) { return c != '"' && c != '\'' && c != '/' && c != '\n' && c != '\r'; }};
constexpr ByteClass kQuoteValueText{
    [](unsigned char c) { return c != '"' && c != '&' && c != '\n' && c != '\r'; }};
constexpr ByteClass kAposValueText{
    [](unsigned char c) { return c != '\'' && c != '&' && c != '\n' && c != '\r'; }};

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kLineFeed,
  kCarriageReturn,
  kOpen,
  kClose,
  kInState
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c <= ' ' ? Start::kBlank : Start::kInState;
  table[0] = Start::kNul;
  table['\n'] = Start::kLineFeed;
  table['\r'] = Start::kCarriageReturn;
  table['<'] = Start::kOpen;
  table['>'] = Start::kClose;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

class XmlScan {
 public:
  XmlScan(LineScan& line, std::string_view text, LexState state)
      : s_(line), text_(text), state_(state <= XmlLexer::kInDocType ? state : XmlLexer::kInText) {}

  LexState state() const { return state_; }

  int NextToken() {
    switch (state_) {
      case XmlLexer::kInCData:
        return UpToMark(XmlLexer::kCData, ']', XmlLexer::kInText);
      case XmlLexer::kInComment:
        return Comment();
      case XmlLexer::kInProcessingInstruction:
        return UpToMark(XmlLexer::kProcessingInstruction, '?', XmlLexer::kInText);
      case XmlLexer::kInText:
        return Text();
      case XmlLexer::kInDocType:
        // A declaration ends only at "]>", so one without an internal subset runs on.
        return UpToMark(XmlLexer::kDocType, ']', XmlLexer::kAttributeNext);
      default:
        return Dispatch();
    }
  }

 private:
  int Dispatch() {
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a control character like any other, so a blank.
        return s_.AtEnd() ? kLineEnd : Blanks();
      case Start::kBlank:
        return Blanks();
      case Start::kLineFeed:
        s_.Advance(1);
        return XmlLexer::kSpace;
      case Start::kCarriageReturn:
        s_.Advance(s_.At(s_.pos() + 1) == '\n' ? 2 : 1);
        return XmlLexer::kSpace;
      case Start::kOpen:
        return Open();
      case Start::kClose:
        s_.Advance(1);
        state_ = XmlLexer::kInText;
        return XmlLexer::kSymbol;
      case Start::kInState:
        break;
    }
    return InsideTag();
  }

  int Blanks() {
    s_.SetPos(SkipRunAndNul(kBlanks, s_.pos() + 1));
    return XmlLexer::kSpace;
  }

  bool Follows(std::size_t p, std::string_view text) const {
    return text_.substr(std::min(p, text_.size()), text.size()) == text;
  }

  // "<", "</", "<!", "<?" and the openers of comments, DOCTYPE declarations and CDATA
  // sections. The words after "!" are compared with case.
  int Open() {
    std::size_t p = s_.pos() + 1;
    if (s_.At(p) == '/') ++p;
    if (s_.At(p) == '?') {
      s_.SetPos(p + 1);
      state_ = XmlLexer::kInProcessingInstruction;
      return XmlLexer::kProcessingInstruction;
    }
    int kind = XmlLexer::kSymbol;
    state_ = XmlLexer::kElementNext;
    if (s_.At(p) == '!') {
      ++p;
      if (Follows(p, "--")) {
        p += 2;
        state_ = XmlLexer::kInComment;
      } else if (Follows(p, "DOCTYPE")) {
        p += 7;
        kind = XmlLexer::kDocType;
        state_ = XmlLexer::kInDocType;
      } else if (Follows(p, "[CDATA[")) {
        p += 7;
        kind = XmlLexer::kCData;
        state_ = XmlLexer::kInCData;
      }
    }
    s_.SetPos(p);
    return kind;
  }

  // The bytes 33 to 255 but "<" and ">", by the state inside a tag or a value.
  int InsideTag() {
    switch (state_) {
      case XmlLexer::kElementNext:
        return Element();
      case XmlLexer::kAttributeNext:
        return Attribute();
      case XmlLexer::kEqualNext:
        return Equal(XmlLexer::kEqual, XmlLexer::kQuoteValueNext, XmlLexer::kAposValueNext);
      case XmlLexer::kNsEqualNext:
        return Equal(XmlLexer::kNsEqual, XmlLexer::kNsQuoteValueNext, XmlLexer::kNsAposValueNext);
      case XmlLexer::kQuoteValueNext:
        return Value(kQuoteValueText, XmlLexer::kQuoteValue, XmlLexer::kQuoteEntityNext);
      case XmlLexer::kNsQuoteValueNext:
        return Value(kQuoteValueText, XmlLexer::kNsQuoteValue, XmlLexer::kNsQuoteEntityNext);
      case XmlLexer::kAposValueNext:
        return Value(kAposValueText, XmlLexer::kAposValue, XmlLexer::kAposEntityNext);
      case XmlLexer::kNsAposValueNext:
        return Value(kAposValueText, XmlLexer::kNsAposValue, XmlLexer::kNsAposEntityNext);
      case XmlLexer::kEntityNext:
        return EntityReference(XmlLexer::kEntity, XmlLexer::kInText);
      case XmlLexer::kQuoteEntityNext:
        return EntityReference(XmlLexer::kQuoteEntity, XmlLexer::kQuoteValueNext);
      case XmlLexer::kNsQuoteEntityNext:
        return EntityReference(XmlLexer::kNsQuoteEntity, XmlLexer::kNsQuoteValueNext);
      case XmlLexer::kAposEntityNext:
        return EntityReference(XmlLexer::kAposEntity, XmlLexer::kAposValueNext);
      default:  // kNsAposEntityNext; the states of the blocks and of text never get here
        return EntityReference(XmlLexer::kNsAposEntity, XmlLexer::kNsAposValueNext);
    }
  }

  int Element() {
    std::size_t p = s_.pos();
    if (s_.At(p) == '/') ++p;
    s_.SetPos(s_.SkipRun(kNameChars, p));
    state_ = XmlLexer::kAttributeNext;
    return XmlLexer::kElement;
  }

  // The name may be empty (before "/" or "=", say); the token still moves the state on.
  int Attribute() {
    const unsigned char c = s_.Current();
    if (c == '"' || c == '\'') {
      s_.Advance(1);
      return XmlLexer::kSymbol;
    }
    s_.SetPos(s_.SkipRun(kNameChars, s_.pos()));
    if (s_.TokenText().find("xmlns") != std::string_view::npos) {
      state_ = XmlLexer::kNsEqualNext;
      return XmlLexer::kNsAttribute;
    }
    state_ = XmlLexer::kEqualNext;
    return XmlLexer::kAttribute;
  }

  // Everything up to the opening quote of the value, ">" and blanks included; a "/" instead
  // ends the tag's attributes.
  int Equal(int kind, LexState quoteValue, LexState aposValue) {
    const std::size_t p = SkipRunAndNul(kEqualText, s_.pos());
    if (s_.EndsLine(p)) {
      s_.SetPos(p);
      return kind;
    }
    s_.SetPos(p + 1);
    switch (s_.At(p)) {
      case '"':
        state_ = quoteValue;
        return kind;
      case '\'':
        state_ = aposValue;
        return kind;
      default:  // "/"
        state_ = XmlLexer::kElementNext;
        return XmlLexer::kSymbol;
    }
  }

  // Stops before the closing quote (which the attribute state then gives as a symbol) and
  // before an entity reference.
  int Value(const ByteClass& text, int kind, LexState entity) {
    const std::size_t p = SkipRunAndNul(text, s_.pos());
    s_.SetPos(p);
    if (!s_.EndsLine(p)) state_ = s_.At(p) == '&' ? entity : XmlLexer::kAttributeNext;
    return kind;
  }

  // Runs to the ";" or the next blank or control character; a closing quote does not stop it.
  int EntityReference(int kind, LexState next) {
    std::size_t p = s_.SkipRun(kEntityChars, s_.pos());
    if (s_.At(p) == ';') ++p;
    s_.SetPos(p);
    state_ = next;
    return kind;
  }

  int Comment() {
    std::size_t p = s_.pos();
    if (Follows(p, "-->")) {
      s_.SetPos(p + 3);
      state_ = XmlLexer::kInText;
      return XmlLexer::kSymbol;
    }
    if (s_.EndsLine(p)) return Dispatch();
    while (true) {
      p = SkipRunAndNul(kCommentText, p);
      if (s_.EndsLine(p) || Follows(p, "-->")) break;
      ++p;  // a "-" that closes nothing
    }
    s_.SetPos(p);
    return XmlLexer::kComment;
  }

  // Runs to the line's end or past a ">" whose preceding byte on the line is `before`.
  int UpToMark(int kind, char before, LexState next) {
    std::size_t p = s_.pos();
    if (s_.EndsLine(p)) return Dispatch();
    while (true) {
      p = SkipRunAndNul(kMarkText, p);
      if (s_.EndsLine(p)) break;
      ++p;  // a ">"
      if (p >= 2 && text_[p - 2] == before) {
        state_ = next;
        break;
      }
    }
    s_.SetPos(p);
    return kind;
  }

  // Blanks belong to the text; an "&" ends it and starts an entity reference, even at the
  // very start, where the text token is empty.
  int Text() {
    const unsigned char first = s_.Current();
    if (s_.AtEnd() || first < ' ' || first == '<') return Dispatch();
    const std::size_t p = s_.SkipRun(kTextChars, s_.pos());
    if (s_.At(p) == '&' && !s_.AtEnd(p)) state_ = XmlLexer::kEntityNext;
    s_.SetPos(p);
    return XmlLexer::kText;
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
};

}  // namespace

LexState XmlLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                            TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  XmlScan xml(scan, line, state);
  for (int kind = xml.NextToken(); kind != kLineEnd; kind = xml.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return xml.state();
}

std::span<const StyleSpec> XmlLexer::Styles() const {
  return kStyles;
}

std::string_view XmlLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
