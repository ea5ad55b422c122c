/*
 * A line scanner that highlights PHP text one token at a time. The constructor registers the
 * attributes and fills a 256-entry table that maps a token's first byte to the method that scans
 * it. Next normally calls that method, but if the previous token left a single-quoted string,
 * double-quoted string or block comment open in range_, the matching continuation method runs
 * first. Each scan method sets tokenKind_ and moves run_ past the token, and TokenAttribute then
 * maps that kind to its attribute.
 */
#include "highlight/php_highlighter.h"

#include <array>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// TokenKindName indexes this array directly by kind number, so its order has to follow the
// numbering of the tk kinds up to tkVariable.
constexpr std::string_view kKindNames[] = {
    "tkComment", "tkIdentifier", "tkInvalidSymbol", "tkKey",     "tkNull",     "tkNumber",
    "tkSpace",   "tkString",     "tkSymbol",        "tkUnknown", "tkVariable",
};

// Letters match without regard to case.
constexpr std::string_view kKeywords[] = {
    "and",
    "array",
    "break",
    "case",
    "cfunction",
    "class",
    "const",
    "continue",
    "default",
    "die",
    "do",
    "double",
    "echo",
    "else",
    "elseif",
    "empty",
    "endfor",
    "endif",
    "endswitch",
    "endwhile",
    "eval",
    "exit",
    "extends",
    "false",
    "__FILE__",
    "float",
    "for",
    "function",
    "global",
    "highlight_file",
    "highlight_string",
    "if",
    "include",
    "int",
    "integer",
    "isset",
    "__LINE__",
    "list",
    "new",
    "object",
    "old_function",
    "or",
    "print",
    "real",
    "require",
    "return",
    "show_source",
    "static",
    "string",
    "switch",
    "true",
    "unset",
    "var",
    "while",
    "xor",
};

// The longer forms of the operators, per first character, longest first; a character with
// none, or whose forms do not match, is a symbol on its own.
struct OperatorForms {
  char first;
  // Unused slots stay empty and SymbolProc skips them. Longer forms must come first: if "<<" were
  // tried before "<<=", the text "<<=" would scan as "<<" followed by a separate "=".
  std::string_view forms[3];
};

constexpr OperatorForms kOperators[] = {
    {'!', {"!="}},
    {'%', {"%="}},
    {'&', {"&&", "&="}},
    {'*', {"*="}},
    {'+', {"++", "+="}},
    {'-', {"--", "-=", "->"}},
    {'<', {"<<=", "<<", "<="}},
    {'=', {"==", "=>"}},
    {'>', {">=", ">>"}},
    {'^', {"^="}},
    {'|', {"|=", "||"}},
};

// The entry of kOperators for each first character, or -1.
constexpr auto kOperatorIndex = [] {
  // Every byte defaults to -1. Entries are indexed by the byte as unsigned char, so characters
  // above 127 never give a negative index; eleven entries fit easily in a signed char.
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kOperators); ++i) {
    index[static_cast<unsigned char>(kOperators[i].first)] = static_cast<signed char>(i);
  }
  return index;
}();

const KeywordTable& Keywords() {
  // The table is built once, on the first call. Every word maps to tkKey, and the insensitive
  // lookup makes "ECHO" and "Echo" keywords as well.
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const std::string_view word : kKeywords) entries.push_back({word, TPHPHighlighter::tkKey});
    return KeywordTable(entries, KeywordTable::Case::Insensitive);
  }();
  return table;
}

bool IsWordChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsBlank(unsigned char c) {
  // NUL, LF and CR are left out so that a run of blanks stops before them; each of those has its
  // own scan method.
  return c != 0 && c <= 32 && c != '\n' && c != '\r';
}

bool IsNumberChar(unsigned char c) {
  // The hex letters and '-' let exponents and hex literals scan as one token, e.g. "1e-5" and
  // "0x1F".
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') ||
         std::string_view("-.LXlx").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

TPHPHighlighter::TPHPHighlighter() : TLineScanner(tkNull), keywords_(Keywords()) {
  auto add = [this](const char* name, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  commentAttri_ = add("Comment", kItalic);
  identifierAttri_ = add("Identifier", 0);
  invalidSymbolAttri_ = add("Invalid symbol", 0);
  keyAttri_ = add("Reserved word", kBold);
  numberAttri_ = add("Number", 0);
  spaceAttri_ = add("Space", 0);
  stringAttri_ = add("String", 0);
  symbolAttri_ = add("Symbol", 0);
  variableAttri_ = add("Variable", 0);
  CaptureAttributeDefaults();
  BuildDispatchTable();
  // Scanning starts outside any string or comment.
  range_ = rsNormal;
  SetDefaultFilter("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
}

THighlighterAttributes* TPHPHighlighter::DefaultAttribute(int index) const {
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

CharSet TPHPHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    // Bytes 192 to 255 count as identifier characters, except 215 and 247. IdentProc itself only
    // advances over ASCII word characters.
    const bool latin = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsWordChar(static_cast<unsigned char>(c)) || latin) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

std::string TPHPHighlighter::LanguageName() const {
  return "PHP";
}

THighlighterAttributes* TPHPHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
    case tkIdentifier:
      return identifierAttri_;
    case tkInvalidSymbol:
      return invalidSymbolAttri_;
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
    // Unknown characters are drawn like identifiers.
    case tkUnknown:
      return identifierAttri_;
    case tkVariable:
      return variableAttri_;
    default:
      return nullptr;
  }
}

std::string_view TPHPHighlighter::TokenKindName(int kind) const {
  // An out-of-range kind yields "tk?" instead of reading past kKindNames.
  if (kind < 0 || kind > tkVariable) return "tk?";
  return kKindNames[kind];
}

void TPHPHighlighter::BuildDispatchTable() {
  // Order matters because later assignments overwrite earlier ones. Bytes 1–32 become space, then
  // LF and CR get their own methods, then digits and ASCII letters are set last. Bytes above 127
  // stay UnknownProc.
  dispatch_.fill(&TPHPHighlighter::UnknownProc);
  auto set = [this](std::string_view chars, ScanProc proc) {
    for (const char c : chars) dispatch_[static_cast<unsigned char>(c)] = proc;
  };
  for (int c = 1; c <= 32; ++c) {
    dispatch_[static_cast<std::size_t>(c)] = &TPHPHighlighter::SpaceProc;
  }
  dispatch_[0] = &TPHPHighlighter::EndOfLineProc;
  set("\n", &TPHPHighlighter::LineFeedProc);
  set("\r", &TPHPHighlighter::CarriageReturnProc);
  set("!%&(),.:;?[]{}~*+-<=>^|", &TPHPHighlighter::SymbolProc);
  set("\"", &TPHPHighlighter::DoubleQuoteProc);
  set("#", &TPHPHighlighter::LineCommentProc);
  set("$", &TPHPHighlighter::VariableProc);
  set("'", &TPHPHighlighter::SingleQuoteProc);
  set("/", &TPHPHighlighter::SlashProc);
  set("@", &TPHPHighlighter::InvalidSymbolProc);
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    if (IsDigit(ch))
      dispatch_[ch] = &TPHPHighlighter::NumberProc;
    else if (IsWordChar(ch))
      dispatch_[ch] = &TPHPHighlighter::IdentProc;
  }
}

void TPHPHighlighter::Next() {
  tokenPos_ = run_;
  switch (range_) {
    case rsSingleQuoteString:
      // When an open construct meets the line break itself, the break falls through to the
      // dispatch table while range_ stays open. The next line therefore resumes inside the string
      // or comment, and only the default case resets the state.
      if (!EndsLine(run_)) return SingleQuoteContinuation();
      break;
    case rsDoubleQuoteString:
      if (!EndsLine(run_)) return DoubleQuoteContinuation();
      break;
    case rsBlockComment:
      if (!EndsLine(run_)) return BlockCommentContinuation();
      break;
    default:
      range_ = rsNormal;
  }
  (this->*dispatch_[Current()])();
}

void TPHPHighlighter::EndOfLineProc() {
  // A NUL inside the line is an ordinary character, not the line's end.
  if (!AtEnd()) return UnknownProc();
  tokenKind_ = tkNull;
}

void TPHPHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  do ++run_;
  while (!AtEnd() && IsBlank(Current()));
}

void TPHPHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TPHPHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // CR LF forms a single space token.
  if (!AtEnd() && Current() == '\n') ++run_;
}

void TPHPHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  // For "<<=", the entry for '<' tries "<<=" first and takes three characters. For "<>", no form
  // matches, so '<' alone becomes the symbol.
  const int entry = kOperatorIndex[Current()];
  if (entry >= 0) {
    for (const std::string_view form : kOperators[entry].forms) {
      if (!form.empty() && line_.compare(run_, form.size(), form) == 0) {
        run_ += form.size();
        return;
      }
    }
  }
  ++run_;
}

void TPHPHighlighter::InvalidSymbolProc() {
  tokenKind_ = tkInvalidSymbol;
  ++run_;
}

void TPHPHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

void TPHPHighlighter::ToLineBreak() {
  while (!EndsLine(run_)) SkipChar();
}

void TPHPHighlighter::LineCommentProc() {
  tokenKind_ = tkComment;
  ToLineBreak();
}

void TPHPHighlighter::SlashProc() {
  switch (CharAt(run_ + 1)) {
    case '*':
      tokenKind_ = tkComment;
      range_ = rsBlockComment;
      run_ += 2;
      BlockCommentContinuation();
      return;
    case '/':
      tokenKind_ = tkComment;
      ToLineBreak();
      return;
    case '=':
      tokenKind_ = tkSymbol;
      run_ += 2;
      return;
    default:
      tokenKind_ = tkSymbol;
      ++run_;
  }
}

void TPHPHighlighter::BlockCommentContinuation() {
  tokenKind_ = tkComment;
  while (!EndsLine(run_)) {
    if (Current() == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    SkipChar();
  }
}

void TPHPHighlighter::VariableProc() {
  tokenKind_ = tkVariable;
  // The '$' is always taken, even with no name after it. "$$a" scans as "$" and then "$a".
  do ++run_;
  while (!AtEnd() && IsWordChar(Current()));
}

void TPHPHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  do ++run_;
  while (!AtEnd() && IsNumberChar(Current()) && !(Current() == '.' && CharAt(run_ + 1) == '.'));
}

void TPHPHighlighter::IdentProc() {
  while (!AtEnd() && IsWordChar(Current())) ++run_;
  // A word not in the table keeps the default kind tkIdentifier.
  tokenKind_ = keywords_.Find(TokenText(), tkIdentifier);
}

// On the string's first line an LF or CR that ends the text is taken into the token; the
// string stays open either way.
void TPHPHighlighter::SingleQuoteProc() {
  tokenKind_ = tkString;
  // range_ is set before scanning, so if the text runs out first, the string stays open for the
  // next line.
  range_ = rsSingleQuoteString;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == '\'') {
      ++run_;
      range_ = rsNormal;
      return;
    }
    // The break is consumed and the method returns with the string still open. Next then continues
    // it via SingleQuoteContinuation on the following line.
    if (c == '\n' || c == '\r') {
      ++run_;
      return;
    }
    SkipChar();
  }
}

void TPHPHighlighter::SingleQuoteContinuation() {
  tokenKind_ = tkString;
  // Unlike the first line, the scan stops at the line end without taking the break into the token.
  while (!EndsLine(run_)) {
    if (Current() == '\'') {
      ++run_;
      range_ = rsNormal;
      return;
    }
    SkipChar();
  }
}

void TPHPHighlighter::DoubleQuoteProc() {
  tokenKind_ = tkString;
  range_ = rsDoubleQuoteString;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == '"') {
      ++run_;
      range_ = rsNormal;
      return;
    }
    if (c == '\n' || c == '\r') {
      ++run_;
      return;
    }
    if (c == '\\' && (CharAt(run_ + 1) == '"' || CharAt(run_ + 1) == '\\')) {
      run_ += 2;
    } else {
      SkipChar();
    }
  }
}

void TPHPHighlighter::DoubleQuoteContinuation() {
  tokenKind_ = tkString;
  while (!EndsLine(run_)) {
    const unsigned char c = Current();
    if (c == '"') {
      ++run_;
      range_ = rsNormal;
      return;
    }
    // The same escape rule as DoubleQuoteProc applies, so escaped quotes on later lines do not end
    // the string either.
    if (c == '\\' && (CharAt(run_ + 1) == '"' || CharAt(run_ + 1) == '\\')) {
      run_ += 2;
    } else {
      SkipChar();
    }
  }
}

std::unique_ptr<TPHPHighlighter> NewPHPHighlighter(Color stringForeground) {
  auto highlighter = std::make_unique<TPHPHighlighter>();
  // The colour is applied after construction, replacing whatever foreground the String attribute
  // had by default.
  highlighter->StringAttri()->SetForeground(stringForeground);
  return highlighter;
}

}  // namespace tessaly
