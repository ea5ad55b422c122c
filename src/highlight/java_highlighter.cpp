/*
 * Splits one line of Java source into tokens for a line-based highlighter. The constructor makes
 * one attribute per kAttributeDefaults entry, then fills a 256-entry table that maps each first
 * byte to a member scan procedure. Next marks the token start and calls that procedure, or resumes
 * an open block or doc comment, which range_ keeps open across line-break tokens. Each procedure
 * sets tokenKind_ and advances run_. TokenAttribute then maps the kind through kKindAttribute to
 * the attributes made in the constructor.
 */
#include "highlight/java_highlighter.h"

#include <memory>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

using Java = TJavaHighlighter;

// Kinds and their attributes, in the order of the kinds.
constexpr std::array<std::string_view, 11> kKindNames = {
    "tkComment", "tkDocument", "tkIdentifier", "tkInvalid", "tkKey",     "tkNull",
    "tkNumber",  "tkSpace",    "tkString",     "tkSymbol",  "tkUnknown",
};
// Marks a kind with no attribute; TokenAttribute returns null for it.
constexpr int kNoAttribute = -1;
// Indexed by kind in the same order as kKindNames: the sixth entry, tkNull's, has no attribute,
// and tkUnknown shares the Invalid attribute with tkInvalid.
constexpr std::array<int, 11> kKindAttribute = {
    Java::kComment, Java::kDocument, Java::kIdentifier, Java::kInvalid,
    Java::kKey,     kNoAttribute,    Java::kNumber,     Java::kSpace,
    Java::kString,  Java::kSymbol,   Java::kInvalid,
};

struct AttributeDefault {
  const char* name;
  Color foreground;
  FontStyles style;
};
// Must stay in attribute-index order, because the constructor stores entry i in attributes_[i] and
// kKindAttribute indexes by Java::kComment and the other attribute constants.
constexpr std::array<AttributeDefault, Java::kAttributeCount> kAttributeDefaults = {{
    {"Comment", kNoColor, kItalic},
    {"Documentation", kNoColor, kItalic},
    {"Identifier", kNoColor, 0},
    {"Invalid symbol", kNoColor, 0},
    {"Reserved word", kNoColor, kBold},
    {"Number", kNoColor, 0},
    {"Space", kWindowColor, 0},
    {"String", kNoColor, 0},
    {"Symbol", kNoColor, 0},
}};

// The characters of an identifier while scanning; letters beyond ASCII are not among them.
constexpr bool IsIdentifierChar(unsigned char c) {
  return c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

// Loose on purpose for the scan: hex letters, "x", "L", "." and "-" continue a number, so "0x1FL"
// and "1.5e-3" each come out as one token.
constexpr bool IsNumberChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '-' ||
         c == '.' || c == 'L' || c == 'X' || c == 'l' || c == 'x';
}

// NUL and line-break bytes are left out so that they reach their own procedures.
constexpr bool IsSpaceRunChar(unsigned char c) {
  return c >= 1 && c <= 32 && c != '\n' && c != '\r';
}

// Matched case-sensitively, so "Class" is an identifier; a word not listed gets the default that
// IdentifierProc passes.
const KeywordTable& Keywords() {
  static const KeywordTable table(
      {
          {"abstract", Java::tkKey},   {"boolean", Java::tkKey},    {"break", Java::tkKey},
          {"byte", Java::tkKey},       {"case", Java::tkKey},       {"catch", Java::tkKey},
          {"char", Java::tkKey},       {"class", Java::tkKey},      {"const", Java::tkKey},
          {"continue", Java::tkKey},   {"default", Java::tkKey},    {"do", Java::tkKey},
          {"double", Java::tkKey},     {"else", Java::tkKey},       {"extends", Java::tkKey},
          {"false", Java::tkKey},      {"final", Java::tkKey},      {"finally", Java::tkKey},
          {"float", Java::tkKey},      {"for", Java::tkKey},        {"goto", Java::tkKey},
          {"if", Java::tkKey},         {"implements", Java::tkKey}, {"import", Java::tkKey},
          {"instanceof", Java::tkKey}, {"int", Java::tkKey},        {"interface", Java::tkKey},
          {"long", Java::tkKey},       {"native", Java::tkKey},     {"new", Java::tkKey},
          {"null", Java::tkKey},       {"package", Java::tkKey},    {"private", Java::tkKey},
          {"protected", Java::tkKey},  {"public", Java::tkKey},     {"return", Java::tkKey},
          {"short", Java::tkKey},      {"static", Java::tkKey},     {"strictfp", Java::tkKey},
          {"super", Java::tkKey},      {"switch", Java::tkKey},     {"synchronized", Java::tkKey},
          {"this", Java::tkKey},       {"throw", Java::tkKey},      {"throws", Java::tkKey},
          {"transient", Java::tkKey},  {"true", Java::tkKey},       {"try", Java::tkKey},
          {"void", Java::tkKey},       {"volatile", Java::tkKey},   {"while", Java::tkKey},
      },
      KeywordTable::Case::Sensitive);
  return table;
}

// Operators by their first character, longest form first.
struct SymbolForms {
  char first;
  // Unused slots hold empty views, which SymbolProc skips.
  std::array<std::string_view, 6> forms;
};
// Longest first so the first match is the longest: for ">>=", ">>>=" and ">>>" fail and ">>="
// matches, moving run_ by 3. Each entry ends with its single character, so SymbolProc always takes
// at least one byte. "/" is missing because SlashProc handles it.
constexpr SymbolForms kSymbols[] = {
    {'!', {"!=", "!"}},
    {'%', {"%=", "%"}},
    {'&', {"&&", "&=", "&"}},
    {'(', {"("}},
    {')', {")"}},
    {'*', {"*=", "*"}},
    {'+', {"++", "+=", "+"}},
    {',', {","}},
    {'-', {"--", "-=", "-"}},
    {'.', {"."}},
    {':', {":"}},
    {';', {";"}},
    {'<', {"<<=", "<<", "<=", "<"}},
    {'=', {"==", "="}},
    {'>', {">>>=", ">>>", ">>=", ">>", ">=", ">"}},
    {'?', {"?"}},
    {'[', {"["}},
    {']', {"]"}},
    {'^', {"^=", "^"}},
    {'{', {"{"}},
    {'|', {"|=", "||", "|"}},
    {'}', {"}"}},
    {'~', {"~"}},
};

// The operator forms of each first character, null for characters that start none.
const SymbolForms* FormsFor(unsigned char c) {
  static const std::array<const SymbolForms*, 256> byFirst = [] {
    std::array<const SymbolForms*, 256> table{};
    for (const SymbolForms& symbol : kSymbols)
      table[static_cast<unsigned char>(symbol.first)] = &symbol;
    return table;
  }();
  return byFirst[c];
}

}  // namespace

TJavaHighlighter::TJavaHighlighter() : TLineScanner(tkNull) {
  for (int i = 0; i < kAttributeCount; ++i) {
    auto attribute = std::make_unique<THighlighterAttributes>(kAttributeDefaults[i].name);
    attribute->SetForeground(kAttributeDefaults[i].foreground);
    attribute->SetStyle(kAttributeDefaults[i].style);
    // AddAttribute's result is kept by index, so attributes_ follows the order of
    // kAttributeDefaults.
    attributes_[i] = AddAttribute(std::move(attribute));
  }
  CaptureAttributeDefaults();
  BuildDispatchTable();
  range_ = rsNormal;
  SetDefaultFilter("Java Files (*.java)|*.java");
}

// The order of the tests matters: digits are identifier characters too, so they must be caught
// first to reach NumberProc. Bytes from 128 up, and any other byte left unmatched, fall to
// UnknownProc.
void TJavaHighlighter::BuildDispatchTable() {
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    ScanProc proc = &Java::UnknownProc;
    if (ch == 0) {
      proc = &Java::EndOfLineProc;
    } else if (ch == '\n') {
      proc = &Java::LineFeedProc;
    } else if (ch == '\r') {
      proc = &Java::CarriageReturnProc;
    } else if (IsSpaceRunChar(ch)) {
      proc = &Java::SpaceProc;
    } else if (ch == '"') {
      proc = &Java::StringProc;
    } else if (ch == '\'') {
      proc = &Java::CharLiteralProc;
    } else if (ch == '#' || ch == '@') {
      proc = &Java::InvalidProc;
    } else if (ch == '/') {
      proc = &Java::SlashProc;
    } else if (ch >= '0' && ch <= '9') {
      proc = &Java::NumberProc;
    } else if (IsIdentifierChar(ch)) {
      proc = &Java::IdentifierProc;
    } else if (FormsFor(ch)) {
      proc = &Java::SymbolProc;
    }
    dispatch_[c] = proc;
  }
}

THighlighterAttributes* TJavaHighlighter::DefaultAttribute(int index) const {
  switch (index) {
    case kDefaultComment:
      return CommentAttri();
    case kDefaultIdentifier:
      return IdentifierAttri();
    case kDefaultKeyword:
      return KeyAttri();
    case kDefaultString:
      return StringAttri();
    case kDefaultWhitespace:
      return SpaceAttri();
    case kDefaultSymbol:
      return SymbolAttri();
    // Any other index has no matching attribute.
    default:
      return nullptr;
  }
}

CharSet TJavaHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    // Latin-1 letters 192 to 255, except 215 and 247, count as word characters for the editor. The
    // scanner itself still treats these bytes as unknown tokens.
    const bool accented = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsIdentifierChar(static_cast<unsigned char>(c)) || accented) set.set(c);
  }
  return set;
}

std::string TJavaHighlighter::LanguageName() const {
  return "Java";
}

THighlighterAttributes* TJavaHighlighter::TokenAttribute() const {
  const int attribute = kKindAttribute[tokenKind_];
  return attribute == kNoAttribute ? nullptr : attributes_[attribute];
}

std::string_view TJavaHighlighter::TokenKindName(int kind) const {
  // A kind outside the table is named "?".
  return kind >= 0 && kind < static_cast<int>(kKindNames.size()) ? kKindNames[kind] : "?";
}

void TJavaHighlighter::Next() {
  // Every procedure measures its token from this start.
  tokenPos_ = run_;
  // An unclosed comment from an earlier token resumes before any dispatch. Otherwise range_ is
  // reset, and only SlashProc can set it again.
  if (range_ == rsBlockComment || range_ == rsDocComment) {
    CommentContinuation();
    return;
  }
  range_ = rsNormal;
  (this->*dispatch_[Current()])();
}

void TJavaHighlighter::EndOfLineProc() {
  // Only a NUL at the true end of the line ends the token stream.
  if (AtEnd()) {
    tokenKind_ = tkNull;
    return;
  }
  // A NUL inside the line is a character like any other the language does not know.
  UnknownProc();
}

void TJavaHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  while (!AtEnd() && IsSpaceRunChar(Current())) ++run_;
}

void TJavaHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TJavaHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // A CR LF pair forms one space token.
  if (Current() == '\n') ++run_;
}

void TJavaHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  for (const std::string_view form : FormsFor(Current())->forms) {
    if (!form.empty() && line_.compare(run_, form.size(), form) == 0) {
      run_ += form.size();
      return;
    }
  }
}

void TJavaHighlighter::InvalidProc() {
  tokenKind_ = tkInvalid;
  ++run_;
}

void TJavaHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

void TJavaHighlighter::SlashProc() {
  const unsigned char next = CharAt(run_ + 1);
  if (next == '*') {
    const bool documentation = CharAt(run_ + 2) == '*';
    tokenKind_ = documentation ? tkDocument : tkComment;
    range_ = documentation ? rsDocComment : rsBlockComment;
    run_ += 2;
    CommentBody();
  } else if (next == '/') {
    tokenKind_ = tkComment;
    // A line comment takes the rest of the line.
    run_ = line_.size();
  } else {
    tokenKind_ = tkSymbol;
    // "/=" is a two-byte symbol, and any other slash is one byte.
    run_ += next == '=' ? 2 : 1;
  }
}

// Takes comment text up to and including "*/", or up to the line end or a line break
// character, which stay for the next token.
void TJavaHighlighter::CommentBody() {
  while (!AtEnd()) {
    const unsigned char c = Current();
    // The break is left for LineFeedProc or CarriageReturnProc while range_ stays open, so the
    // next Next comes back through CommentContinuation.
    if (c == '\n' || c == '\r') return;
    if (c == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    SkipChar();
  }
}

// Line-break bytes inside an open comment become space tokens, and the text after them goes on in
// the same comment kind.
void TJavaHighlighter::CommentContinuation() {
  const unsigned char c = Current();
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else if (c == '\n') {
    LineFeedProc();
  } else if (c == '\r') {
    CarriageReturnProc();
  } else {
    tokenKind_ = range_ == rsDocComment ? tkDocument : tkComment;
    CommentBody();
  }
}

void TJavaHighlighter::StringProc() {
  // For an opening `"""abc"""` the first two quotes are skipped, QuotedBody skips the third and
  // stops after the first closing quote. The remaining `""` then scans as an empty string.
  if (CharAt(run_ + 1) == '"' && CharAt(run_ + 2) == '"') run_ += 2;
  QuotedBody('"');
}

void TJavaHighlighter::CharLiteralProc() {
  QuotedBody('\'');
}

// From the opening quote: a backslash takes the character after it along; the literal ends
// after the closing quote or a line break character, or before the line end.
void TJavaHighlighter::QuotedBody(unsigned char quote) {
  tokenKind_ = tkString;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (c == quote || c == '\n' || c == '\r') {
      // A line-break character that ends an unclosed literal is taken into the string token.
      ++run_;
      return;
    }
    // A backslash at the very end of the line has nothing to escape.
    if (c == '\\') ++run_;
    SkipChar();
  }
}

void TJavaHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  // The first digit is taken unconditionally, so a number token is never empty.
  ++run_;
  while (!AtEnd() && IsNumberChar(Current())) {
    // Stops before "..", so "1..2" yields the number "1".
    if (Current() == '.' && CharAt(run_ + 1) == '.') break;
    ++run_;
  }
}

void TJavaHighlighter::IdentifierProc() {
  const std::size_t start = run_;
  while (!AtEnd() && IsIdentifierChar(Current())) ++run_;
  // Reached only from "$", "_" or an ASCII letter, since digits dispatch to NumberProc. The word
  // is then looked up as a keyword.
  tokenKind_ = Keywords().Find(std::string_view(line_).substr(start, run_ - start), tkIdentifier);
}

}  // namespace tessaly
