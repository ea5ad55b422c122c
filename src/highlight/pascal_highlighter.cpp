/*
 * Highlights Object Pascal one token at a time. Next reads the byte at the scan position and calls
 * the handler that BuildDispatchTable stored for it, unless a comment left open on an earlier line
 * has to be resumed first. Each handler sets tokenKind_ and moves run_ past its token; some also
 * change range_, the state carried into the next line: an open paren or brace comment (inside or
 * outside an asm block), an asm block, or a property or exports clause. IdentifierProc looks words
 * up in kKeywords, and whether a word counts as a keyword depends on delphiVersion_,
 * packageSource_ and range_. TokenKind and TokenAttribute then turn the kind into an attribute,
 * and report plain tokens inside an asm block as assembler.
 */
#include "highlight/pascal_highlighter.h"

#include <memory>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

using Pas = TPasHighlighter;

// Kinds and their attributes, in the order of the kinds.
constexpr std::array<std::string_view, 10> kKindNames = {
    "tkAsm",    "tkComment", "tkIdentifier", "tkKey",    "tkNull",
    "tkNumber", "tkSpace",   "tkString",     "tkSymbol", "tkUnknown",
};
// tkNull has no attribute, so TokenAttribute returns null for it.
constexpr int kNoAttribute = -1;
// Indexed by the value TokenKind returns, so this array and kKindNames must both follow the order
// of the kind enum; unknown characters share the symbol attribute.
constexpr std::array<int, 10> kKindAttribute = {
    Pas::kAsm,    Pas::kComment, Pas::kIdentifier, Pas::kKey,    kNoAttribute,
    Pas::kNumber, Pas::kSpace,   Pas::kString,     Pas::kSymbol, Pas::kSymbol,
};

// The name and starting font style of one attribute, which the constructor installs and then
// records as its defaults.
struct AttributeDefault {
  const char* name;
  FontStyles style;
};
// Entry i becomes attributes_[i], so this order has to match the Pas::k attribute indexes that
// kKindAttribute refers to.
constexpr std::array<AttributeDefault, Pas::kAttributeCount> kAttributeDefaults = {{
    {"Assembler", 0},
    {"Comment", kItalic},
    {"Identifier", 0},
    {"Reserved word", kBold},
    {"Number", 0},
    {"Space", 0},
    {"String", 0},
    {"Symbol", 0},
}};

// When a keyword counts as one: by language level, package switch and clause.
enum class Condition {
  kAlways,
  kDelphi2,
  kDelphi3,
  // The InProperty conditions also require range_ to be rsPropertyClause, which lasts from
  // "property" up to the next ";".
  kDelphi3InProperty,
  kDelphi4,
  kDelphi4InProperty,
  kDelphi6,
  // Depends on packageSource_ alone; SetPackageSource raises the language level to Delphi 3
  // whenever it turns this on.
  kPackage,
  kInProperty,
  kInPropertyOrExports,
  kInExports,
};

// What a keyword does to the range when it matches.
enum class Effect { kNone, kAsm, kEnd, kProperty, kExports };

// One keyword; its position in kKeywords is the value the keyword table returns for it.
struct PascalKeyword {
  std::string_view word;
  Condition condition;
  Effect effect;
};

// Compared without regard to case.
constexpr PascalKeyword kKeywords[] = {
    {"Absolute", Condition::kAlways, Effect::kNone},
    {"Abstract", Condition::kAlways, Effect::kNone},
    {"And", Condition::kAlways, Effect::kNone},
    {"Array", Condition::kAlways, Effect::kNone},
    {"As", Condition::kAlways, Effect::kNone},
    {"Asm", Condition::kAlways, Effect::kAsm},
    {"Assembler", Condition::kAlways, Effect::kNone},
    {"Begin", Condition::kAlways, Effect::kNone},
    {"Case", Condition::kAlways, Effect::kNone},
    {"Class", Condition::kAlways, Effect::kNone},
    {"Const", Condition::kAlways, Effect::kNone},
    {"Constructor", Condition::kAlways, Effect::kNone},
    {"Default", Condition::kAlways, Effect::kNone},
    {"Destructor", Condition::kAlways, Effect::kNone},
    {"Div", Condition::kAlways, Effect::kNone},
    {"Do", Condition::kAlways, Effect::kNone},
    {"Downto", Condition::kAlways, Effect::kNone},
    {"Dynamic", Condition::kAlways, Effect::kNone},
    {"Else", Condition::kAlways, Effect::kNone},
    {"End", Condition::kAlways, Effect::kEnd},
    {"Except", Condition::kAlways, Effect::kNone},
    {"Export", Condition::kAlways, Effect::kNone},
    {"Exports", Condition::kAlways, Effect::kExports},
    {"External", Condition::kAlways, Effect::kNone},
    {"Far", Condition::kAlways, Effect::kNone},
    {"File", Condition::kAlways, Effect::kNone},
    {"Finally", Condition::kAlways, Effect::kNone},
    {"For", Condition::kAlways, Effect::kNone},
    {"Forward", Condition::kAlways, Effect::kNone},
    {"Function", Condition::kAlways, Effect::kNone},
    {"Goto", Condition::kAlways, Effect::kNone},
    {"If", Condition::kAlways, Effect::kNone},
    {"Implementation", Condition::kAlways, Effect::kNone},
    {"In", Condition::kAlways, Effect::kNone},
    {"Inherited", Condition::kAlways, Effect::kNone},
    {"Initialization", Condition::kAlways, Effect::kNone},
    {"Inline", Condition::kAlways, Effect::kNone},
    {"Interface", Condition::kAlways, Effect::kNone},
    {"Is", Condition::kAlways, Effect::kNone},
    {"Label", Condition::kAlways, Effect::kNone},
    {"Library", Condition::kAlways, Effect::kNone},
    {"Message", Condition::kAlways, Effect::kNone},
    {"Mod", Condition::kAlways, Effect::kNone},
    {"Near", Condition::kAlways, Effect::kNone},
    {"Nil", Condition::kAlways, Effect::kNone},
    {"Not", Condition::kAlways, Effect::kNone},
    {"Object", Condition::kAlways, Effect::kNone},
    {"Of", Condition::kAlways, Effect::kNone},
    {"On", Condition::kAlways, Effect::kNone},
    {"Or", Condition::kAlways, Effect::kNone},
    {"Out", Condition::kAlways, Effect::kNone},
    {"Override", Condition::kAlways, Effect::kNone},
    {"Packed", Condition::kAlways, Effect::kNone},
    {"Pascal", Condition::kAlways, Effect::kNone},
    {"Private", Condition::kAlways, Effect::kNone},
    {"Procedure", Condition::kAlways, Effect::kNone},
    {"Program", Condition::kAlways, Effect::kNone},
    {"Property", Condition::kAlways, Effect::kProperty},
    {"Protected", Condition::kAlways, Effect::kNone},
    {"Public", Condition::kAlways, Effect::kNone},
    {"Published", Condition::kAlways, Effect::kNone},
    {"Raise", Condition::kAlways, Effect::kNone},
    {"Record", Condition::kAlways, Effect::kNone},
    {"Register", Condition::kAlways, Effect::kNone},
    {"Repeat", Condition::kAlways, Effect::kNone},
    {"Set", Condition::kAlways, Effect::kNone},
    {"Shl", Condition::kAlways, Effect::kNone},
    {"Shr", Condition::kAlways, Effect::kNone},
    {"String", Condition::kAlways, Effect::kNone},
    {"Then", Condition::kAlways, Effect::kNone},
    {"To", Condition::kAlways, Effect::kNone},
    {"Try", Condition::kAlways, Effect::kNone},
    {"Type", Condition::kAlways, Effect::kNone},
    {"Unit", Condition::kAlways, Effect::kNone},
    {"Until", Condition::kAlways, Effect::kNone},
    {"Uses", Condition::kAlways, Effect::kNone},
    {"Var", Condition::kAlways, Effect::kNone},
    {"Virtual", Condition::kAlways, Effect::kNone},
    {"While", Condition::kAlways, Effect::kNone},
    {"With", Condition::kAlways, Effect::kNone},
    {"Xor", Condition::kAlways, Effect::kNone},
    {"Cdecl", Condition::kDelphi2, Effect::kNone},
    {"Stdcall", Condition::kDelphi2, Effect::kNone},
    {"Finalization", Condition::kDelphi2, Effect::kNone},
    {"Safecall", Condition::kDelphi3, Effect::kNone},
    {"Dispid", Condition::kDelphi3, Effect::kNone},
    {"Threadvar", Condition::kDelphi3, Effect::kNone},
    {"Automated", Condition::kDelphi3, Effect::kNone},
    {"Dispinterface", Condition::kDelphi3, Effect::kNone},
    {"Resourcestring", Condition::kDelphi3, Effect::kNone},
    {"Stringresource", Condition::kDelphi3, Effect::kNone},
    {"Readonly", Condition::kDelphi3InProperty, Effect::kNone},
    {"Writeonly", Condition::kDelphi3InProperty, Effect::kNone},
    {"Overload", Condition::kDelphi4, Effect::kNone},
    {"Reintroduce", Condition::kDelphi4, Effect::kNone},
    {"Implements", Condition::kDelphi4InProperty, Effect::kNone},
    {"Deprecated", Condition::kDelphi6, Effect::kNone},
    {"Platform", Condition::kDelphi6, Effect::kNone},
    {"Package", Condition::kPackage, Effect::kNone},
    {"Contains", Condition::kPackage, Effect::kNone},
    {"Requires", Condition::kPackage, Effect::kNone},
    {"Read", Condition::kInProperty, Effect::kNone},
    {"Write", Condition::kInProperty, Effect::kNone},
    {"Stored", Condition::kInProperty, Effect::kNone},
    {"Nodefault", Condition::kInProperty, Effect::kNone},
    {"Index", Condition::kInPropertyOrExports, Effect::kNone},
    {"Name", Condition::kInExports, Effect::kNone},
};
// The value Find returns for a word not in the table; it cannot clash with a keyword, since
// positions start at 0.
constexpr int kNoKeyword = -1;

// Maps a word to its position in kKeywords.
const KeywordTable& Keywords() {
  // Built once, on the first call; each entry's value is the size of the list before it is added,
  // which is exactly its index in kKeywords.
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const PascalKeyword& keyword : kKeywords) {
      entries.push_back({keyword.word, static_cast<int>(entries.size())});
    }
    return KeywordTable(entries, KeywordTable::Case::Insensitive);
  }();
  return table;
}

constexpr bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The characters of an identifier while scanning; letters beyond ASCII are not among them.
constexpr bool IsIdentifierChar(unsigned char c) {
  return c == '_' || IsDigit(c) || IsLetter(c);
}

constexpr bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Space and control bytes, but not the line breaks, which get tokens of their own, and not NUL,
// which EndOfLineProc handles.
constexpr bool IsSpaceRunChar(unsigned char c) {
  return c >= 1 && c <= 32 && c != '\n' && c != '\r';
}

constexpr bool IsLineBreak(unsigned char c) {
  return c == '\n' || c == '\r';
}

// Byte classes for SkipRun, which returns the first position at or after its start that lies
// outside the class.
constexpr ByteClass kLetters{IsLetter};
constexpr ByteClass kIdentifierChars{IsIdentifierChar};
constexpr ByteClass kDigits{IsDigit};
constexpr ByteClass kHexDigits{IsHexDigit};
constexpr ByteClass kSpaceRunChars{IsSpaceRunChar};
// The bytes that a comment runs over without a closer look; ASCII bytes never lie inside a
// multi-byte character, so comments are scanned by bytes.
constexpr ByteClass kParenCommentText{[](unsigned char c) { return c != '*' && !IsLineBreak(c); }};
constexpr ByteClass kBraceCommentText{[](unsigned char c) { return c != '}' && !IsLineBreak(c); }};

}  // namespace

// The attributes are created in table order, and their default styles are captured only after
// SetStyle, so the captured defaults include italic comments and bold keywords.
TPasHighlighter::TPasHighlighter() : TLineScanner(tkNull) {
  for (int i = 0; i < kAttributeCount; ++i) {
    auto attribute = std::make_unique<THighlighterAttributes>(kAttributeDefaults[i].name);
    attribute->SetStyle(kAttributeDefaults[i].style);
    attributes_[i] = AddAttribute(std::move(attribute));
  }
  CaptureAttributeDefaults();
  BuildDispatchTable();
  // Every scan starts outside any comment, block or clause.
  range_ = rsNormal;
  asmStart_ = false;
  SetDefaultFilter("Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc");
}

// Package keywords need Delphi 3 or later, so lowering the level below it also turns package
// source off; SetPackageSource keeps the same rule from the other side.
void TPasHighlighter::SetDelphiVersion(TDelphiVersion value) {
  delphiVersion_ = value;
  if (value < dvDelphi3 && packageSource_) packageSource_ = false;
}

void TPasHighlighter::SetPackageSource(bool value) {
  packageSource_ = value;
  if (value && delphiVersion_ < dvDelphi3) delphiVersion_ = dvDelphi3;
}

// Fills a handler for each of the 256 byte values; the first test that matches wins, and any byte
// no test names is scanned as a one-character symbol.
void TPasHighlighter::BuildDispatchTable() {
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    ScanProc proc = &Pas::SymbolProc;
    if (ch == 0) {
      proc = &Pas::EndOfLineProc;
    } else if (ch == '\n') {
      proc = &Pas::LineFeedProc;
    } else if (ch == '\r') {
      proc = &Pas::CarriageReturnProc;
    } else if (IsSpaceRunChar(ch)) {
      proc = &Pas::SpaceProc;
    } else if (ch == '#') {
      proc = &Pas::CharCodeProc;
    } else if (ch == '$') {
      proc = &Pas::HexNumberProc;
    } else if (ch == '\'') {
      proc = &Pas::StringProc;
    } else if (ch == '(') {
      proc = &Pas::ParenProc;
    } else if (ch == '.') {
      proc = &Pas::DotProc;
    } else if (ch == '/') {
      proc = &Pas::SlashProc;
    } else if (IsDigit(ch)) {
      proc = &Pas::NumberProc;
    } else if (ch == ':' || ch == '>') {
      proc = &Pas::ColonOrGreaterProc;
    } else if (ch == ';') {
      proc = &Pas::SemicolonProc;
    } else if (ch == '<') {
      proc = &Pas::LessProc;
    } else if (ch == '@') {
      proc = &Pas::AtProc;
    } else if (ch == '_' || IsLetter(ch)) {
      proc = &Pas::IdentifierProc;
    } else if (ch == '{') {
      proc = &Pas::BraceProc;
    } else if (ch == '|' || ch >= 127) {
      proc = &Pas::UnknownProc;
    }
    dispatch_[c] = proc;
  }
}

// Maps the generic default indexes onto this language's attributes; any other index, numbers and
// assembler among them, gives null.
THighlighterAttributes* TPasHighlighter::DefaultAttribute(int index) const {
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
    default:
      return nullptr;
  }
}

// The ASCII identifier characters plus byte values 192 to 255 apart from 215 and 247; the scanner
// itself uses only the ASCII ones.
CharSet TPasHighlighter::IdentifierChars() const {
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const bool accented = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsIdentifierChar(static_cast<unsigned char>(c)) || accented) set.set(c);
  }
  return set;
}

std::string TPasHighlighter::LanguageName() const {
  return "ObjectPascal";
}

// Inside an asm block, every token except comments, spaces and the line end reports as tkAsm. The
// exception is the "asm" keyword itself, for which asmStart_ is still set, so in "asm mov" the
// word "asm" stays a keyword and "mov" becomes assembler.
int TPasHighlighter::TokenKind() const {
  const bool plain = tokenKind_ != tkComment && tokenKind_ != tkNull && tokenKind_ != tkSpace;
  return !asmStart_ && range_ == rsAsmBlock && plain ? tkAsm : tokenKind_;
}

// Goes through TokenKind, not tokenKind_, so assembler tokens take the assembler attribute.
THighlighterAttributes* TPasHighlighter::TokenAttribute() const {
  const int attribute = kKindAttribute[TokenKind()];
  return attribute == kNoAttribute ? nullptr : attributes_[attribute];
}

// Kinds outside the table give "?" rather than reading past it.
std::string_view TPasHighlighter::TokenKindName(int kind) const {
  return kind >= 0 && kind < static_cast<int>(kKindNames.size()) ? kKindNames[kind] : "?";
}

// The class is final, so the calls per token here are direct.
bool TPasHighlighter::NextTokens(std::vector<LineToken>& tokens, std::size_t count) {
  return CollectTokens(*this, tokens, count);
}

// asmStart_ lasts for one token only, the "asm" that set it. tokenPos_ records where the new token
// starts before any handler moves run_.
void TPasHighlighter::Next() {
  asmStart_ = false;
  tokenPos_ = run_;
  // A line that begins inside a comment has no opening "(*" or "{" to dispatch on, so the comment
  // body is resumed directly.
  switch (range_) {
    case rsParenComment:
    case rsParenCommentInAsm:
      ParenCommentBody();
      break;
    case rsBraceComment:
    case rsBraceCommentInAsm:
      BraceCommentBody();
      break;
    // Byte 0 is dispatched to EndOfLineProc, which tells the line's end apart from a NUL inside
    // the line.
    default:
      (this->*dispatch_[Current()])();
  }
}

void TPasHighlighter::EndOfLineProc() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
    return;
  }
  // A NUL inside the line is a character like any other the language does not know.
  UnknownProc();
}

// A whole run of blanks and control bytes becomes one space token.
void TPasHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  run_ = SkipRun(kSpaceRunChars, run_);
}

void TPasHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

// CR LF makes one two-byte token; a CR on its own makes a one-byte token.
void TPasHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  if (Current() == '\n') ++run_;
}

// A character code is coloured as a string. "#13#10" makes two tokens; in "#$0D" the "#" stands
// alone, because only decimal digits follow it here, and "$0D" becomes a number.
void TPasHighlighter::CharCodeProc() {
  tokenKind_ = tkString;
  run_ = SkipRun(kDigits, run_ + 1);
}

// A "$" with no hex digits after it is still a number token one byte long.
void TPasHighlighter::HexNumberProc() {
  tokenKind_ = tkNumber;
  run_ = SkipRun(kHexDigits, run_ + 1);
}

// A doubled quote inside a string stands for one quote; an unclosed string ends at the line
// end or a line break character without carrying over.
void TPasHighlighter::StringProc() {
  // A string never changes range_, so "'it''s'" is one token, and an unclosed string colours only
  // the rest of its own line.
  tokenKind_ = tkString;
  ++run_;
  while (!AtEnd() && !IsLineBreak(Current())) {
    if (Current() == '\'') {
      ++run_;
      // After a quote, only a second quote keeps the string going; otherwise run_ already stands
      // just past the closing quote.
      if (Current() != '\'') return;
      ++run_;
    } else {
      SkipChar();
    }
  }
}

// "(*" opens a comment whose range remembers an enclosing asm block, so that closing it returns
// there; "(." makes a two-character symbol.
void TPasHighlighter::ParenProc() {
  const unsigned char next = CharAt(run_ + 1);
  if (next == '*') {
    tokenKind_ = tkComment;
    range_ = range_ == rsAsmBlock ? rsParenCommentInAsm : rsParenComment;
    run_ += 2;
    // When "(*" ends the line, the search is skipped and the comment stays open into the next
    // line.
    if (!AtEnd() && !IsLineBreak(Current())) FindParenCommentEnd();
  } else {
    tokenKind_ = tkSymbol;
    run_ += next == '.' ? 2 : 1;
  }
}

// Continues a comment carried over from an earlier line; line breaks inside it become space tokens
// and leave the range open.
void TPasHighlighter::ParenCommentBody() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else if (Current() == '\n') {
    LineFeedProc();
  } else if (Current() == '\r') {
    CarriageReturnProc();
  } else {
    tokenKind_ = tkComment;
    FindParenCommentEnd();
  }
}

// The search starts after the opening "(*", so "(*)" leaves the comment open.
void TPasHighlighter::FindParenCommentEnd() {
  while (true) {
    run_ = SkipRun(kParenCommentText, run_);
    if (AtEnd() || IsLineBreak(line_[run_])) return;
    if (line_[run_] == '*' && CharAt(run_ + 1) == ')') {
      run_ += 2;
      // The range goes back to the asm block or to normal, depending on where the comment was
      // opened.
      range_ = range_ == rsParenCommentInAsm ? rsAsmBlock : rsNormal;
      return;
    }
    ++run_;  // a star alone, or a NUL inside the line
  }
}

// Unlike ParenProc, the "{" is left for BraceCommentBody to scan as comment text, so "{}" opens
// and closes within the same token.
void TPasHighlighter::BraceProc() {
  range_ = range_ == rsAsmBlock ? rsBraceCommentInAsm : rsBraceComment;
  BraceCommentBody();
}

void TPasHighlighter::BraceCommentBody() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else if (Current() == '\n') {
    LineFeedProc();
  } else if (Current() == '\r') {
    CarriageReturnProc();
  } else {
    tokenKind_ = tkComment;
    while (true) {
      run_ = SkipRun(kBraceCommentText, run_);
      if (AtEnd() || IsLineBreak(line_[run_])) return;
      if (line_[run_] == '}') {
        ++run_;
        // Returns to the asm block if the comment was opened inside one.
        range_ = range_ == rsBraceCommentInAsm ? rsAsmBlock : rsNormal;
        return;
      }
      ++run_;  // a NUL inside the line
    }
  }
}

// ".)" and ".." are two-character symbols; "..." gives "..", then ".".
void TPasHighlighter::DotProc() {
  tokenKind_ = tkSymbol;
  const unsigned char next = CharAt(run_ + 1);
  run_ += next == ')' || next == '.' ? 2 : 1;
}

// Before Delphi 2, "//" is two "/" symbols. A line comment ends at the line break and never
// changes range_.
void TPasHighlighter::SlashProc() {
  if (CharAt(run_ + 1) == '/' && delphiVersion_ >= dvDelphi2) {
    tokenKind_ = tkComment;
    run_ = FindLineBreak(run_);
  } else {
    tokenKind_ = tkSymbol;
    ++run_;
  }
}

// No sign follows an exponent letter: "1e-5" is "1e", "-" and "5".
void TPasHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  ++run_;
  while (!AtEnd()) {
    const unsigned char c = Current();
    if (!IsDigit(c) && c != '.' && c != 'e' && c != 'E') break;
    // A second dot ends the number, so "1..9" scans as "1", "..", "9", while "1.5.3" stays one
    // token.
    if (c == '.' && CharAt(run_ + 1) == '.') break;
    ++run_;
  }
}

// Makes ":=" and ">=" two-character symbols.
void TPasHighlighter::ColonOrGreaterProc() {
  tokenKind_ = tkSymbol;
  run_ += CharAt(run_ + 1) == '=' ? 2 : 1;
}

void TPasHighlighter::SemicolonProc() {
  tokenKind_ = tkSymbol;
  ++run_;
  // A ";" ends a property or exports clause; comments and asm blocks are not affected.
  if (range_ == rsPropertyClause || range_ == rsExportsClause) range_ = rsNormal;
}

// Makes "<=" and "<>" two-character symbols.
void TPasHighlighter::LessProc() {
  tokenKind_ = tkSymbol;
  const unsigned char next = CharAt(run_ + 1);
  run_ += next == '=' || next == '>' ? 2 : 1;
}

void TPasHighlighter::AtProc() {
  tokenKind_ = tkSymbol;
  run_ += CharAt(run_ + 1) == '@' ? 2 : 1;
}

// Only a word of letters alone can be a keyword: a digit or "_" after the letters makes it
// an identifier ("End1", "End_x", "_End").
void TPasHighlighter::IdentifierProc() {
  // For "End1", lettersEnd stops after "End" and run_ after the "1"; since they differ, no lookup
  // happens. A word made only of letters, such as "Readx", is looked up whole and simply not
  // found.
  const std::size_t start = run_;
  const std::size_t lettersEnd = SkipRun(kLetters, run_);
  run_ = SkipRun(kIdentifierChars, lettersEnd);
  tokenKind_ = tkIdentifier;
  if (run_ != lettersEnd) return;
  const int keyword =
      Keywords().Find(std::string_view(line_).substr(start, lettersEnd - start), kNoKeyword);
  // A known word whose condition fails stays an identifier, such as "read" outside a property
  // clause.
  if (keyword == kNoKeyword || !KeywordApplies(keyword)) return;
  tokenKind_ = tkKey;
  ApplyKeywordEffect(keyword);
}

// Decides from the keyword's condition alone. For example, in "property X: Integer read F index
// 2;" both "read" and "index" are keywords, while the same words after the ";" are identifiers.
bool TPasHighlighter::KeywordApplies(int keyword) const {
  const bool inProperty = range_ == rsPropertyClause;
  const bool inExports = range_ == rsExportsClause;
  switch (kKeywords[keyword].condition) {
    case Condition::kAlways:
      return true;
    case Condition::kDelphi2:
      return delphiVersion_ >= dvDelphi2;
    case Condition::kDelphi3:
      return delphiVersion_ >= dvDelphi3;
    case Condition::kDelphi3InProperty:
      return delphiVersion_ >= dvDelphi3 && inProperty;
    case Condition::kDelphi4:
      return delphiVersion_ >= dvDelphi4;
    case Condition::kDelphi4InProperty:
      return delphiVersion_ >= dvDelphi4 && inProperty;
    case Condition::kDelphi6:
      return delphiVersion_ >= dvDelphi6;
    case Condition::kPackage:
      return packageSource_;
    case Condition::kInProperty:
      return inProperty;
    case Condition::kInPropertyOrExports:
      return inProperty || inExports;
    case Condition::kInExports:
      return inExports;
  }
  return false;
}

// "end" resets range_ to normal from any range, which is what closes an asm block as well as an
// open property or exports clause.
void TPasHighlighter::ApplyKeywordEffect(int keyword) {
  switch (kKeywords[keyword].effect) {
    case Effect::kNone:
      break;
    case Effect::kAsm:
      range_ = rsAsmBlock;
      asmStart_ = true;
      break;
    case Effect::kEnd:
      range_ = rsNormal;
      break;
    case Effect::kProperty:
      range_ = rsPropertyClause;
      break;
    case Effect::kExports:
      range_ = rsExportsClause;
      break;
  }
}

// Takes one character, whatever its length in bytes, so the next token starts on a character
// boundary.
void TPasHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

// Any byte that the dispatch table does not name becomes a one-byte symbol.
void TPasHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  ++run_;
}

}  // namespace tessaly
