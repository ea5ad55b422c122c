/*
 * Splits XML lines into tokens with a state machine whose state, range_, is left as it stands at a
 * line's end, so comments, CDATA sections, processing instructions and DOCTYPE declarations can
 * span lines. Next chooses a routine by range. Those four ranges and text have routines of their
 * own, which fall back on the byte table at the line end (text also at a control byte or "<"), and
 * every other range goes straight to the table. The table fixes routines for NUL, line breaks,
 * blanks, "<" and ">", and sends every other byte to RangeProc, which chooses again by range among
 * the tag, value and entity routines. Each routine moves run_, sets tokenKind_ and often sets the
 * next range.
 */
#include "highlight/xml_highlighter.h"

#include <memory>

namespace tessaly {
namespace {

// Kinds and ranges ----------------------------------------------------------------------

// clang-format off
constexpr std::array<std::string_view, 22> kKindNames = {
    "tkAposAttrValue",    "tkAposEntityRef",    "tkAttribute",
    "tkCDATA",            "tkComment",          "tkElement",
    "tkEntityRef",        "tkEqual",            "tkNull",
    "tkProcessingInstruction", "tkQuoteAttrValue", "tkQuoteEntityRef",
    "tkSpace",            "tkSymbol",           "tkText",
    "tkNsAposAttrValue",  "tkNsAposEntityRef",  "tkNsAttribute",
    "tkNsEqual",          "tkNsQuoteAttrValue", "tkNsQuoteEntityRef",
    "tkDocType",
};
// clang-format on

// Name characters -------------------------------------------------------------------------

bool IsNameChar(unsigned char c) {
  // ":" counts as a name character, so "xs:element" is one element token.
  return c == '-' || c == '.' || (c >= '0' && c <= '9') || c == ':' || (c >= 'A' && c <= 'Z') ||
         c == '_' || (c >= 'a' && c <= 'z');
}

}  // namespace

// Attributes ------------------------------------------------------------------------------

TXMLHighlighter::TXMLHighlighter() : TLineScanner(tkNull) {
  auto add = [this](const char* name, Color background, Color foreground, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetBackground(background);
    attribute->SetForeground(foreground);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  elementAttri_ = add("Element Name", kNoColor, kMaroon, kBold);
  textAttri_ = add("Text", kNoColor, kBlack, kBold);
  spaceAttri_ = add("Whitespace", kNoColor, kNoColor, 0);
  entityRefAttri_ = add("Entity Reference", kNoColor, kBlue, kBold);
  processingAttri_ = add("Processing Instruction", kNoColor, kBlue, 0);
  cdataAttri_ = add("CDATA Section", kNoColor, kOlive, kItalic);
  commentAttri_ = add("Comment", kSilver, kGray, kBold | kItalic);
  docTypeAttri_ = add("DOCTYPE Section", kNoColor, kBlue, kItalic);
  attributeAttri_ = add("Attribute Name", kNoColor, kMaroon, 0);
  nsAttributeAttri_ = add("Namespace Attribute Name", kNoColor, kRed, 0);
  attributeValueAttri_ = add("Attribute Value", kNoColor, kNavy, kBold);
  nsAttributeValueAttri_ = add("Namespace Attribute Value", kNoColor, kRed, kBold);
  symbolAttri_ = add("Symbol", kNoColor, kBlue, 0);
  CaptureAttributeDefaults();
  BuildDispatchTable();
  // Scanning starts in text, the same range ResetRange gives.
  range_ = rsText;
  SetDefaultFilter("XML Document (*.xml,*.xsd,*.xsl,*.xslt)|*.xml;*.xsd;*.xsl;*.xslt");
}

// Repeats the constructor's filter, so the only change is to the braces option.
void ApplyFormSettings(TXMLHighlighter& highlighter) {
  highlighter.SetDefaultFilter("XML Document (*.xml,*.xsd,*.xsl,*.xslt)|*.xml;*.xsd;*.xsl;*.xslt");
  highlighter.SetWantBracesParsed(false);
}

// There is no string slot: kDefaultString, like any unmatched index, gives nullptr.
THighlighterAttributes* TXMLHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return commentAttri_;
    case kDefaultIdentifier:
      return attributeAttri_;
    case kDefaultKeyword:
      return elementAttri_;
    case kDefaultWhitespace:
      return spaceAttri_;
    case kDefaultSymbol:
      return symbolAttri_;
    default:
      return nullptr;
  }
}

// Every kind but tkNull has a look, and the quote and apostrophe variants share one.
THighlighterAttributes* TXMLHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkAposAttrValue:
    case tkQuoteAttrValue:
      return attributeValueAttri_;
    case tkAposEntityRef:
    case tkEntityRef:
    case tkQuoteEntityRef:
    case tkNsAposEntityRef:
    case tkNsQuoteEntityRef:
      return entityRefAttri_;
    case tkAttribute:
      return attributeAttri_;
    case tkCDATA:
      return cdataAttri_;
    case tkComment:
      return commentAttri_;
    case tkElement:
      return elementAttri_;
    case tkEqual:
    case tkNsEqual:
    case tkSymbol:
      return symbolAttri_;
    case tkProcessingInstruction:
      return processingAttri_;
    case tkSpace:
      return spaceAttri_;
    case tkText:
      return textAttri_;
    case tkNsAposAttrValue:
    case tkNsQuoteAttrValue:
      return nsAttributeValueAttri_;
    case tkNsAttribute:
      return nsAttributeAttri_;
    case tkDocType:
      return docTypeAttri_;
    default:
      return nullptr;
  }
}

// The names follow the 22 Kind values in order.
std::string_view TXMLHighlighter::TokenKindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

// The bytes of IsNameChar without ":", plus 192 to 255 except 215 and 247.
CharSet TXMLHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const bool high = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if ((IsNameChar(static_cast<unsigned char>(c)) && c != ':') || high) {
      set.set(static_cast<std::size_t>(c));
    }
  }
  return set;
}

std::string TXMLHighlighter::LanguageName() const {
  return "XML Document";
}

// rsDocType (17) is the last range, so any value from 18 up becomes rsText; a range added after
// rsDocType would be refused here.
void TXMLHighlighter::SetRange(std::uint32_t value) {
  range_ = value <= rsDocType ? value : static_cast<std::uint32_t>(rsText);
}

// Dispatch table --------------------------------------------------------------------------

void TXMLHighlighter::BuildDispatchTable() {
  // NUL, LF and CR are tested before the blank branch so they keep their own routines; every byte
  // from 33 up except "<" and ">" goes to RangeProc.
  for (int c = 0; c < 256; ++c) {
    ScanProc proc = &TXMLHighlighter::RangeProc;
    if (c == 0) {
      proc = &TXMLHighlighter::NullProc;
    } else if (c == '\n') {
      proc = &TXMLHighlighter::LineFeedProc;
    } else if (c == '\r') {
      proc = &TXMLHighlighter::CarriageReturnProc;
    } else if (c <= ' ') {
      proc = &TXMLHighlighter::SpaceProc;
    } else if (c == '<') {
      proc = &TXMLHighlighter::OpenProc;
    } else if (c == '>') {
      proc = &TXMLHighlighter::CloseProc;
    }
    procTable_[static_cast<std::size_t>(c)] = proc;
  }
}

// Scanner ---------------------------------------------------------------------------------

bool TXMLHighlighter::Follows(std::string_view text) const {
  // Near the line end the remainder is shorter than text and compares unequal, so a marker cut off
  // by the end never matches.
  return line_.compare(run_, text.size(), text) == 0;
}

void TXMLHighlighter::Next() {
  // The default branch covers the tag, value and entity ranges, whose first byte goes through the
  // table.
  tokenPos_ = run_;
  switch (range_) {
    case rsCDATA:
      CDATAProc();
      break;
    case rsComment:
      CommentProc();
      break;
    case rsProcessingInstruction:
      ProcessingInstructionProc();
      break;
    case rsText:
      TextProc();
      break;
    case rsDocType:
      DocTypeProc();
      break;
    default:
      Dispatch();
      break;
  }
}

// A NUL before the end of the line is a control character like any other, so a blank.
void TXMLHighlighter::NullProc() {
  if (AtEnd()) {
    // At the end run_ stays put, and tkNull marks the line as done.
    tokenKind_ = tkNull;
  } else {
    SpaceProc();
  }
}

void TXMLHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TXMLHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // CR LF is one space token.
  if (Current() == '\n') ++run_;
}

// A run of blanks stops at a TAB, so every TAB after the first character starts a token of
// its own.
void TXMLHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  // The first byte is always taken, TAB or not: "  \t " gives "  " and "\t ".
  ++run_;
  for (;;) {
    const unsigned char c = Current();
    if (AtEnd() || c > ' ' || c == '\t' || c == '\n' || c == '\r') break;
    ++run_;
  }
}

// "<", "</", "<!", "<?" and the openers of comments, DOCTYPE declarations and CDATA
// sections. The words after "!" are compared with case.
void TXMLHighlighter::OpenProc() {
  // "<a" gives "<" and the element range; "<?" gives the processing range; "<!--" gives a symbol
  // and the comment range; "<!x" gives just "<!" in the element range. The "/" is taken before the
  // "?" test, so "</?" also opens a processing instruction.
  ++run_;
  if (Current() == '/') ++run_;
  if (Current() == '?') {
    ++run_;
    tokenKind_ = tkProcessingInstruction;
    range_ = rsProcessingInstruction;
    return;
  }
  tokenKind_ = tkSymbol;
  range_ = rsElement;
  if (Current() != '!') return;
  ++run_;
  if (Follows("--")) {
    run_ += 2;
    range_ = rsComment;
  } else if (Follows("DOCTYPE")) {
    run_ += 7;
    tokenKind_ = tkDocType;
    range_ = rsDocType;
  } else if (Follows("[CDATA[")) {
    run_ += 7;
    tokenKind_ = tkCDATA;
    range_ = rsCDATA;
  }
}

// Any ">" reached through the table ends the tag and returns to text.
void TXMLHighlighter::CloseProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  range_ = rsText;
}

// Bytes 33 to 255 other than "<" and ">" in the ranges inside a tag or a value; the other
// ranges never dispatch such a byte.
void TXMLHighlighter::RangeProc() {
  switch (range_) {
    case rsElement:
      ElementProc();
      break;
    case rsAttribute:
      AttributeProc();
      break;
    case rsEqual:
      EqualProc(tkEqual, rsQuoteAttrValue, rsAposAttrValue);
      break;
    case rsNsEqual:
      EqualProc(tkNsEqual, rsNsQuoteAttrValue, rsNsAposAttrValue);
      break;
    case rsQuoteAttrValue:
      ValueProc('"', tkQuoteAttrValue, rsQuoteEntityRef);
      break;
    case rsNsQuoteAttrValue:
      ValueProc('"', tkNsQuoteAttrValue, rsNsQuoteEntityRef);
      break;
    case rsAposAttrValue:
      ValueProc('\'', tkAposAttrValue, rsAposEntityRef);
      break;
    case rsNsAposAttrValue:
      ValueProc('\'', tkNsAposAttrValue, rsNsAposEntityRef);
      break;
    case rsEntityRef:
      EntityRefProc(tkEntityRef, rsText);
      break;
    case rsQuoteEntityRef:
      EntityRefProc(tkQuoteEntityRef, rsQuoteAttrValue);
      break;
    case rsNsQuoteEntityRef:
      EntityRefProc(tkNsQuoteEntityRef, rsNsQuoteAttrValue);
      break;
    case rsAposEntityRef:
      EntityRefProc(tkAposEntityRef, rsAposAttrValue);
      break;
    case rsNsAposEntityRef:
      EntityRefProc(tkNsAposEntityRef, rsNsAposAttrValue);
      break;
  }
}

// The token is empty when the byte is neither "/" nor a name character; the range still moves to
// rsAttribute, which takes that byte next. A leading "/" arrives here in a tag written "< /a".
void TXMLHighlighter::ElementProc() {
  if (Current() == '/') ++run_;
  while (IsNameChar(Current())) ++run_;
  tokenKind_ = tkElement;
  range_ = rsAttribute;
}

// The name may be empty (before "/" or "=", say); the token still moves the range on.
void TXMLHighlighter::AttributeProc() {
  // A quote here is the closing quote that ValueProc stopped before, given as a one-byte symbol.
  const unsigned char c = Current();
  if (c == '"' || c == '\'') {
    tokenKind_ = tkSymbol;
    ++run_;
    return;
  }
  while (IsNameChar(Current())) ++run_;
  // Any name containing "xmlns" counts, so "xmlns:xs" and "notxmlns" both take the namespace
  // ranges.
  if (TokenText().find("xmlns") != std::string_view::npos) {
    tokenKind_ = tkNsAttribute;
    range_ = rsNsEqual;
  } else {
    tokenKind_ = tkAttribute;
    range_ = rsEqual;
  }
}

// Everything up to the opening quote of the value, ">" and blanks included; a "/" instead
// ends the tag's attributes.
void TXMLHighlighter::EqualProc(int kind, Range quoteValueRange, Range aposValueRange) {
  // Blanks before the "=" take their own token through the table, but from the first other byte
  // everything up to the quote is one token. In <a b c="x"> the name "b" is followed by c=" as a
  // single equal token. Without a quote or "/" the token runs to the line's end and the range
  // stays.
  tokenKind_ = kind;
  while (!EndsLine(run_)) {
    const unsigned char c = Current();
    ++run_;
    if (c == '"') {
      range_ = quoteValueRange;
      return;
    }
    if (c == '\'') {
      range_ = aposValueRange;
      return;
    }
    if (c == '/') {
      tokenKind_ = tkSymbol;
      range_ = rsElement;
      return;
    }
  }
}

// Stops before the closing quote (which the attribute range then gives as a symbol) and
// before an entity reference.
void TXMLHighlighter::ValueProc(unsigned char quote, int kind, Range entityRange) {
  // Only the first byte passes through the table, so a value starting with a blank, "<" or ">"
  // gets that byte's own token first. An empty value gives an empty token, and a&amp;b gives "a",
  // "&amp;" and "b".
  tokenKind_ = kind;
  while (!EndsLine(run_)) {
    const unsigned char c = Current();
    if (c == quote) {
      range_ = rsAttribute;
      return;
    }
    if (c == '&') {
      range_ = entityRange;
      return;
    }
    ++run_;
  }
}

// Runs to the ";" or the next blank or control character; a closing quote does not stop it.
void TXMLHighlighter::EntityRefProc(int kind, Range nextRange) {
  // For "&lt;x" the token is "&lt;", and "x" is scanned next in nextRange.
  tokenKind_ = kind;
  while (!AtEnd() && Current() > ' ' && Current() != ';') ++run_;
  if (Current() == ';') ++run_;
  range_ = nextRange;
}

// Comment text stops just before "-->" so the marker becomes its own symbol. At the line end the
// table's routine runs and the range stays rsComment. "<!-- a -->" gives "<!--", " a " and "-->".
void TXMLHighlighter::CommentProc() {
  if (Follows("-->")) {
    tokenKind_ = tkSymbol;
    run_ += 3;
    range_ = rsText;
    return;
  }
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkComment;
  while (!EndsLine(run_) && !Follows("-->")) ++run_;
}

void TXMLHighlighter::ProcessingInstructionProc() {
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkProcessingInstruction;
  // "<?xml v?>" gives "<?" and then "xml v?>" as one token; without "?>" the range stays for the
  // next line.
  ScanToClosingMark('?', rsText);
}

void TXMLHighlighter::CDATAProc() {
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkCDATA;
  // The section ends at any "]>", so "]]>" ends it on its last byte.
  ScanToClosingMark(']', rsText);
}

// A declaration ends only at "]>", so one without an internal subset runs on until a later
// "]>" or the end of the input.
void TXMLHighlighter::DocTypeProc() {
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkDocType;
  // After the closing "]>" the range is rsAttribute, not rsText.
  ScanToClosingMark(']', rsAttribute);
}

// Ends after a ">" whose preceding character on this line is `before`.
void TXMLHighlighter::ScanToClosingMark(unsigned char before, Range nextRange) {
  while (!EndsLine(run_)) {
    // The test run_ > 0 keeps the look-back on this line: a mark ending one line and a ">"
    // starting the next do not close the section.
    if (Current() == '>' && run_ > 0 && CharAt(run_ - 1) == before) {
      ++run_;
      range_ = nextRange;
      return;
    }
    ++run_;
  }
}

// Blanks belong to the text; an "&" ends it and starts an entity reference, even at the
// very start, where the text token is empty.
void TXMLHighlighter::TextProc() {
  const unsigned char first = Current();
  // TAB and other control bytes are below " " and go to the table, so "a\tb" gives "a", "\t" and
  // "b"; a ">" stays in the text.
  if (AtEnd() || first < ' ' || first == '<') {
    Dispatch();
    return;
  }
  tokenKind_ = tkText;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c < ' ' || c == '<') return;
    if (c == '&') {
      range_ = rsEntityRef;
      return;
    }
    ++run_;
  }
}

}  // namespace tessaly
