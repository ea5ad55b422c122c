#include "highlight/xml_lexer.h"

#include <array>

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
constexpr bool IsNameChar(unsigned char c) {
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == ':' || (c >= 'A' && c <= 'Z') ||
         c == '_' || (c >= 'a' && c <= 'z');
}
constexpr ByteClass kNameChars{IsNameChar};
constexpr ByteClass kEntityNameChars{[](unsigned char c) { return IsNameChar(c) || c == '#'; }};
// A run of blanks stops at a TAB, so every TAB after the first character starts a token.
constexpr ByteClass kBlanks{
    [](unsigned char c) { return c <= ' ' && c != '\t' && c != '\n' && c != '\r'; }};
constexpr ByteClass kTextChars{[](unsigned char c) { return c >= ' ' && c != '<' && c != '&'; }};
// An unquoted value, as HTML writes them, runs to a blank or the end of the tag.
constexpr ByteClass kUnquotedValueChars{[](unsigned char c) { return c > ' ' && c != '>'; }};
constexpr ByteClass kCommentText = TextUntil("-");
constexpr ByteClass kCDataText = TextUntil("]");
constexpr ByteClass kInstructionText = TextUntil("?");
constexpr ByteClass kQuoteValueText = TextUntil("\"&");
constexpr ByteClass kAposValueText = TextUntil("'&");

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

constexpr StartTable<Start> kStarts{Start::kInState,
                                    {{kControlsAndSpace, Start::kBlank},
                                     {OneOf("\n"), Start::kLineFeed},
                                     {OneOf("\r"), Start::kCarriageReturn},
                                     {OneOf("<"), Start::kOpen},
                                     {OneOf(">"), Start::kClose}}};

// The kinds and states of a value, plain or declaring a namespace.
struct ValueRules {
  int quoteKind;
  int aposKind;
  int quoteEntityKind;
  int aposEntityKind;
  int equalKind;
  LexState inQuote;
  LexState inApos;
  LexState quoteEntityNext;
  LexState aposEntityNext;
  LexState valueNext;
};

constexpr ValueRules kPlainValue{XmlLexer::kQuoteValue,     XmlLexer::kAposValue,
                                 XmlLexer::kQuoteEntity,    XmlLexer::kAposEntity,
                                 XmlLexer::kEqual,          XmlLexer::kInQuoteValue,
                                 XmlLexer::kInAposValue,    XmlLexer::kQuoteEntityNext,
                                 XmlLexer::kAposEntityNext, XmlLexer::kValueNext};
constexpr ValueRules kNsValue{XmlLexer::kNsQuoteValue,     XmlLexer::kNsAposValue,
                              XmlLexer::kNsQuoteEntity,    XmlLexer::kNsAposEntity,
                              XmlLexer::kNsEqual,          XmlLexer::kInNsQuoteValue,
                              XmlLexer::kInNsAposValue,    XmlLexer::kNsQuoteEntityNext,
                              XmlLexer::kNsAposEntityNext, XmlLexer::kNsValueNext};

// Scanner ---------------------------------------------------------------------------------

class XmlScan : public StateScan<XmlLexer> {
 public:
  XmlScan(LineScan& line, LexState state)
      : StateScan(line, state <= XmlLexer::kNsValueNext ? state : XmlLexer::kInText),
        text_(line.Slice(0, line.size())) {}

  int NextToken() {
    switch (state_) {
      case XmlLexer::kInCData:
        return BlockContinuation(XmlLexer::kCData, kCDataText, "]]>");
      case XmlLexer::kInComment:
        return BlockContinuation(XmlLexer::kComment, kCommentText, "-->");
      case XmlLexer::kInProcessingInstruction:
        return BlockContinuation(XmlLexer::kProcessingInstruction, kInstructionText, "?>");
      case XmlLexer::kInDocType:
      case XmlLexer::kInDocTypeSubset:
        if (s_.EndsLine(s_.pos())) return Dispatch();
        return DocTypeBody();
      case XmlLexer::kInText:
        return Text();
      case XmlLexer::kInQuoteValue:
      case XmlLexer::kInNsQuoteValue:
      case XmlLexer::kInAposValue:
      case XmlLexer::kInNsAposValue:
        // Blanks inside a value belong to it; only a line break is a blank of its own.
        if (s_.EndsLine(s_.pos())) return Dispatch();
        return InsideTag();
      default:
        return Dispatch();
    }
  }

 private:
  int Dispatch() {
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a control character like any other, so a blank.
        return s_.AtEnd() ? kLineEnd : BlanksWithNul(kBlanks);
      case Start::kBlank:
        return BlanksWithNul(kBlanks);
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

  bool Follows(std::size_t p, std::string_view text) const {
    return text_.substr(std::min(p, text_.size()), text.size()) == text;
  }

  // A comment, CDATA section, processing instruction or DOCTYPE declaration takes its opener
  // into its first token; "<", "</" and "<!" open a tag. The words after "!" are compared
  // with case.
  int Open() {
    const std::size_t p = s_.pos() + 1;
    if (s_.At(p) == '?') {
      return BlockStart(p + 1, XmlLexer::kInProcessingInstruction, XmlLexer::kProcessingInstruction,
                        kInstructionText, "?>");
    }
    if (s_.At(p) == '!') {
      if (Follows(p + 1, "--")) {
        return BlockStart(p + 3, XmlLexer::kInComment, XmlLexer::kComment, kCommentText, "-->");
      }
      if (Follows(p + 1, "[CDATA[")) {
        return BlockStart(p + 8, XmlLexer::kInCData, XmlLexer::kCData, kCDataText, "]]>");
      }
      if (Follows(p + 1, "DOCTYPE")) {
        s_.SetPos(p + 8);
        state_ = XmlLexer::kInDocType;
        return DocTypeBody();
      }
    }
    s_.SetPos(s_.At(p) == '/' || s_.At(p) == '!' ? p + 1 : p);
    state_ = XmlLexer::kElementNext;
    return XmlLexer::kSymbol;
  }

  int BlockStart(std::size_t p, LexState state, int kind, const ByteClass& text,
                 std::string_view closer) {
    state_ = state;
    s_.SetPos(BlockEnd(p, text, closer));
    return kind;
  }

  // A line inside a block; an empty one keeps the block open.
  int BlockContinuation(int kind, const ByteClass& text, std::string_view closer) {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    s_.SetPos(BlockEnd(s_.pos(), text, closer));
    return kind;
  }

  // The end of the block's text on this line: past its closer, which returns to text, or
  // the line's end.
  std::size_t BlockEnd(std::size_t p, const ByteClass& text, std::string_view closer) {
    while (true) {
      p = s_.SkipRunWithNul(text, p);
      if (s_.EndsLine(p)) return p;
      if (Follows(p, closer)) {
        state_ = XmlLexer::kInText;
        return p + closer.size();
      }
      ++p;
    }
  }

  // A DOCTYPE declaration ends at its ">", unless the ">" lies in its internal subset
  // ("[...]"), which may span lines.
  int DocTypeBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p++);
      if (state_ == XmlLexer::kInDocTypeSubset) {
        if (c == ']') state_ = XmlLexer::kInDocType;
      } else if (c == '[') {
        state_ = XmlLexer::kInDocTypeSubset;
      } else if (c == '>') {
        state_ = XmlLexer::kInText;
        break;
      }
    }
    s_.SetPos(p);
    return XmlLexer::kDocType;
  }

  // The bytes 33 to 255 but "<" and ">", by the state inside a tag or a value.
  int InsideTag() {
    switch (state_) {
      case XmlLexer::kElementNext:
        return Element();
      case XmlLexer::kEqualNext:
        return Equal(kPlainValue);
      case XmlLexer::kNsEqualNext:
        return Equal(kNsValue);
      case XmlLexer::kValueNext:
        return ValueStart(kPlainValue);
      case XmlLexer::kNsValueNext:
        return ValueStart(kNsValue);
      case XmlLexer::kInQuoteValue:
        return ValueBody(s_.pos(), '"', kPlainValue);
      case XmlLexer::kInNsQuoteValue:
        return ValueBody(s_.pos(), '"', kNsValue);
      case XmlLexer::kInAposValue:
        return ValueBody(s_.pos(), '\'', kPlainValue);
      case XmlLexer::kInNsAposValue:
        return ValueBody(s_.pos(), '\'', kNsValue);
      case XmlLexer::kEntityNext:
        return EntityReference(XmlLexer::kEntity, XmlLexer::kInText);
      case XmlLexer::kQuoteEntityNext:
        return EntityReference(XmlLexer::kQuoteEntity, XmlLexer::kInQuoteValue);
      case XmlLexer::kNsQuoteEntityNext:
        return EntityReference(XmlLexer::kNsQuoteEntity, XmlLexer::kInNsQuoteValue);
      case XmlLexer::kAposEntityNext:
        return EntityReference(XmlLexer::kAposEntity, XmlLexer::kInAposValue);
      case XmlLexer::kNsAposEntityNext:
        return EntityReference(XmlLexer::kNsAposEntity, XmlLexer::kInNsAposValue);
      default:  // kAttributeNext; the states of the blocks and of text never get here
        return Attribute();
    }
  }

  int Element() {
    const std::size_t end = s_.SkipRun(kNameChars, s_.pos());
    state_ = XmlLexer::kAttributeNext;
    if (end == s_.pos()) return Attribute();
    s_.SetPos(end);
    return XmlLexer::kElement;
  }

  // An attribute name, a stray quoted text (shown as a value), or a symbol such as the "/"
  // of an empty element.
  int Attribute() {
    const unsigned char c = s_.Current();
    if (c == '"' || c == '\'') return ValueStart(kPlainValue);
    const std::size_t end = s_.SkipRun(kNameChars, s_.pos());
    if (end == s_.pos()) {
      s_.SkipChar();
      return XmlLexer::kSymbol;
    }
    s_.SetPos(end);
    if (s_.TokenText().find("xmlns") != std::string_view::npos) {
      state_ = XmlLexer::kNsEqualNext;
      return XmlLexer::kNsAttribute;
    }
    state_ = XmlLexer::kEqualNext;
    return XmlLexer::kAttribute;
  }

  // An attribute without a value is followed by the next attribute or the tag's end.
  int Equal(const ValueRules& rules) {
    if (s_.Current() != '=') {
      state_ = XmlLexer::kAttributeNext;
      return Attribute();
    }
    s_.Advance(1);
    state_ = rules.valueNext;
    return rules.equalKind;
  }

  // A value with its quotes, or an unquoted one.
  int ValueStart(const ValueRules& rules) {
    const unsigned char c = s_.Current();
    if (c == '"' || c == '\'') return ValueBody(s_.pos() + 1, c, rules);
    s_.SetPos(s_.SkipRun(kUnquotedValueChars, s_.pos()));
    state_ = XmlLexer::kAttributeNext;
    return rules.quoteKind;
  }

  // The value from the position up to and with its closing quote; it stops before an entity
  // reference and at the line's end, and goes on after either.
  int ValueBody(std::size_t p, unsigned char quote, const ValueRules& rules) {
    const bool apos = quote == '\'';
    if (p == s_.pos() && s_.Current() == '&') {
      return EntityReference(apos ? rules.aposEntityKind : rules.quoteEntityKind,
                             apos ? rules.inApos : rules.inQuote);
    }
    p = s_.SkipRunWithNul(apos ? kAposValueText : kQuoteValueText, p);
    if (s_.EndsLine(p)) {
      state_ = apos ? rules.inApos : rules.inQuote;
    } else if (s_.At(p) == '&') {
      state_ = apos ? rules.aposEntityNext : rules.quoteEntityNext;
    } else {
      ++p;  // the closing quote
      state_ = XmlLexer::kAttributeNext;
    }
    s_.SetPos(p);
    return apos ? rules.aposKind : rules.quoteKind;
  }

  // "&", a name or a character number, and its ";".
  int EntityReference(int kind, LexState next) {
    s_.SkipChar();
    std::size_t p = s_.SkipRun(kEntityNameChars, s_.pos());
    if (s_.At(p) == ';') ++p;
    s_.SetPos(p);
    state_ = next;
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

  std::string_view text_;
};

}  // namespace

XmlLexer::XmlLexer() : TableLexer(kStyles, kKinds, ScanWith<XmlScan>) {}

}  // namespace tessaly
