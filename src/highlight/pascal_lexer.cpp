#include "highlight/pascal_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sAssembler, sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

constexpr StyleSpec kStyles[] = {
    {"Assembler"},
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String"},
    {"Symbol"},
};

// Characters the language does not know share the symbol look.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sSymbol},
    {{"tkAsm", sAssembler}});

// Character classes -----------------------------------------------------------------------

constexpr ByteClass kLetters{IsAsciiLetter};
// The bytes that a comment runs over without a closer look.
constexpr ByteClass kParenCommentText = TextUntil("*");
constexpr ByteClass kBraceCommentText = TextUntil("}");

// Keywords --------------------------------------------------------------------------------

// Where a word counts as a keyword: anywhere, or only inside the clause of a property or of
// an exports list.
enum class Clause : unsigned char { kAny, kProperty, kPropertyOrExports, kExports };

// What a keyword does to the state.
enum class Effect : unsigned char { kNone, kAsm, kEnd, kProperty, kExports };

struct PascalKeyword {
  std::string_view word;
  Clause clause = Clause::kAny;
  Effect effect = Effect::kNone;
};

constexpr PascalKeyword kKeywords[] = {
    {"Absolute"},
    {"Abstract"},
    {"And"},
    {"Array"},
    {"As"},
    {"Asm", Clause::kAny, Effect::kAsm},
    {"Assembler"},
    {"Automated"},
    {"Begin"},
    {"Case"},
    {"Cdecl"},
    {"Class"},
    {"Const"},
    {"Constructor"},
    {"Contains"},
    {"Default"},
    {"Deprecated"},
    {"Destructor"},
    {"Dispid"},
    {"Dispinterface"},
    {"Div"},
    {"Do"},
    {"Downto"},
    {"Dynamic"},
    {"Else"},
    {"End", Clause::kAny, Effect::kEnd},
    {"Except"},
    {"Export"},
    {"Exports", Clause::kAny, Effect::kExports},
    {"External"},
    {"Far"},
    {"File"},
    {"Finalization"},
    {"Finally"},
    {"For"},
    {"Forward"},
    {"Function"},
    {"Goto"},
    {"If"},
    {"Implementation"},
    {"Implements", Clause::kProperty},
    {"In"},
    {"Index", Clause::kPropertyOrExports},
    {"Inherited"},
    {"Initialization"},
    {"Inline"},
    {"Interface"},
    {"Is"},
    {"Label"},
    {"Library"},
    {"Message"},
    {"Mod"},
    {"Name", Clause::kExports},
    {"Near"},
    {"Nil"},
    {"Nodefault", Clause::kProperty},
    {"Not"},
    {"Object"},
    {"Of"},
    {"On"},
    {"Or"},
    {"Out"},
    {"Overload"},
    {"Override"},
    {"Package"},
    {"Packed"},
    {"Pascal"},
    {"Platform"},
    {"Private"},
    {"Procedure"},
    {"Program"},
    {"Property", Clause::kAny, Effect::kProperty},
    {"Protected"},
    {"Public"},
    {"Published"},
    {"Raise"},
    {"Read", Clause::kProperty},
    {"Readonly", Clause::kProperty},
    {"Record"},
    {"Register"},
    {"Reintroduce"},
    {"Repeat"},
    {"Requires"},
    {"Resourcestring"},
    {"Safecall"},
    {"Set"},
    {"Shl"},
    {"Shr"},
    {"Stdcall"},
    {"Stored", Clause::kProperty},
    {"String"},
    {"Stringresource"},
    {"Then"},
    {"Threadvar"},
    {"To"},
    {"Try"},
    {"Type"},
    {"Unit"},
    {"Until"},
    {"Uses"},
    {"Var"},
    {"Virtual"},
    {"While"},
    {"With"},
    {"Write", Clause::kProperty},
    {"Writeonly", Clause::kProperty},
    {"Xor"},
};
constexpr int kNoKeyword = -1;

// Maps a word to its place in kKeywords, without regard to case.
const KeywordTable& Keywords() {
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const PascalKeyword& keyword : kKeywords) {
      entries.push_back({keyword.word, static_cast<int>(entries.size())});
    }
    return KeywordTable(entries, KeywordTable::Case::Insensitive);
  }();
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kCharCode,
  kHexNumber,
  kString,
  kParen,
  kDot,
  kSlash,
  kNumber,
  kPairWithEquals,
  kSemicolon,
  kLess,
  kAt,
  kIdentifier,
  kBrace,
  kUnknown,
  kSymbol,
};

constexpr StartTable<Start> kStarts{Start::kSymbol,
                                    {{kDeleteAndBeyond, Start::kUnknown},
                                     {kAsciiWordChars, Start::kIdentifier},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("#"), Start::kCharCode},
                                     {OneOf("$"), Start::kHexNumber},
                                     {OneOf("'"), Start::kString},
                                     {OneOf("("), Start::kParen},
                                     {OneOf("."), Start::kDot},
                                     {OneOf("/"), Start::kSlash},
                                     {OneOf(":>"), Start::kPairWithEquals},
                                     {OneOf(";"), Start::kSemicolon},
                                     {OneOf("<"), Start::kLess},
                                     {OneOf("@"), Start::kAt},
                                     {OneOf("{"), Start::kBrace},
                                     {OneOf("|"), Start::kUnknown}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class PascalScan : public StateScan<PascalLexer> {
 public:
  using StateScan::StateScan;

  // Inside an asm block every token but comments and white space is assembler, except the
  // "asm" keyword that opened the block.
  int NextToken() {
    asmKeyword_ = false;
    const int kind = Token();
    if (kind == kLineEnd || asmKeyword_ || state_ != PascalLexer::kAsmBlock) return kind;
    return kind == PascalLexer::kComment || kind == PascalLexer::kSpace ? kind : PascalLexer::kAsm;
  }

 private:
  int Token() {
    switch (state_) {
      case PascalLexer::kParenComment:
      case PascalLexer::kParenCommentInAsm:
        return CommentContinuation(&PascalScan::ParenCommentBody);
      case PascalLexer::kBraceComment:
      case PascalLexer::kBraceCommentInAsm:
        return CommentContinuation(&PascalScan::BraceCommentBody);
      default:
        return Dispatch();
    }
  }

  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kCharCode:
        s_.SetPos(s_.SkipRun(kAsciiDigits, p + 1));
        return PascalLexer::kString;
      case Start::kHexNumber:
        s_.SetPos(s_.SkipRun(kAsciiHexDigits, p + 1));
        return PascalLexer::kNumber;
      case Start::kString:
        return String();
      case Start::kParen:
        return Paren();
      case Start::kDot:
        return Symbol(s_.At(p + 1) == ')' || s_.At(p + 1) == '.' ? 2 : 1);
      case Start::kSlash:
        if (s_.At(p + 1) != '/') return Symbol(1);
        return LineComment();
      case Start::kNumber:
        return Number();
      case Start::kPairWithEquals:  // : :=  > >=
        return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
      case Start::kSemicolon:
        if (state_ == PascalLexer::kPropertyClause || state_ == PascalLexer::kExportsClause) {
          state_ = PascalLexer::kNormal;
        }
        return Symbol(1);
      case Start::kLess:
        return Symbol(s_.At(p + 1) == '=' || s_.At(p + 1) == '>' ? 2 : 1);
      case Start::kAt:
        return Symbol(s_.At(p + 1) == '@' ? 2 : 1);
      case Start::kIdentifier:
        return Identifier();
      case Start::kBrace:
        state_ = state_ == PascalLexer::kAsmBlock ? PascalLexer::kBraceCommentInAsm
                                                  : PascalLexer::kBraceComment;
        BraceCommentBody();
        return PascalLexer::kComment;
      case Start::kUnknown:
        return Unknown();
      case Start::kSymbol:
        break;
    }
    return Symbol(1);
  }

  // A doubled quote inside a string stands for one quote; an unclosed string ends at the
  // line's end or a line break character without carrying over.
  int String() {
    s_.Advance(1);
    while (!s_.EndsLine(s_.pos())) {
      if (s_.Current() == '\'') {
        s_.Advance(1);
        if (s_.Current() != '\'') break;
        s_.Advance(1);
      } else {
        s_.SkipChar();
      }
    }
    return PascalLexer::kString;
  }

  int Paren() {
    const std::size_t p = s_.pos();
    if (s_.At(p + 1) != '*') return Symbol(s_.At(p + 1) == '.' ? 2 : 1);
    state_ = state_ == PascalLexer::kAsmBlock ? PascalLexer::kParenCommentInAsm
                                              : PascalLexer::kParenComment;
    s_.Advance(2);
    ParenCommentBody();
    return PascalLexer::kComment;
  }

  // A line inside a comment: a line break is a blank of its own and the comment goes on after
  // it; an empty line keeps the comment open.
  int CommentContinuation(void (PascalScan::*body)()) {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return PascalLexer::kSpace;
    }
    (this->*body)();
    return PascalLexer::kComment;
  }

  // The search starts after the opening "(*", so "(*)" leaves the comment open.
  void ParenCommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kParenCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == ')') {
        p += 2;
        state_ = state_ == PascalLexer::kParenCommentInAsm ? PascalLexer::kAsmBlock
                                                           : PascalLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  void BraceCommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kBraceCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '}') {
        ++p;
        state_ = state_ == PascalLexer::kBraceCommentInAsm ? PascalLexer::kAsmBlock
                                                           : PascalLexer::kNormal;
        break;
      }
      ++p;  // a NUL inside the line
    }
    s_.SetPos(p);
  }

  // No sign follows an exponent letter: "1e-5" is "1e", "-" and "5".
  int Number() {
    std::size_t p = s_.pos() + 1;
    while (true) {
      const unsigned char c = s_.At(p);
      if (!IsAsciiDigit(c) && c != '.' && c != 'e' && c != 'E') break;
      if (c == '.' && s_.At(p + 1) == '.') break;
      ++p;
    }
    s_.SetPos(p);
    return PascalLexer::kNumber;
  }

  // Only a word of letters alone can be a keyword: a digit or "_" after the letters makes it
  // an identifier ("End1", "End_x", "_End").
  int Identifier() {
    const std::size_t lettersEnd = s_.SkipRun(kLetters, s_.pos());
    s_.SetPos(s_.SkipRun(kAsciiWordChars, lettersEnd));
    if (s_.pos() != lettersEnd) return PascalLexer::kIdentifier;
    const int keyword = Keywords().Find(s_.TokenText(), kNoKeyword);
    if (keyword == kNoKeyword || !Applies(kKeywords[keyword].clause)) {
      return PascalLexer::kIdentifier;
    }
    Apply(kKeywords[keyword].effect);
    return PascalLexer::kKeyword;
  }

  bool Applies(Clause clause) const {
    const bool inProperty = state_ == PascalLexer::kPropertyClause;
    const bool inExports = state_ == PascalLexer::kExportsClause;
    switch (clause) {
      case Clause::kAny:
        return true;
      case Clause::kProperty:
        return inProperty;
      case Clause::kPropertyOrExports:
        return inProperty || inExports;
      case Clause::kExports:
        return inExports;
    }
    return false;
  }

  void Apply(Effect effect) {
    switch (effect) {
      case Effect::kNone:
        break;
      case Effect::kAsm:
        state_ = PascalLexer::kAsmBlock;
        asmKeyword_ = true;
        break;
      case Effect::kEnd:
        state_ = PascalLexer::kNormal;
        break;
      case Effect::kProperty:
        state_ = PascalLexer::kPropertyClause;
        break;
      case Effect::kExports:
        state_ = PascalLexer::kExportsClause;
        break;
    }
  }

  bool asmKeyword_ = false;  // the token is the "asm" that opens a block
};

}  // namespace

PascalLexer::PascalLexer() : CodeLexer(kStyles, kKinds, ScanWith<PascalScan>) {}

}  // namespace tessaly
