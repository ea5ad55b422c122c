#include "highlight/cpp_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sAssembler,
  sComment,
  sIdentifier,
  sIllegal,
  sNumber,
  sPreprocessor,
  sReserved,
  sSpace,
  sString,
  sSymbol
};

// "Assembler" colours nothing (asm code scans as ordinary code) but stays for scheme files.
constexpr StyleSpec kStyles[] = {
    {"Assembler"},
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Illegal char"},
    {"Number"},
    {"Preprocessor"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space", kWindowColor},
    {"String"},
    {"Symbol"},
};

constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sIllegal},
    {{"tkDirective", sPreprocessor}});

// Character classes -----------------------------------------------------------------------

// What may follow the first digit of a number: digits of every base, the point, the
// letters of prefixes, exponents and suffixes. A sign after an exponent letter and a digit
// separator are taken with a closer look.
constexpr ByteClass kNumberChars{[](unsigned char c) { return kAsciiWordChars(c) || c == '.'; }};
// The bytes that a raw string runs over without a closer look.
constexpr ByteClass kRawStringText = TextUntil(")");
// The bytes that a block comment or a directive runs over without a closer look.
constexpr ByteClass kCommentText = TextUntil("*");
constexpr ByteClass kDirectiveText = TextUntil("/\\");

// Keywords --------------------------------------------------------------------------------

// The keywords of C++20 and C23 with the compilers' own ones (__int64, __fastcall and the
// like). The identifiers with a special meaning, override and final, count too: they are
// rarely anything else.
constexpr std::string_view kKeywords[] = {"alignas",
                                          "alignof",
                                          "char8_t",
                                          "char16_t",
                                          "char32_t",
                                          "concept",
                                          "consteval",
                                          "constexpr",
                                          "constinit",
                                          "co_await",
                                          "co_return",
                                          "co_yield",
                                          "decltype",
                                          "export",
                                          "final",
                                          "noexcept",
                                          "nullptr",
                                          "override",
                                          "requires",
                                          "restrict",
                                          "static_assert",
                                          "thread_local",
                                          "_Alignas",
                                          "_Alignof",
                                          "_Atomic",
                                          "_Bool",
                                          "_Complex",
                                          "_Generic",
                                          "_Imaginary",
                                          "_Noreturn",
                                          "_Static_assert",
                                          "_Thread_local",
                                          "__asm",
                                          "_asm",
                                          "asm",
                                          "auto",
                                          "__automated",
                                          "bool",
                                          "break",
                                          "case",
                                          "catch",
                                          "__cdecl",
                                          "_cdecl",
                                          "cdecl",
                                          "char",
                                          "class",
                                          "__classid",
                                          "__closure",
                                          "const",
                                          "const_cast",
                                          "continue",
                                          "__declspec",
                                          "default",
                                          "delete",
                                          "__dispid",
                                          "do",
                                          "double",
                                          "dynamic_cast",
                                          "else",
                                          "enum",
                                          "__except",
                                          "explicit",
                                          "__export",
                                          "_export",
                                          "extern",
                                          "false",
                                          "__fastcall",
                                          "_fastcall",
                                          "__finally",
                                          "float",
                                          "for",
                                          "friend",
                                          "goto",
                                          "if",
                                          "__import",
                                          "_import",
                                          "inline",
                                          "int",
                                          "__int16",
                                          "__int32",
                                          "__int64",
                                          "__int8",
                                          "long",
                                          "mutable",
                                          "namespace",
                                          "new",
                                          "operator",
                                          "__pascal",
                                          "_pascal",
                                          "pascal",
                                          "private",
                                          "__property",
                                          "protected",
                                          "public",
                                          "__published",
                                          "register",
                                          "reinterpret_cast",
                                          "return",
                                          "__rtti",
                                          "short",
                                          "signed",
                                          "sizeof",
                                          "static",
                                          "static_cast",
                                          "__stdcall",
                                          "_stdcall",
                                          "struct",
                                          "switch",
                                          "template",
                                          "this",
                                          "__thread",
                                          "throw",
                                          "true",
                                          "__try",
                                          "try",
                                          "typedef",
                                          "typeid",
                                          "typename",
                                          "union",
                                          "unsigned",
                                          "using",
                                          "virtual",
                                          "void",
                                          "volatile",
                                          "wchar_t",
                                          "while"};

// Keywords match with their exact letter case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, CppLexer::kKeyword, KeywordTable::Case::Sensitive);
  return table;
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSingle,
  kEqualsPair,
  kAmpersand,
  kPlus,
  kMinus,
  kColon,
  kBar,
  kDot,
  kLess,
  kGreater,
  kSlash,
  kNumber,
  kIdentifier,
  kCharLiteral,
  kString,
  kDirective,
  kUnknown,
};

constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{kAsciiWordChars, Start::kIdentifier},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("(),;?[]{}~"), Start::kSingle},
                                     {OneOf("!%*^="), Start::kEqualsPair},
                                     {OneOf("\""), Start::kString},
                                     {OneOf("#"), Start::kDirective},
                                     {OneOf("&"), Start::kAmpersand},
                                     {OneOf("'"), Start::kCharLiteral},
                                     {OneOf("+"), Start::kPlus},
                                     {OneOf("-"), Start::kMinus},
                                     {OneOf("."), Start::kDot},
                                     {OneOf("/"), Start::kSlash},
                                     {OneOf(":"), Start::kColon},
                                     {OneOf("<"), Start::kLess},
                                     {OneOf(">"), Start::kGreater},
                                     {OneOf("|"), Start::kBar}}};

// Scanner ---------------------------------------------------------------------------------

// A state that RawString gives: the raw string bit alone of the three top bits, and a
// delimiter of at most 16 characters.
constexpr bool IsRawStringState(LexState state) {
  return (state >> 29) == (CppLexer::kRawString >> 29) && ((state >> 24) & 0x1F) <= 16;
}

// The scan of one line: each rule takes one token from the position and gives its kind.
class CppScan : public StateScan<CppLexer> {
 public:
  using StateScan::StateScan;

  int NextToken() {
    if (IsRawStringState(state_)) return RawStringContinuation();
    switch (state_) {
      case CppLexer::kBlockComment:
      case CppLexer::kDirectiveComment:
        return CommentContinuation();
      case CppLexer::kDirectiveContinued:
        return Directive();
      case CppLexer::kStringContinued:
        return StringContinuation();
      default:
        state_ = CppLexer::kNormal;
        return Dispatch();
    }
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // Only the end of the line ends it; a NUL byte inside the line is an illegal character.
        return s_.AtEnd() ? kLineEnd : Unknown();
      case Start::kBlank:
        return Blanks();
      case Start::kSingle:
        return Symbol(1);
      case Start::kEqualsPair:  // ! % * ^ =
        return SymbolOrPair("=");
      case Start::kAmpersand:
        return SymbolOrPair("&=");
      case Start::kPlus:
        return SymbolOrPair("+=");
      case Start::kMinus:
        return SymbolOrPair("-=>");
      case Start::kColon:
        return SymbolOrPair(":");
      case Start::kBar:
        return SymbolOrPair("=|");
      case Start::kDot:
        return Symbol(s_.At(p + 1) == '.' && s_.At(p + 2) == '.' ? 3 : 1);
      case Start::kLess:
      case Start::kGreater:
        return ShiftOrComparison();
      case Start::kSlash:
        return Slash();
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        return Word();
      case Start::kCharLiteral:
        return CharLiteral();
      case Start::kString:
        s_.Advance(1);
        return StringBody();
      case Start::kDirective:
        return Directive();
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

  // < << <<= <= and the same with >.
  int ShiftOrComparison() {
    const std::size_t p = s_.pos();
    if (s_.At(p + 1) == s_.At(p)) return Symbol(s_.At(p + 2) == '=' ? 3 : 2);
    return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
  }

  int Slash() {
    const std::size_t p = s_.pos();
    switch (s_.At(p + 1)) {
      case '*':
        state_ = CppLexer::kBlockComment;
        s_.Advance(2);
        CommentBody();
        return CppLexer::kComment;
      case '/':
        return LineComment();
      case '=':
        return Symbol(2);
      default:
        return Symbol(1);
    }
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = state_ == CppLexer::kDirectiveComment ? CppLexer::kDirectiveContinued
                                                       : CppLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // A line inside a block comment; an empty one keeps the comment open.
  int CommentContinuation() {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    CommentBody();
    return CppLexer::kComment;
  }

  // Digits of every base with the point, exponents with their sign (e or p, the latter in
  // hexadecimal floating numbers), the separator ' between digits, and suffixes.
  int Number() {
    std::size_t p = s_.pos() + 1;
    const bool hexadecimal = s_.At(p) == 'x' || s_.At(p) == 'X';
    while (true) {
      const unsigned char c = s_.At(p);
      if (c == '.' && s_.At(p + 1) == '.') break;
      if (c == '\'' && kNumberChars(s_.At(p + 1)) && s_.At(p + 1) != '.') {
        p += 2;
        continue;
      }
      if (!kNumberChars(c)) break;
      const unsigned char exponent = c | 0x20;
      ++p;
      if (((exponent == 'e' && !hexadecimal) || exponent == 'p') &&
          (s_.At(p) == '+' || s_.At(p) == '-')) {
        ++p;
      }
    }
    s_.SetPos(p);
    return CppLexer::kNumber;
  }

  // A word, or the encoding prefix of a string or character literal that follows it at once
  // (L, u, U, u8, each with R for a raw string).
  int Word() {
    const std::size_t end = s_.SkipRun(kAsciiWordChars, s_.pos());
    const std::string_view word = s_.Slice(s_.pos(), end - s_.pos());
    const unsigned char quote = s_.At(end);
    if (quote == '"' && IsEncodingPrefix(word, "R") && RawString(end + 1)) {
      return CppLexer::kString;
    }
    s_.SetPos(end);
    if ((quote == '"' || quote == '\'') && IsEncodingPrefix(word, "")) {
      if (quote == '\'') return CharLiteral();
      s_.Advance(1);
      return StringBody();
    }
    return Keywords().Find(s_.TokenText(), CppLexer::kIdentifier);
  }

  // L, u, U or u8, then the ending, if any.
  static bool IsEncodingPrefix(std::string_view word, std::string_view ending) {
    if (!word.ends_with(ending)) return false;
    word.remove_suffix(ending.size());
    if (!ending.empty() && word.empty()) return true;
    return word == "L" || word == "u" || word == "U" || word == "u8";
  }

  // A raw string whose delimiter starts at `p`, after R"; false, with nothing taken, when no
  // "(" ends a delimiter of at most 16 characters there.
  bool RawString(std::size_t p) {
    std::size_t open = p;
    while (open < p + 16 && !s_.EndsLine(open) && s_.At(open) != '(' && s_.At(open) != ')' &&
           s_.At(open) != '\\' && s_.At(open) > ' ' && s_.At(open) != '"') {
      ++open;
    }
    if (s_.At(open) != '(') return false;
    const std::string_view delimiter = s_.Slice(p, open - p);
    state_ = CppLexer::kRawString | (static_cast<LexState>(delimiter.size()) << 24) |
             DelimiterHash(delimiter);
    s_.SetPos(open + 1);
    RawStringBody();
    return true;
  }

  static LexState DelimiterHash(std::string_view delimiter) {
    std::uint32_t hash = 2166136261u;
    for (const char c : delimiter) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash & 0xFFFFFF;
  }

  // The rest of a raw string from the position: it ends at ")", the delimiter and a quote.
  void RawStringBody() {
    const std::size_t length = (state_ >> 24) & 0x1F;
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kRawStringText, p);
      if (s_.EndsLine(p)) break;
      ++p;  // the ")"
      if (s_.At(p + length) == '"' && DelimiterHash(s_.Slice(p, length)) == (state_ & 0xFFFFFF)) {
        p += length + 1;
        state_ = CppLexer::kNormal;
        break;
      }
    }
    s_.SetPos(p);
  }

  // A line inside a raw string: a line break character is a blank of its own, and the string
  // goes on after it; an empty line keeps it open.
  int RawStringContinuation() {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return CppLexer::kSpace;
    }
    RawStringBody();
    return CppLexer::kString;
  }

  int CharLiteral() {
    std::size_t p = s_.pos() + 1;
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if (c == '\\' && (s_.At(p + 1) == '\'' || s_.At(p + 1) == '\\')) {
        p += 2;
        continue;
      }
      ++p;
      if (c == '\'') break;
    }
    s_.SetPos(p);
    return CppLexer::kString;
  }

  // The rest of a string from the position; a backslash at the line's end continues it.
  int StringBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      const unsigned char c = s_.At(p);
      if (c == '\\') {
        if (s_.At(p + 1) == '"' || s_.At(p + 1) == '\\') {
          p += 2;
          continue;
        }
        if (s_.AtEnd(p + 1)) {
          ++p;
          state_ = CppLexer::kStringContinued;
          break;
        }
      }
      ++p;
      if (c == '"') break;
    }
    s_.SetPos(p);
    return CppLexer::kString;
  }

  // An empty line keeps the string open.
  int StringContinuation() {
    if (s_.EndsLine(s_.pos())) return Dispatch();
    state_ = CppLexer::kNormal;
    return StringBody();
  }

  // A directive from "#" or from where a continued one resumes. A block comment inside it is
  // a token of its own; the directive then resumes after it.
  int Directive() {
    std::size_t p = s_.pos();
    if (s_.EndsLine(p)) {
      if (p == 0 || s_.At(p - 1) != '\\') state_ = CppLexer::kNormal;
      return Dispatch();
    }
    while (true) {
      p = s_.SkipRun(kDirectiveText, p);
      if (s_.EndsLine(p)) {
        state_ = CppLexer::kNormal;
        break;
      }
      const unsigned char c = s_.At(p);
      if (c == '/' && s_.At(p + 1) == '/') {
        state_ = CppLexer::kNormal;
        break;
      }
      if (c == '/' && s_.At(p + 1) == '*') {
        state_ = CppLexer::kDirectiveComment;
        break;
      }
      ++p;
      if (c == '\\' && s_.EndsLine(p)) {
        state_ = CppLexer::kDirectiveContinued;
        break;
      }
    }
    // A comment where the directive resumes is the token itself, not after an empty one.
    if (p == s_.pos()) {
      if (state_ != CppLexer::kDirectiveComment) return LineComment();
      s_.Advance(2);
      CommentBody();
      return CppLexer::kComment;
    }
    s_.SetPos(p);
    return CppLexer::kDirective;
  }
};

}  // namespace

CppLexer::CppLexer() : CodeLexer(kStyles, kKinds, ScanWith<CppScan>) {}

}  // namespace tessaly
