/*
 * Splits one line of Python source into tokens for the highlighter. The constructor adds the
 * attributes from kAttributeDefaults and fills a 256-entry table that maps a token's first byte to
 * a scan procedure. Next records where the token starts and calls that procedure, which sets
 * tokenKind_ and moves run_ past the token. TokenAttribute then maps the kind through
 * kKindAttribute to one of the attributes. No state carries over from one line to the next, and
 * keywords match without regard to case.
 */
#include "highlight/python_highlighter.h"

#include <memory>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

using Python = TPythonHighlighter;

// Kinds and their attributes, in the order of the kinds.
constexpr std::array<std::string_view, 9> kKindNames = {
    "tkComment", "tkIdentifier", "tkKey",    "tkNull",    "tkNumber",
    "tkSpace",   "tkString",     "tkSymbol", "tkUnknown",
};
// tkNull maps to this, so TokenAttribute gives nullptr once the line has ended.
constexpr int kNoAttribute = -1;
// Indexed by token kind, so it must follow TtkTokenKind's order, which differs from
// AttributeIndex's: tkNumber (4) maps to Python::kNumber (3). tkUnknown shares the Symbol
// attribute.
constexpr std::array<int, 9> kKindAttribute = {
    Python::kComment, Python::kIdentifier, Python::kKey,    kNoAttribute,    Python::kNumber,
    Python::kSpace,   Python::kString,     Python::kSymbol, Python::kSymbol,
};

struct AttributeDefault {
  const char* name;
  Color foreground;
  FontStyles style;
};
// The constructor reads entry i into attributes_[i], so the rows must follow AttributeIndex's
// order.
constexpr std::array<AttributeDefault, Python::kAttributeCount> kAttributeDefaults = {{
    {"Comment", kTeal, kItalic},
    {"Identifier", kNoColor, 0},
    {"Reserved word", kNoColor, kBold},
    {"Number", kBlue, 0},
    {"Space", kNoColor, 0},
    {"String", kBlue, 0},
    {"Symbol", kNoColor, 0},
}};

// The characters of a word while scanning; letters beyond ASCII are not among them.
constexpr bool IsIdentifierChar(unsigned char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

constexpr bool IsSpaceRunChar(unsigned char c) {
  // NUL, CR and LF are left out because each has its own procedure; a run of tabs and blanks is
  // one token.
  return c >= 1 && c <= 32 && c != '\n' && c != '\r';
}

constexpr bool IsLineBreak(unsigned char c) {
  return c == '\n' || c == '\r';
}

constexpr ByteClass kIdentifierChars{IsIdentifierChar};
constexpr ByteClass kHexDigits{IsHexDigit};
constexpr ByteClass kSpaceRunChars{IsSpaceRunChar};

// The keyword list is small and old: "Len" and "Range" are in it, while and, or, not, is,
// None and yield are not.
const KeywordTable& Keywords() {
  static const KeywordTable table(
      {
          {"Def", Python::tkKey},      {"If", Python::tkKey},     {"Del", Python::tkKey},
          {"In", Python::tkKey},       {"Len", Python::tkKey},    {"Elif", Python::tkKey},
          {"Lambda", Python::tkKey},   {"Break", Python::tkKey},  {"Exec", Python::tkKey},
          {"For", Python::tkKey},      {"Else", Python::tkKey},   {"Range", Python::tkKey},
          {"Global", Python::tkKey},   {"Raise", Python::tkKey},  {"From", Python::tkKey},
          {"Class", Python::tkKey},    {"Pass", Python::tkKey},   {"While", Python::tkKey},
          {"Try", Python::tkKey},      {"Except", Python::tkKey}, {"Print", Python::tkKey},
          {"Finally", Python::tkKey},  {"Import", Python::tkKey}, {"Return", Python::tkKey},
          {"Continue", Python::tkKey},
      },
      KeywordTable::Case::Insensitive);
  return table;
}

}  // namespace

// CaptureAttributeDefaults runs only after every attribute has its colour and style set.
TPythonHighlighter::TPythonHighlighter() : TLineScanner(tkNull) {
  for (int i = 0; i < kAttributeCount; ++i) {
    auto attribute = std::make_unique<THighlighterAttributes>(kAttributeDefaults[i].name);
    attribute->SetForeground(kAttributeDefaults[i].foreground);
    attribute->SetStyle(kAttributeDefaults[i].style);
    attributes_[i] = AddAttribute(std::move(attribute));
  }
  CaptureAttributeDefaults();
  BuildDispatchTable();
  SetDefaultFilter("Python Files (*.py)|*.py");
}

void TPythonHighlighter::BuildDispatchTable() {
  // The order of tests decides overlaps: digits are tested before IsIdentifierChar, so '7' goes to
  // NumberProc. Any byte that no test catches, such as '(' or '+', stays a one-byte symbol.
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    ScanProc proc = &Python::SymbolProc;
    if (ch == 0) {
      proc = &Python::EndOfLineProc;
    } else if (ch == '\n') {
      proc = &Python::LineFeedProc;
    } else if (ch == '\r') {
      proc = &Python::CarriageReturnProc;
    } else if (IsSpaceRunChar(ch)) {
      proc = &Python::SpaceProc;
    } else if (ch == '#') {
      proc = &Python::CommentProc;
    } else if (ch == '"' || ch == '\'') {
      proc = &Python::StringProc;
    } else if (ch == '$') {
      proc = &Python::HexNumberProc;
    } else if (ch >= '0' && ch <= '9') {
      proc = &Python::NumberProc;
    } else if (IsIdentifierChar(ch)) {
      proc = &Python::IdentifierProc;
    } else if (ch == '.') {
      proc = &Python::DotProc;
    } else if (ch == '<') {
      proc = &Python::LessProc;
    } else if (ch == '>') {
      proc = &Python::GreaterProc;
    } else if (ch >= 127 ||
               std::string_view("!%?\\`|~").find(static_cast<char>(ch)) != std::string_view::npos) {
      proc = &Python::UnknownProc;
    }
    dispatch_[c] = proc;
  }
}

THighlighterAttributes* TPythonHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return CommentAttri();
    case kDefaultKeyword:
      return KeyAttri();
    case kDefaultWhitespace:
      return SpaceAttri();
    case kDefaultSymbol:
      return SymbolAttri();
    default:
      return nullptr;
  }
}

CharSet TPythonHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    // Bytes 192 to 255 other than 215 and 247 count as word characters here. The scanner's own
    // kIdentifierChars excludes them.
    const bool accented = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsIdentifierChar(static_cast<unsigned char>(c)) || accented) set.set(c);
  }
  return set;
}

std::string TPythonHighlighter::LanguageName() const {
  return "Python";
}

THighlighterAttributes* TPythonHighlighter::TokenAttribute() const {
  // Out-of-range kinds are not checked; tokenKind_ is set only from TtkTokenKind values.
  const int attribute = kKindAttribute[tokenKind_];
  return attribute == kNoAttribute ? nullptr : attributes_[attribute];
}

std::string_view TPythonHighlighter::TokenKindName(int kind) const {
  // Any kind outside 0..8 gives "?".
  return kind >= 0 && kind < static_cast<int>(kKindNames.size()) ? kKindNames[kind] : "?";
}

// The class is final, so the calls per token here are direct.
bool TPythonHighlighter::NextTokens(std::vector<LineToken>& tokens, std::size_t count) {
  return CollectTokens(*this, tokens, count);
}

void TPythonHighlighter::Next() {
  // The start is saved before the procedure moves run_, so the token spans tokenPos_ up to run_.
  tokenPos_ = run_;
  (this->*dispatch_[Current()])();
}

void TPythonHighlighter::EndOfLineProc() {
  // AtEnd tells the true end of the line apart from a NUL byte stored inside it.
  if (AtEnd()) {
    tokenKind_ = tkNull;
    return;
  }
  // A NUL inside the line is a character like any other the language does not know.
  UnknownProc();
}

void TPythonHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  run_ = SkipRun(kSpaceRunChars, run_);
}

void TPythonHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TPythonHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // "\r\n" becomes a single space token two bytes long; a lone CR is one byte.
  if (Current() == '\n') ++run_;
}

void TPythonHighlighter::CommentProc() {
  tokenKind_ = tkComment;
  run_ = FindLineBreak(run_);
}

// A string ends at the first quote of its own kind on the same line. Three quotes open it
// like one, so a triple-quoted string on one line shows as two string tokens.
void TPythonHighlighter::StringProc() {
  tokenKind_ = tkString;
  const unsigned char quote = Current();
  // For '''a''' the scan starts at the third quote (2), steps to 'a' (3) and stops at the quote at
  // 4. The token ends at 5, and the remaining '' becomes a second string token.
  if (CharAt(run_ + 1) == quote && CharAt(run_ + 2) == quote) run_ += 2;
  // An unclosed string stops at a line break, and the step after the loop takes that break into
  // the string token.
  while (!AtEnd() && !IsLineBreak(Current())) {
    SkipChar();
    if (Current() == quote) break;
  }
  // The closing quote, or the line break that ended an unclosed string.
  if (!AtEnd()) ++run_;
}

void TPythonHighlighter::HexNumberProc() {
  tokenKind_ = tkNumber;
  // The '$' counts even with no hex digits after it, so "$" alone is a one-byte number token.
  run_ = SkipRun(kHexDigits, run_ + 1);
}

void TPythonHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  // The first digit is always taken. After it come digits, 'E', 'e' and '.', stopping before "..".
  // "1.5e3" is one token, while "1e-3" is "1e" followed by the symbol '-'.
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != 'E' && c != 'e' && c != '.') break;
    if (c == '.' && CharAt(run_ + 1) == '.') break;
    ++run_;
  }
}

void TPythonHighlighter::IdentifierProc() {
  const std::size_t start = run_;
  run_ = SkipRun(kIdentifierChars, run_);
  // Matching ignores case, so "if" and "IF" are both tkKey.
  tokenKind_ = Keywords().Find(std::string_view(line_).substr(start, run_ - start), tkIdentifier);
}

void TPythonHighlighter::DotProc() {
  tokenKind_ = tkSymbol;
  const unsigned char next = CharAt(run_ + 1);
  // ".." and ".)" are taken as single two-byte symbols.
  run_ += next == ')' || next == '.' ? 2 : 1;
}

void TPythonHighlighter::LessProc() {
  tokenKind_ = tkSymbol;
  const unsigned char next = CharAt(run_ + 1);
  // "<=" and "<>" are each one symbol.
  run_ += next == '=' || next == '>' ? 2 : 1;
}

void TPythonHighlighter::GreaterProc() {
  tokenKind_ = tkSymbol;
  run_ += CharAt(run_ + 1) == '=' ? 2 : 1;
}

void TPythonHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  // SkipChar, not ++run_, so the step follows the scanner's own idea of one character.
  SkipChar();
}

void TPythonHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  ++run_;
}

}  // namespace tessaly
