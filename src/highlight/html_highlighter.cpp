/*
 * Splits HTML into tokens one line at a time. Next picks a scan by range_, which carries over from
 * line to line: comments and ASP blocks run until their closing ">", text runs until a control
 * character or "<", and inside a tag each token is chosen by a dispatch table keyed on the current
 * byte. Tag names are summed into a hash through kIdentifierValues and compared with the listed
 * names in that bucket. A listed entity found in text ends the text token; the pending-entity
 * fields keep its place, range_ becomes rsAmpersand, and the next call returns the entity through
 * EntityProc.
 */
#include "highlight/html_highlighter.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace tessaly {
namespace {

// Indexed by Kind value, so the order must stay that of the enum.
constexpr std::array<std::string_view, 12> kKindNames = {
    "tkAmpersand", "tkAsp",    "tkComment", "tkIdentifier", "tkKey",      "tkNull",
    "tkSpace",     "tkString", "tkSymbol",  "tkText",       "tkUndefKey", "tkValue",
};

// Tag names hash by these values: letters by their place in the alphabet regardless of
// case, "!" and "/" high so that closing forms and the doctype get their own buckets.
constexpr std::array<std::uint8_t, 256> kIdentifierValues = [] {
  // Bytes not set here, digits included, stay 0; ScanTagName and the bucket builder add a digit's
  // face value instead.
  std::array<std::uint8_t, 256> values{};
  values['!'] = 123;
  values['/'] = 122;
  for (int i = 0; i < 26; ++i) {
    values['A' + i] = static_cast<std::uint8_t>(i + 1);
    values['a' + i] = static_cast<std::uint8_t>(i + 1);
  }
  return values;
}();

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

constexpr std::size_t kKeywordTableSize = 244;  // one slot per hash of a tag name, 0 to 243

// These are exactly the characters with a nonzero kIdentifierValues entry, which ScanTagName sums
// before any digits.
bool IsTagNameLetter(unsigned char c) {
  return c == '!' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The tag names grouped by hash.
const std::array<std::vector<std::string_view>, kKeywordTableSize>& TagNamesByHash() {
  // Built once on first use. The hash must stay the one ScanTagName computes, with letters and
  // marks taken from kIdentifierValues and digits by face value, so the two change together.
  static const auto table = [] {
    std::array<std::vector<std::string_view>, kKeywordTableSize> byHash;
    for (std::string_view name : kTagNames) {
      std::size_t hash = 0;
      for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        hash += IsDigit(c) ? static_cast<std::size_t>(c - '0') : kIdentifierValues[c];
      }
      // The index is unchecked, so every listed name must sum below kKeywordTableSize;
      // "/BLOCKQUOTE" sums to 122 + 121 = 243, the last slot.
      byHash[hash].push_back(name);
    }
    return byHash;
  }();
  return table;
}

// Compares through kIdentifierValues, so case is ignored and every digit counts as 0: "H1" and
// "H2" compare equal here and are told apart only by their buckets, 9 and 10.
bool SameIdentifierValues(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kIdentifierValues[static_cast<unsigned char>(a[i])] !=
        kIdentifierValues[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

// Folds ASCII letters only; bytes above 127 are left as they are.
unsigned char FoldCase(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// The entities grouped by the folded character after "&", each group in list order, so that
// an "&" is compared only with the entities that can match it.
const std::array<std::vector<std::string_view>, 256>& EntitiesBySecondChar() {
  static const auto table = [] {
    std::array<std::vector<std::string_view>, 256> groups;
    for (std::string_view entity : kEntities) {
      // entity[1] is the character after "&". Text "&AMP;" looks up group 'a', where "&amp;" is
      // tried before "&Agrave;".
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

THighlighterAttributes* NewAttribute(TCustomHighlighter& owner, std::string name, Color foreground,
                                     Color background, FontStyles style) {
  // Ownership passes to the owner; the field keeps the pointer that AddAttribute returns.
  auto attribute = std::make_unique<THighlighterAttributes>(std::move(name));
  attribute->SetForeground(foreground);
  attribute->SetBackground(background);
  attribute->SetStyle(style);
  return owner.AddAttribute(std::move(attribute));
}

}  // namespace

struct THTMLHighlighter::DispatchTable {
  std::array<ScanProc, 256> procs;

  // Order matters: the blank loop also covers 10 and 13, and the lines after it give line feed and
  // carriage return their own procs.
  DispatchTable() {
    // Any byte not named below, including punctuation and bytes above 127, starts a word.
    procs.fill(&THTMLHighlighter::WordProc);
    procs[0] = &THTMLHighlighter::EndOrControlProc;
    for (int c = 1; c <= 32; ++c) procs[c] = &THTMLHighlighter::BlanksProc;
    procs['\n'] = &THTMLHighlighter::LineFeedProc;
    procs['\r'] = &THTMLHighlighter::CarriageReturnProc;
    procs['"'] = &THTMLHighlighter::StringProc;
    procs['&'] = &THTMLHighlighter::EntityProc;
    procs['<'] = &THTMLHighlighter::TagOpenProc;
    procs['='] = &THTMLHighlighter::EqualsProc;
    procs['>'] = &THTMLHighlighter::TagCloseProc;
  }
};

THTMLHighlighter::THTMLHighlighter()
    : TLineScanner(tkNull),
      ASPAttri(NewAttribute(*this, "Asp", kBlack, kYellow, 0)),
      CommentAttri(NewAttribute(*this, "Comment", kNoColor, kNoColor, 0)),
      IdentifierAttri(NewAttribute(*this, "Identifier", kNoColor, kNoColor, kBold)),
      KeyAttri(NewAttribute(*this, "Reserved word", 0xFF0080, kNoColor, kBold)),
      SpaceAttri(NewAttribute(*this, "Space", kNoColor, kNoColor, 0)),
      SymbolAttri(NewAttribute(*this, "Symbol", kNoColor, kNoColor, kBold)),
      TextAttri(NewAttribute(*this, "Text", kNoColor, kNoColor, 0)),
      UndefKeyAttri(NewAttribute(*this, "Unknown word", kRed, kNoColor, kBold)),
      ValueAttri(NewAttribute(*this, "Value", 0xFF8000, kNoColor, 0)),
      AndAttri(NewAttribute(*this, "Escape ampersand", kLime, kNoColor, kBold)) {
  CaptureAttributeDefaults();
  // A document starts in plain text, outside any tag.
  range_ = rsText;
  SetDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
}

// Maps the generic default slots to this highlighter's attributes; any other index gets none.
THighlighterAttributes* THTMLHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return CommentAttri;
    case kDefaultIdentifier:
      return IdentifierAttri;
    case kDefaultKeyword:
      return KeyAttri;
    case kDefaultWhitespace:
      return SpaceAttri;
    case kDefaultSymbol:
      return SymbolAttri;
    default:
      return nullptr;
  }
}

CharSet THTMLHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = '0'; c <= '9'; ++c) set.set(static_cast<std::size_t>(c));
  for (int c = 'A'; c <= 'Z'; ++c) set.set(static_cast<std::size_t>(c));
  for (int c = 'a'; c <= 'z'; ++c) set.set(static_cast<std::size_t>(c));
  set.set('_');
  for (int c = 192; c <= 255; ++c) {
    if (c != 215 && c != 247) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

std::string THTMLHighlighter::LanguageName() const {
  return "HTML Document";
}

// Quoted strings inside a tag and attribute values share ValueAttri; tkNull gets no attribute.
THighlighterAttributes* THTMLHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkAmpersand:
      return AndAttri;
    case tkAsp:
      return ASPAttri;
    case tkComment:
      return CommentAttri;
    case tkIdentifier:
      return IdentifierAttri;
    case tkKey:
      return KeyAttri;
    case tkSpace:
      return SpaceAttri;
    case tkString:
      return ValueAttri;
    case tkSymbol:
      return SymbolAttri;
    case tkText:
      return TextAttri;
    case tkUndefKey:
      return UndefKeyAttri;
    case tkValue:
      return ValueAttri;
    default:
      return nullptr;
  }
}

std::string_view THTMLHighlighter::TokenKindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

void THTMLHighlighter::SetLine(std::string_view line, int lineNumber) {
  // The pending entity is a position in the previous line, so it is dropped before the new line is
  // set.
  pendingEntityLength_ = 0;
  TLineScanner::SetLine(line, lineNumber);
}

void THTMLHighlighter::Next() {
  tokenPos_ = run_;
  switch (range_) {
    // Comments, ASP blocks and text continue through their own scans; rsAmpersand and the tag
    // ranges go through the dispatch table.
    case rsAsp:
      ScanAsp();
      break;
    case rsComment:
      ScanComment();
      break;
    case rsText:
      ScanText();
      break;
    default:
      Dispatch();
      break;
  }
}

void THTMLHighlighter::Dispatch() {
  static const DispatchTable table;
  (this->*table.procs[Current()])();
}

// Dispatched on a 0 byte. At the line's end it yields tkNull, the kind that ends the line's
// tokens.
void THTMLHighlighter::EndOrControlProc() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
    return;
  }
  // A NUL inside the line is a control character like any other.
  BlanksProc();
}

void THTMLHighlighter::BlanksProc() {
  tokenKind_ = tkSpace;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    // Spaces and control characters form one run, but a tab, line feed or carriage return stops
    // it. Each tab therefore begins a space token of its own, and line breaks go to their own
    // procs.
    if (c > 32 || c == '\t' || c == '\n' || c == '\r') break;
    ++run_;
  }
}

void THTMLHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void THTMLHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // CR LF becomes one token; a lone CR is a token on its own.
  if (!AtEnd() && Current() == '\n') ++run_;
}

void THTMLHighlighter::StringProc() {
  // A quoted value after "=" ends value mode, so the next word is an attribute name again.
  if (range_ == rsValue) {
    tokenKind_ = tkValue;
    range_ = rsTag;
  } else {
    tokenKind_ = tkString;
  }
  ++run_;
  // The closing quote is taken into the token. A line break ends the string unclosed, and no
  // string state carries over to the next line.
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == '\n' || c == '\r') break;
    ++run_;
    if (c == '"') break;
  }
}

void THTMLHighlighter::EntityProc() {
  // Only the "&" that the text scan recorded, at this exact position, becomes an entity token of
  // the recorded length.
  if (pendingEntityLength_ != 0 && pendingEntityPos_ == run_) {
    tokenKind_ = tkAmpersand;
    run_ += pendingEntityLength_;
  } else if (tokenKind_ == tkNull) {
    // An "&" inside a tag gives an empty token of the kind before it; at the start of a line
    // there is none, and the end-of-line kind would end the line before its first character.
    tokenKind_ = tkText;
  }
  pendingEntityLength_ = 0;
  // Either way, scanning goes back to text after the "&".
  range_ = rsText;
}

void THTMLHighlighter::TagOpenProc() {
  ++run_;
  // The "<!--" opener belongs to the comment token and "<%" to the ASP token. Any other "<" is a
  // symbol, and the word after it is scanned as a tag name, such as "/P" in "</p>".
  if (CharAt(run_) == '!' && CharAt(run_ + 1) == '-' && CharAt(run_ + 2) == '-') {
    tokenKind_ = tkComment;
    range_ = rsComment;
    run_ += 3;
  } else if (CharAt(run_) == '%') {
    tokenKind_ = tkAsp;
    range_ = rsAsp;
    ++run_;
  } else {
    tokenKind_ = tkSymbol;
    range_ = rsTagName;
  }
}

void THTMLHighlighter::EqualsProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  // Blanks leave the range alone, so in = "x" the quoted string after the space is still a value.
  range_ = rsValue;
}

void THTMLHighlighter::TagCloseProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  range_ = rsText;
}

void THTMLHighlighter::WordProc() {
  // Only the first word after "<" is a tag name; later words in the tag are attribute names or
  // values.
  if (range_ == rsTagName) {
    range_ = rsTag;
    tokenKind_ = ScanTagName();
    return;
  }
  const bool value = range_ == rsValue;
  if (value) range_ = rsTag;
  tokenKind_ = value ? tkValue : tkIdentifier;
  SkipChar();
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c <= 32 || c == '>') break;
    // An unquoted value may contain quotes and "="; a name stops before them so that they get
    // their own tokens.
    if (!value && (c == '"' || c == '=')) break;
    ++run_;
  }
}

int THTMLHighlighter::ScanTagName() {
  std::size_t hash = 0;
  const std::size_t start = run_;
  while (!AtEnd() && IsTagNameLetter(Current())) hash += kIdentifierValues[Current()], ++run_;
  while (!AtEnd() && IsDigit(Current())) hash += Current() - '0', ++run_;
  // No name in the table can have this sum, so the word is reported as a plain identifier rather
  // than an unknown tag.
  if (hash >= kKeywordTableSize) return tkIdentifier;
  const std::string_view word = std::string_view(line_).substr(start, run_ - start);
  // Only names with the same sum are compared; "I" also sums to 9 but differs from "H1" in length.
  for (std::string_view name : TagNamesByHash()[hash]) {
    if (SameIdentifierValues(word, name)) return tkKey;
  }
  return tkUndefKey;
}

void THTMLHighlighter::ScanText() {
  const unsigned char first = Current();
  // Control characters and "<" go to the dispatch table instead of starting text.
  if (first < 32 || first == '<') {
    Dispatch();
    return;
  }
  tokenKind_ = tkText;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c < 32 || c == '<') break;
    // An "&" that starts no listed entity stays part of the text.
    if (c == '&') {
      if (const std::size_t length = EntityLengthAt(run_)) {
        pendingEntityPos_ = run_;
        pendingEntityLength_ = length;
        // The text token ends just before the entity; rsAmpersand sends the next call through
        // Dispatch to EntityProc, which returns the entity.
        range_ = rsAmpersand;
        break;
      }
    }
    ++run_;
  }
}

std::size_t THTMLHighlighter::EntityLengthAt(std::size_t pos) const {
  const std::string_view rest = std::string_view(line_).substr(pos);
  // There must be a character after "&" to choose a group.
  if (rest.size() < 2) return 0;
  for (std::string_view entity :
       EntitiesBySecondChar()[FoldCase(static_cast<unsigned char>(rest[1]))]) {
    // The first match in list order wins; "&lt;x" tries group 'l' and returns 4.
    if (StartsWithIgnoringCase(rest, entity)) return entity.size();
  }
  return 0;
}

template <typename Closes>
void THTMLHighlighter::ScanBlock(int kind, Closes closes) {
  const unsigned char first = Current();
  // At a line break or the line's end, the break or end token comes from the dispatch table, while
  // range_ keeps the block open for the next line.
  if (AtEnd() || first == '\n' || first == '\r') {
    Dispatch();
    return;
  }
  tokenKind_ = kind;
  while (!AtEnd()) {
    const unsigned char c = Current();
    // The line break is left for the next token; range_ still marks the block as open.
    if (c == '\n' || c == '\r') return;
    ++run_;
    // closes gets the index of the ">" just taken; only a ">" it accepts ends the block.
    if (c == '>' && closes(run_ - 1)) {
      range_ = rsText;
      return;
    }
  }
}

void THTMLHighlighter::ScanComment() {
  ScanBlock(tkComment, [this](std::size_t gt) {
    // A ">" closes the comment only after "--": in a line "a-->" the ">" is at 3, and indices 2
    // and 1 hold "-".
    return gt >= 2 && line_[gt - 1] == '-' && line_[gt - 2] == '-';
  });
}

void THTMLHighlighter::ScanAsp() {
  // A ">" closes an ASP block only when it comes right after "%".
  ScanBlock(tkAsp, [this](std::size_t gt) { return gt >= 1 && line_[gt - 1] == '%'; });
}

}  // namespace tessaly
