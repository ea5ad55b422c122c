/*
 * Splits C and C++ source into tokens one line at a time. Next records where a token starts, then
 * either resumes a construct left open on an earlier line or looks up the current byte in
 * dispatch_, a table of 256 member-function pointers. Each proc sets tokenKind_ and moves run_
 * past its token, and TokenAttribute maps that kind to one of the ten attributes made in the
 * constructor. range_ is the only state carried from line to line: an open block comment, a
 * directive continued by a trailing backslash or broken by a block comment, or a string continued
 * by a trailing backslash.
 */
#include "highlight/cpp_highlighter.h"

#include <memory>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Kinds and ranges are declared in the header; these are their names for token dumps.
constexpr std::array<std::string_view, 11> kKindNames = {
    "tkAsm",    "tkComment", "tkDirective", "tkIdentifier", "tkKey",     "tkNull",
    "tkNumber", "tkSpace",   "tkString",    "tkSymbol",     "tkUnknown",
};

// Hands the new attribute to the owner through AddAttribute and returns the pointer that
// AddAttribute gives back, which the constructor stores in a field.
THighlighterAttributes* AddNew(TCustomHighlighter& owner, const char* name,
                               TColor foreground = clNone, TFontStyles style = 0) {
  auto attribute = std::make_unique<THighlighterAttributes>(name);
  attribute->SetForeground(foreground);
  attribute->SetStyle(style);
  return owner.AddAttribute(std::move(attribute));
}

// Identifier characters of the scanner: ASCII letters, digits and "_" only.
constexpr ByteClass kIdentifierChars{[](unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}};
// One space token covers every byte up to 32 except the two line breaks, which get their own
// tokens from LineFeedProc and CarriageReturnProc.
constexpr ByteClass kSpaceRunChars{
    [](unsigned char c) { return c <= 32 && c != '\n' && c != '\r'; }};
// The bytes that a block comment or a directive runs over without a closer look.
constexpr ByteClass kCommentText{
    [](unsigned char c) { return c != '*' && c != '\n' && c != '\r'; }};
// A directive stops at '/' to check for a comment and at a backslash to check for a line
// continuation.
constexpr ByteClass kDirectiveText{
    [](unsigned char c) { return c != '/' && c != '\\' && c != '\n' && c != '\r'; }};

// Hex digits, the point, and the letters of the x prefix and the L and U suffixes, in either case,
// so 0x1FUL and 3.14f each scan as one number.
bool IsNumberChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '.' ||
         c == 'L' || c == 'U' || c == 'X' || c == 'l' || c == 'u' || c == 'x';
}

constexpr std::string_view kKeywords[] = {
    "__asm",        "_asm",        "asm",         "auto",     "__automated",
    "bool",         "break",       "case",        "catch",    "__cdecl",
    "_cdecl",       "cdecl",       "char",        "class",    "__classid",
    "__closure",    "const",       "const_cast",  "continue", "__declspec",
    "default",      "delete",      "__dispid",    "do",       "double",
    "dynamic_cast", "else",        "enum",        "__except", "explicit",
    "__export",     "_export",     "extern",      "false",    "__fastcall",
    "_fastcall",    "__finally",   "float",       "for",      "friend",
    "goto",         "if",          "__import",    "_import",  "inline",
    "int",          "__int16",     "__int32",     "__int64",  "__int8",
    "long",         "mutable",     "namespace",   "new",      "operator",
    "__pascal",     "_pascal",     "pascal",      "private",  "__property",
    "protected",    "public",      "__published", "register", "reinterpret_cast",
    "return",       "__rtti",      "short",       "signed",   "sizeof",
    "static",       "static_cast", "__stdcall",   "_stdcall", "struct",
    "switch",       "template",    "this",        "__thread", "throw",
    "true",         "__try",       "try",         "typedef",  "typeid",
    "typename",     "union",       "unsigned",    "using",    "virtual",
    "void",         "volatile",    "wchar_t",     "while"};

// Keywords match with their exact letter case.
const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const std::string_view word : kKeywords) entries.push_back({word, TCppHighlighter::tkKey});
    return KeywordTable(entries, KeywordTable::Case::Sensitive);
  }();
  return table;
}

}  // namespace

// CaptureAttributeDefaults runs after all ten AddNew calls, so every attribute already exists when
// it runs.
TCppHighlighter::TCppHighlighter() : TLineScanner(tkNull) {
  asmAttri_ = AddNew(*this, "Assembler");
  commentAttri_ = AddNew(*this, "Comment", clNone, fsItalic);
  identifierAttri_ = AddNew(*this, "Identifier");
  invalidAttri_ = AddNew(*this, "Illegal char");
  keyAttri_ = AddNew(*this, "Reserved word", clNone, fsBold);
  numberAttri_ = AddNew(*this, "Number");
  spaceAttri_ = AddNew(*this, "Space", clWindow);
  stringAttri_ = AddNew(*this, "String");
  symbolAttri_ = AddNew(*this, "Symbol");
  direcAttri_ = AddNew(*this, "Preprocessor");
  CaptureAttributeDefaults();
  BuildDispatchTable();
  range_ = rsNormal;
  SetDefaultFilter("C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp");
}

// Later assignments win. Digits, which are also identifier characters, move to NumberProc, bytes 1
// to 32 move to SpaceProc, and then single bytes get their own procs. Bytes from 128 up stay with
// UnknownProc.
void TCppHighlighter::BuildDispatchTable() {
  for (int c = 0; c < 256; ++c) {
    ScanProc proc = &TCppHighlighter::UnknownProc;
    if (kIdentifierChars(c)) proc = &TCppHighlighter::IdentifierProc;
    if (c >= '0' && c <= '9') proc = &TCppHighlighter::NumberProc;
    if (c >= 1 && c <= 32) proc = &TCppHighlighter::SpaceProc;
    dispatch_[c] = proc;
  }
  dispatch_[0] = &TCppHighlighter::NullProc;
  dispatch_['\n'] = &TCppHighlighter::LineFeedProc;
  dispatch_['\r'] = &TCppHighlighter::CarriageReturnProc;
  for (const unsigned char c : std::string_view("(),;?[]{}~")) {
    dispatch_[c] = &TCppHighlighter::SingleSymbolProc;
  }
  for (const unsigned char c : std::string_view("!%*^=")) {
    dispatch_[c] = &TCppHighlighter::EqualsSuffixProc;
  }
  dispatch_['"'] = &TCppHighlighter::StringProc;
  dispatch_['#'] = &TCppHighlighter::DirectiveProc;
  dispatch_['&'] = &TCppHighlighter::AmpersandProc;
  dispatch_['\''] = &TCppHighlighter::CharLiteralProc;
  dispatch_['+'] = &TCppHighlighter::PlusProc;
  dispatch_['-'] = &TCppHighlighter::MinusProc;
  dispatch_['.'] = &TCppHighlighter::DotProc;
  dispatch_['/'] = &TCppHighlighter::SlashProc;
  dispatch_[':'] = &TCppHighlighter::ColonProc;
  dispatch_['<'] = &TCppHighlighter::LessProc;
  dispatch_['>'] = &TCppHighlighter::GreaterProc;
  dispatch_['|'] = &TCppHighlighter::BarProc;
}

THighlighterAttributes* TCppHighlighter::DefaultAttribute(int index) const {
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

CharSet TCppHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    // This set is wider than the scanner's own: bytes from 192 up, except 215 and 247, count as
    // word characters here, yet the dispatch table sends them to UnknownProc.
    if (kIdentifierChars(c) || (c >= 192 && c != 215 && c != 247)) {
      set.set(static_cast<std::size_t>(c));
    }
  }
  return set;
}

std::string TCppHighlighter::LanguageName() const {
  return "C++";
}

THighlighterAttributes* TCppHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkAsm:
      return asmAttri_;
    case tkComment:
      return commentAttri_;
    case tkDirective:
      return direcAttri_;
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
      return invalidAttri_;
    default:
      return nullptr;
  }
}

std::string_view TCppHighlighter::TokenKindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

// The class is final, so the calls per token here are direct.
bool TCppHighlighter::NextTokens(std::vector<LineToken>& tokens, std::size_t count) {
  return CollectTokens(*this, tokens, count);
}

// tokenPos_ is set before any proc moves run_, so the token spans from there to where the proc
// stops. Any range value not named below falls back to rsNormal.
void TCppHighlighter::Next() {
  tokenPos_ = run_;
  switch (range_) {
    case rsBlockComment:
    case rsDirectiveComment:
      BlockCommentContinuation();
      break;
    case rsDirectiveContinued:
      DirectiveProc();
      break;
    case rsStringContinued:
      StringContinuation();
      break;
    default:
      range_ = rsNormal;
      Dispatch();
  }
}

void TCppHighlighter::Symbol(std::size_t length) {
  tokenKind_ = tkSymbol;
  run_ += length;
}

// Example: MinusProc on "->" finds '>' in "-=>" and takes 2 bytes; on "-1" it takes 1.
void TCppHighlighter::SymbolOrPair(std::string_view seconds) {
  const char next = static_cast<char>(CharAt(run_ + 1));
  Symbol(seconds.find(next) != seconds.npos ? 2 : 1);
}

void TCppHighlighter::NullProc() {
  // Only the end of the line ends it; a NUL byte inside the line is an illegal character.
  if (AtEnd()) {
    // tkNull leaves run_ in place and marks the end of the line.
    tokenKind_ = tkNull;
    return;
  }
  UnknownProc();
}

void TCppHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  run_ = SkipRun(kSpaceRunChars, run_ + 1);
}

void TCppHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

// A CR LF pair becomes one space token.
void TCppHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  if (Current() == '\n') ++run_;
}

void TCppHighlighter::DotProc() {
  // Example: "..." is one symbol, while ".." scans as two single dots.
  Symbol(CharAt(run_ + 1) == '.' && CharAt(run_ + 2) == '.' ? 3 : 1);
}

// Example: "<<=" takes 3 bytes, "<<" and "<=" take 2, and "<" takes 1. GreaterProc does the same
// with '>', so ">>" closing nested templates is one symbol.
void TCppHighlighter::LessProc() {
  if (CharAt(run_ + 1) == '<') {
    Symbol(CharAt(run_ + 2) == '=' ? 3 : 2);
  } else {
    Symbol(CharAt(run_ + 1) == '=' ? 2 : 1);
  }
}

void TCppHighlighter::GreaterProc() {
  if (CharAt(run_ + 1) == '>') {
    Symbol(CharAt(run_ + 2) == '=' ? 3 : 2);
  } else {
    Symbol(CharAt(run_ + 1) == '=' ? 2 : 1);
  }
}

void TCppHighlighter::SlashProc() {
  switch (CharAt(run_ + 1)) {
    case '*':
      tokenKind_ = tkComment;
      range_ = rsBlockComment;
      run_ += 2;
      ScanCommentBody();
      break;
    case '/':
      tokenKind_ = tkComment;
      run_ = FindLineBreak(run_);
      break;
    case '=':
      Symbol(2);
      break;
    default:
      Symbol(1);
  }
}

void TCppHighlighter::ScanCommentBody() {
  while (true) {
    run_ = SkipRun(kCommentText, run_);
    if (EndsLine(run_)) return;
    if (line_[run_] == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = range_ == rsDirectiveComment ? rsDirectiveContinued : rsNormal;
      return;
    }
    ++run_;  // a star alone, or a NUL inside the line
  }
}

void TCppHighlighter::BlockCommentContinuation() {
  // At the line's end the range is left unchanged, so an empty line keeps the comment open.
  // Dispatch then yields the end-of-line or line-break token.
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkComment;
  ScanCommentBody();
}

void TCppHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  ++run_;
  while (IsNumberChar(Current()) && !(Current() == '.' && CharAt(run_ + 1) == '.')) ++run_;
}

void TCppHighlighter::IdentifierProc() {
  // The run starts at run_, not past it, because the first byte is an identifier character too.
  // Matching is case-sensitive, so "Int" stays an identifier.
  run_ = SkipRun(kIdentifierChars, run_);
  tokenKind_ = Keywords().Find(TokenText(), tkIdentifier);
}

void TCppHighlighter::CharLiteralProc() {
  tokenKind_ = tkString;
  ++run_;
  // An unclosed literal ends at the line's end and sets no range, so it never continues onto the
  // next line. Example: '\'' takes the opening quote, the escaped pair and the closing quote.
  while (!EndsLine(run_)) {
    const char c = line_[run_];
    if (c == '\\' && (CharAt(run_ + 1) == '\'' || CharAt(run_ + 1) == '\\')) {
      run_ += 2;
      continue;
    }
    ++run_;
    if (c == '\'') return;
  }
}

void TCppHighlighter::StringProc() {
  tokenKind_ = tkString;
  ++run_;
  ScanStringBody();
}

void TCppHighlighter::ScanStringBody() {
  while (!EndsLine(run_)) {
    const char c = line_[run_];
    if (c == '\\') {
      if (CharAt(run_ + 1) == '"' || CharAt(run_ + 1) == '\\') {
        run_ += 2;
        continue;
      }
      // A backslash that is the line's last byte keeps the string open in rsStringContinued. Any
      // other escape, such as \n, passes as two plain bytes.
      if (AtEnd(run_ + 1)) {
        ++run_;
        range_ = rsStringContinued;
        return;
      }
    }
    ++run_;
    if (c == '"') return;
  }
}

void TCppHighlighter::StringContinuation() {
  // An empty line keeps the string open.
  if (EndsLine(run_)) {
    Dispatch();
    return;
  }
  tokenKind_ = tkString;
  // range_ is cleared first, so the string closes at this line's end unless a trailing backslash
  // sets rsStringContinued again.
  range_ = rsNormal;
  ScanStringBody();
}

void TCppHighlighter::DirectiveProc() {
  if (EndsLine(run_)) {
    // Reached on an empty continuation line, or where a directive resumes at the line's end. The
    // directive stays continued only when the byte before is a backslash, so run_ == 0 ends it.
    if (run_ == 0 || line_[run_ - 1] != '\\') range_ = rsNormal;
    Dispatch();
    return;
  }
  tokenKind_ = tkDirective;
  while (true) {
    run_ = SkipRun(kDirectiveText, run_);
    if (EndsLine(run_)) {
      range_ = rsNormal;
      return;
    }
    const char c = line_[run_];
    // A "//" ends the directive and is left for SlashProc as the next token, in normal range.
    if (c == '/' && CharAt(run_ + 1) == '/') {
      range_ = rsNormal;
      return;
    }
    if (c == '/' && CharAt(run_ + 1) == '*') {
      // The comment is the next token; the directive resumes after it.
      range_ = rsDirectiveComment;
      return;
    }
    ++run_;
    // Only a backslash that ends the line continues the directive. Elsewhere it is a plain byte,
    // as is a '/' that opens no comment.
    if (c == '\\' && EndsLine(run_)) {
      range_ = rsDirectiveContinued;
      return;
    }
  }
}

void TCppHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

}  // namespace tessaly
