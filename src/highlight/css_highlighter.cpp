#include "highlight/css_highlighter.h"

#include <memory>

namespace tessaly {
namespace {

// Kinds and ranges ----------------------------------------------------------------------

// clang-format off
constexpr std::array<std::string_view, 9> kKindNames = {
    "tkComment", "tkIdentifier", "tkKey",    "tkNull",    "tkNumber",
    "tkSpace",   "tkString",     "tkSymbol", "tkUnknown",
};
// clang-format on

// Identifier characters -----------------------------------------------------------------

bool IsWordChar(unsigned char c) {
  // Only ASCII digits, letters and underscore count, with no hyphen, so font-family scans as the
  // word font, a hyphen that UnknownProc takes, and the word family.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Keywords --------------------------------------------------------------------------------

// Property-name words; a compound name such as font-family is two words and a hyphen.
const KeywordTable& Keywords() {
  using K = TCssHighlighter;
  // The table is built once, on the first call. Lookup ignores case, so "COLOR" is also tkKey.
  static const KeywordTable table(
      {
          {"align", K::tkKey},      {"background", K::tkKey}, {"bottom", K::tkKey},
          {"color", K::tkKey},      {"em", K::tkKey},         {"face", K::tkKey},
          {"family", K::tkKey},     {"font", K::tkKey},       {"height", K::tkKey},
          {"horizontal", K::tkKey}, {"left", K::tkKey},       {"line", K::tkKey},
          {"margin", K::tkKey},     {"overflow", K::tkKey},   {"padding", K::tkKey},
          {"position", K::tkKey},   {"pt", K::tkKey},         {"px", K::tkKey},
          {"right", K::tkKey},      {"shape", K::tkKey},      {"size", K::tkKey},
          {"text", K::tkKey},       {"top", K::tkKey},        {"vertical", K::tkKey},
          {"weight", K::tkKey},     {"width", K::tkKey},
      },
      KeywordTable::Case::Insensitive);
  return table;
}

}  // namespace

// Attributes ------------------------------------------------------------------------------

TCssHighlighter::TCssHighlighter() : TLineScanner(tkNull) {
  // Makes the attribute, sets its style and passes the owning pointer to AddAttribute, then keeps
  // the raw pointer that AddAttribute returns in the matching member.
  auto add = [this](const char* name, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  commentAttri_ = add("Comment", kItalic);
  identifierAttri_ = add("Identifier", 0);
  keyAttri_ = add("Key", kBold);
  numberAttri_ = add("Number", 0);
  spaceAttri_ = add("Space", 0);
  stringAttri_ = add("String", 0);
  symbolAttri_ = add("Symbol", 0);
  CaptureAttributeDefaults();
  // This must run before any call to Next, because Next indexes procTable_ with the current byte.
  BuildDispatchTable();
  range_ = rsNormal;
  SetDefaultFilter("Cascading Stylesheets (*.css)|*.css");
}

// Only colours and styles change here. Comment keeps its italic and Key keeps its bold from the
// constructor, while String and Symbol become bold.
void ApplyFormSettings(TCssHighlighter& highlighter) {
  highlighter.SetDefaultFilter("Cascading Stylesheets (*.css)|*.css");
  highlighter.CommentAttri()->SetForeground(kGray);
  highlighter.IdentifierAttri()->SetForeground(kGreen);
  highlighter.KeyAttri()->SetForeground(kNavy);
  highlighter.NumberAttri()->SetForeground(kFuchsia);
  highlighter.StringAttri()->SetForeground(kBlue);
  highlighter.StringAttri()->SetStyle(kBold);
  highlighter.SymbolAttri()->SetForeground(kNavy);
  highlighter.SymbolAttri()->SetStyle(kBold);
}

// Any index other than the six listed gives nullptr, so the number attribute is reached only
// through NumberAttri and TokenAttribute.
THighlighterAttributes* TCssHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return commentAttri_;
    case kDefaultIdentifier:
      return identifierAttri_;
    case kDefaultKeyword:
      return keyAttri_;
    case kDefaultString:
      return stringAttri_;
    case kDefaultWhitespace:
      return spaceAttri_;
    case kDefaultSymbol:
      return symbolAttri_;
    default:
      return nullptr;
  }
}

// tkNull, like any kind not listed, gives nullptr. tkUnknown borrows the identifier look.
THighlighterAttributes* TCssHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
    case tkIdentifier:
      return identifierAttri_;
    case tkKey:
      return keyAttri_;
    case tkNumber:
      return numberAttri_;
    case tkSpace:
      return spaceAttri_;
    case tkString:
      return stringAttri_;
    case tkSymbol:
      return symbolAttri_;
    case tkUnknown:
      return identifierAttri_;
    default:
      return nullptr;
  }
}

std::string_view TCssHighlighter::TokenKindName(int kind) const {
  // The entries of kKindNames follow the order of Kind, so a kind indexes its name directly.
  // Anything outside 0 to 8 gives "?".
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

CharSet TCssHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    // Bytes 192 to 255 count as identifier characters, except 215 and 247. The dispatch table
    // still sends these bytes to UnknownProc, so this set does not change how lines are scanned.
    const bool high = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsWordChar(static_cast<unsigned char>(c)) || high) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

std::string TCssHighlighter::LanguageName() const {
  return "Cascading Stylesheets";
}

void TCssHighlighter::SetRange(std::uint32_t value) {
  // Every value other than rsBlockComment, including values this language never uses, becomes
  // rsNormal.
  range_ = value == rsBlockComment ? rsBlockComment : rsNormal;
}

// Dispatch table --------------------------------------------------------------------------

void TCssHighlighter::BuildDispatchTable() {
  // The order of the branches matters. NUL, LF and CR are picked out before the c <= ' ' test, so
  // only the other control bytes and the space get SpaceProc. Digits are tested before IsWordChar,
  // so they start numbers. '"', '-' and ':' fall through to UnknownProc.
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    ScanProc proc = &TCssHighlighter::UnknownProc;
    if (c == 0) {
      proc = &TCssHighlighter::NullProc;
    } else if (c == '\n') {
      proc = &TCssHighlighter::LineFeedProc;
    } else if (c == '\r') {
      proc = &TCssHighlighter::CarriageReturnProc;
    } else if (c <= ' ') {
      proc = &TCssHighlighter::SpaceProc;
    } else if (c == '#' || c == '$') {
      proc = &TCssHighlighter::HexCodeProc;
    } else if (c == '\'') {
      proc = &TCssHighlighter::StringProc;
    } else if (c == '(' || c == ')') {
      proc = &TCssHighlighter::SymbolProc;
    } else if (c == '/') {
      proc = &TCssHighlighter::SlashProc;
    } else if (IsDigit(ch)) {
      proc = &TCssHighlighter::NumberProc;
    } else if (IsWordChar(ch)) {
      proc = &TCssHighlighter::WordProc;
    } else if (c == '{' || c == '}') {
      proc = &TCssHighlighter::BraceProc;
    }
    procTable_[static_cast<std::size_t>(c)] = proc;
  }
}

// Scanner ---------------------------------------------------------------------------------

bool TCssHighlighter::IsBlankAt(std::size_t pos) const {
  const unsigned char c = CharAt(pos);
  // The AtEnd test keeps the NUL that ends the line out of a blank run. A NUL inside the line is a
  // blank.
  return !AtEnd(pos) && c <= ' ' && c != '\n' && c != '\r';
}

bool TCssHighlighter::IsLineBreakAt(std::size_t pos) const {
  const unsigned char c = CharAt(pos);
  return c == '\n' || c == '\r';
}

void TCssHighlighter::Next() {
  // This marks the start of the token that TokenText returns.
  tokenPos_ = run_;
  // While a comment is open, every token goes through CommentProc, whatever the first byte is.
  if (range_ == rsBlockComment) {
    CommentProc();
  } else {
    (this->*procTable_[Current()])();
  }
}

// A NUL before the end of the line is a control character like any other, so a blank.
void TCssHighlighter::NullProc() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else {
    SpaceProc();
  }
}

void TCssHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  ++run_;
  while (IsBlankAt(run_)) ++run_;
}

void TCssHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TCssHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // A CR LF pair is one token, while a lone CR or LF is a token by itself.
  if (Current() == '\n') ++run_;
}

// For "#fff" the token covers all four bytes. For "#zz" it is just the "#", of length 1.
void TCssHighlighter::HexCodeProc() {
  tokenKind_ = tkNumber;
  ++run_;
  while (IsHexDigit(Current())) ++run_;
}

// A string of three opening quotes keeps all three in its start. Double quotes start no
// string; an unclosed string ends before the line break.
void TCssHighlighter::StringProc() {
  tokenKind_ = tkString;
  // For '''abc' the jump puts run_ on the third quote, the loop stops at the closing quote at 6,
  // and the token ends at 7. For '' the loop stops at once on the second quote.
  if (CharAt(run_ + 1) == '\'' && CharAt(run_ + 2) == '\'') run_ += 2;
  do {
    ++run_;
  } while (!AtEnd() && Current() != '\'' && !IsLineBreakAt(run_));
  if (Current() == '\'') ++run_;
}

void TCssHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  ++run_;
}

void TCssHighlighter::SlashProc() {
  ++run_;
  if (Current() != '*') {
    tokenKind_ = tkSymbol;
    return;
  }
  tokenKind_ = tkComment;
  range_ = rsBlockComment;
  ++run_;
  ScanCommentBody();
}

// A dot belongs to the number unless another dot follows it; "E" and "e" are taken
// wherever they appear, so 12em is the number 12e and the word m.
void TCssHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  ++run_;
  for (;;) {
    const unsigned char c = Current();
    // For "3.5.1" each dot has a digit after it, so the whole text is one number. For "1..2" the
    // scan stops before the first dot.
    if (IsDigit(c) || c == 'E' || c == 'e' || (c == '.' && CharAt(run_ + 1) != '.')) {
      ++run_;
    } else {
      break;
    }
  }
}

void TCssHighlighter::WordProc() {
  while (IsWordChar(Current())) ++run_;
  // A listed property word gives tkKey, and any other word gives tkIdentifier.
  tokenKind_ = Keywords().Find(TokenText(), tkIdentifier);
}

// Braces take the digits that follow them and share the string look.
void TCssHighlighter::BraceProc() {
  // "{12" becomes a single token with the string look.
  tokenKind_ = tkString;
  ++run_;
  while (IsDigit(Current())) ++run_;
}

void TCssHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

// Inside a comment a line break is a blank of its own, so the scan moves past it and the
// comment goes on after it.
void TCssHighlighter::CommentProc() {
  // At the end of the line the range stays rsBlockComment, so the comment goes on into the next
  // line.
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else if (IsLineBreakAt(run_)) {
    (this->*procTable_[Current()])();
  } else {
    tokenKind_ = tkComment;
    ScanCommentBody();
  }
}

void TCssHighlighter::ScanCommentBody() {
  while (!AtEnd() && !IsLineBreakAt(run_)) {
    if (Current() == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    ++run_;
  }
}

}  // namespace tessaly
