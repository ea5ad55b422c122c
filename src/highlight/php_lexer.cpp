#include "highlight/php_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sComment,
  sIdentifier,
  sInvalidSymbol,
  sNumber,
  sReserved,
  sSpace,
  sString,
  sSymbol,
  sVariable
};

// Strings are teal, the Code Exporter's PHP look.
constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Invalid symbol"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String", kTeal},
    {"Symbol"},
    {"Variable"},
};

// A character that starts no token is shown like an identifier.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sIdentifier},
    {{"tkInvalidSymbol", sInvalidSymbol}, {"tkVariable", sVariable}});

// Keywords --------------------------------------------------------------------------------

constexpr std::string_view kKeywords[] = {"__CLASS__",
                                          "__DIR__",
                                          "__FILE__",
                                          "__FUNCTION__",
                                          "__halt_compiler",
                                          "__LINE__",
                                          "__METHOD__",
                                          "__NAMESPACE__",
                                          "__TRAIT__",
                                          "abstract",
                                          "and",
                                          "array",
                                          "as",
                                          "bool",
                                          "boolean",
                                          "break",
                                          "callable",
                                          "case",
                                          "catch",
                                          "cfunction",
                                          "class",
                                          "clone",
                                          "const",
                                          "continue",
                                          "declare",
                                          "default",
                                          "die",
                                          "do",
                                          "double",
                                          "echo",
                                          "else",
                                          "elseif",
                                          "empty",
                                          "enddeclare",
                                          "endfor",
                                          "endforeach",
                                          "endif",
                                          "endswitch",
                                          "endwhile",
                                          "enum",
                                          "eval",
                                          "exit",
                                          "extends",
                                          "false",
                                          "final",
                                          "finally",
                                          "float",
                                          "fn",
                                          "for",
                                          "foreach",
                                          "function",
                                          "global",
                                          "goto",
                                          "highlight_file",
                                          "highlight_string",
                                          "if",
                                          "implements",
                                          "include",
                                          "include_once",
                                          "instanceof",
                                          "insteadof",
                                          "int",
                                          "integer",
                                          "interface",
                                          "isset",
                                          "iterable",
                                          "list",
                                          "match",
                                          "mixed",
                                          "namespace",
                                          "never",
                                          "new",
                                          "null",
                                          "object",
                                          "old_function",
                                          "or",
                                          "parent",
                                          "print",
                                          "private",
                                          "protected",
                                          "public",
                                          "readonly",
                                          "real",
                                          "require",
                                          "require_once",
                                          "return",
                                          "self",
                                          "show_source",
                                          "static",
                                          "string",
                                          "switch",
                                          "throw",
                                          "trait",
                                          "true",
                                          "try",
                                          "unset",
                                          "use",
                                          "var",
                                          "void",
                                          "while",
                                          "xor",
                                          "yield"};

// Letters match without regard to case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, PhpLexer::kKeyword, KeywordTable::Case::Insensitive);
  return table;
}

// The longer forms of the operators, per first character, longest first; a character with
// none, or whose forms do not match, is a symbol on its own.
struct OperatorForms {
  char first;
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

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kSymbol,
  kDoubleQuote,
  kHash,
  kDollar,
  kSingleQuote,
  kSlash,
  kAt,
  kNumber,
  kWord,
  kUnknown
};

constexpr StartTable<Start> kStarts{Start::kUnknown,
                                    {{kAsciiWordChars, Start::kWord},
                                     {kAsciiDigits, Start::kNumber},
                                     {kControlsAndSpace, Start::kBlank},
                                     {OneOf("!%&(),.:;?[]{}~*+-<=>^|"), Start::kSymbol},
                                     {OneOf("\""), Start::kDoubleQuote},
                                     {OneOf("#"), Start::kHash},
                                     {OneOf("$"), Start::kDollar},
                                     {OneOf("'"), Start::kSingleQuote},
                                     {OneOf("/"), Start::kSlash},
                                     {OneOf("@"), Start::kAt}}};

// The entry of kOperators for each first character, or -1.
constexpr std::array<signed char, 256> kOperatorIndex = [] {
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = 0; i < std::size(kOperators); ++i) {
    index[static_cast<unsigned char>(kOperators[i].first)] = static_cast<signed char>(i);
  }
  return index;
}();

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class PhpScan : public ScanRules<PhpLexer> {
 public:
  PhpScan(LineScan& line, LexState state) : ScanRules(line), state_(state) {}

  int NextToken() {
    switch (state_) {
      case PhpLexer::kSingleQuoted:
      case PhpLexer::kDoubleQuoted:
        // A CR or LF inside the line is white space; the string goes on after it.
        if (!s_.EndsLine(s_.pos()))
          return QuotedBody(state_ == PhpLexer::kDoubleQuoted ? '"' : '\'');
        break;
      case PhpLexer::kBlockComment:
        if (!s_.EndsLine(s_.pos())) return CommentBody();
        break;
      default:
        if ((state_ & PhpLexer::kConstructMask) == PhpLexer::kHeredoc) {
          if (!s_.EndsLine(s_.pos())) return HeredocLine();
          break;
        }
        state_ = PhpLexer::kNormal;
    }
    return Dispatch();
  }

  // A heredoc opened on this line starts on the next.
  LexState state() const { return heredoc_ != 0 ? heredoc_ : state_; }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kSymbol:
        if (s_.At(p) == '<' && LooksAt("<<<")) return HeredocOpener();
        if (s_.At(p) == '.' && kGroupedDigits(s_.At(p + 1)) && s_.At(p + 1) != '_') return Number();
        return Symbol();
      case Start::kDoubleQuote:
        return OpeningQuote(PhpLexer::kDoubleQuoted, '"');
      case Start::kHash:
        // #[...] is an attribute, not a comment.
        if (s_.At(p + 1) == '[') return Symbol();
        return LineComment();
      case Start::kDollar:
        s_.SetPos(s_.SkipRun(kAsciiWordChars, p + 1));
        return PhpLexer::kVariable;
      case Start::kSingleQuote:
        return OpeningQuote(PhpLexer::kSingleQuoted, '\'');
      case Start::kSlash:
        return Slash();
      case Start::kAt:
        s_.Advance(1);
        return PhpLexer::kInvalidSymbol;
      case Start::kNumber:
        return Number();
      case Start::kWord:
        s_.SetPos(s_.SkipRun(kAsciiWordChars, p));
        return Keywords().Find(s_.TokenText(), PhpLexer::kIdentifier);
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

  bool LooksAt(std::string_view text) const {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (s_.AtEnd(s_.pos() + i) || s_.At(s_.pos() + i) != static_cast<unsigned char>(text[i])) {
        return false;
      }
    }
    return true;
  }

  int Symbol() {
    const int entry = kOperatorIndex[s_.Current()];
    std::size_t length = 1;
    if (entry >= 0) {
      for (const std::string_view form : kOperators[entry].forms) {
        if (!form.empty() && LooksAt(form)) {
          length = form.size();
          break;
        }
      }
    }
    s_.Advance(length);
    return PhpLexer::kSymbol;
  }

  int Slash() {
    const std::size_t p = s_.pos();
    switch (s_.At(p + 1)) {
      case '*':
        state_ = PhpLexer::kBlockComment;
        s_.Advance(2);
        return CommentBody();
      case '/':
        return LineComment();
      case '=':
        s_.Advance(2);
        return PhpLexer::kSymbol;
      default:
        s_.Advance(1);
        return PhpLexer::kSymbol;
    }
  }

  // A block comment up to its end or the line's.
  int CommentBody() {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = PhpLexer::kNormal;
        break;
      }
      ++p;
    }
    s_.SetPos(p);
    return PhpLexer::kComment;
  }

  // 42, 1_000, 0x1F, 0b101, 0o17, 1.5e-3 and .5.
  int Number() {
    std::size_t p = s_.pos();
    const unsigned char radix = s_.At(p + 1) | 0x20;
    if (s_.At(p) == '0' && (radix == 'x' || radix == 'b' || radix == 'o')) {
      s_.SetPos(s_.SkipRun(kGroupedHexDigits, p + 2));
      return PhpLexer::kNumber;
    }
    p = s_.SkipRun(kGroupedDigits, p);
    if (s_.At(p) == '.' && s_.At(p + 1) != '.') p = s_.SkipRun(kGroupedDigits, p + 1);
    if ((s_.At(p) | 0x20) == 'e') {
      const std::size_t sign = s_.At(p + 1) == '+' || s_.At(p + 1) == '-' ? 1 : 0;
      if (kGroupedDigits(s_.At(p + 1 + sign))) p = s_.SkipRun(kGroupedDigits, p + 1 + sign);
    }
    s_.SetPos(p);
    return PhpLexer::kNumber;
  }

  // <<<END, <<<"END" or <<<'END': the opener is a string token, and the body starts on the
  // next line; anything else after <<< is the shift operator and a symbol.
  int HeredocOpener() {
    std::size_t p = s_.SkipRun(kBlankRun, s_.pos() + 3);
    const unsigned char quote = s_.At(p);
    if (quote == '"' || quote == '\'') ++p;
    const std::size_t word = p;
    if (!kAsciiWordChars(s_.At(p)) || kGroupedDigits(s_.At(p))) return Symbol();
    p = s_.SkipRun(kAsciiWordChars, p);
    const std::size_t wordEnd = p;
    if (quote == '"' || quote == '\'') {
      if (s_.At(p) != quote) return Symbol();
      ++p;
    }
    heredoc_ = PhpLexer::kHeredoc | (WordHash(word, wordEnd) << PhpLexer::kConstructBits);
    s_.SetPos(p);
    return PhpLexer::kString;
  }

  // A line of a heredoc's body, or its closing word (which may be indented) and the code
  // after it.
  int HeredocLine() {
    const std::size_t p = s_.pos();
    if (AtLineStart(p)) {
      const std::size_t word = s_.SkipRun(kBlankRun, p);
      const std::size_t wordEnd = s_.SkipRun(kAsciiWordChars, word);
      if (wordEnd > word &&
          (PhpLexer::kHeredoc | (WordHash(word, wordEnd) << PhpLexer::kConstructBits)) == state_) {
        if (word > p) {
          s_.SetPos(word);
          return PhpLexer::kSpace;
        }
        state_ = PhpLexer::kNormal;
        s_.SetPos(wordEnd);
        return PhpLexer::kString;
      }
    }
    s_.SetPos(s_.FindLineBreak(p));
    return PhpLexer::kString;
  }

  // Whether only blanks stand between the start of the line (or a line break left inside
  // it) and the position.
  bool AtLineStart(std::size_t p) const {
    while (p > 0 && kBlankRun(s_.At(p - 1))) --p;
    return p == 0 || s_.At(p - 1) == '\n' || s_.At(p - 1) == '\r';
  }

  // The closing word's hash, as many bits of it as the state has room for above the
  // construct.
  LexState WordHash(std::size_t begin, std::size_t end) const {
    LexState hash = 2166136261u;
    for (std::size_t i = begin; i < end; ++i) hash = (hash ^ s_.At(i)) * 16777619u;
    return hash & ((LexState{1} << (PhpLexer::kStateBits - PhpLexer::kConstructBits)) - 1);
  }

  // The first line of a string: a CR or LF that ends its text is taken into the token, and
  // the string stays open either way.
  int OpeningQuote(PhpLexer::State open, char quote) {
    state_ = open;
    s_.Advance(1);
    std::size_t p = s_.pos();
    while (!s_.AtEnd(p)) {
      const unsigned char c = s_.At(p);
      if (c == static_cast<unsigned char>(quote)) {
        ++p;
        state_ = PhpLexer::kNormal;
        break;
      }
      if (c == '\n' || c == '\r') {
        ++p;
        break;
      }
      p += EscapeLength(quote, p);
    }
    s_.SetPos(p);
    return PhpLexer::kString;
  }

  // A string from where it resumes up to its closing quote or the line's end.
  int QuotedBody(char quote) {
    std::size_t p = s_.pos();
    while (!s_.EndsLine(p)) {
      if (s_.At(p) == static_cast<unsigned char>(quote)) {
        ++p;
        state_ = PhpLexer::kNormal;
        break;
      }
      p += EscapeLength(quote, p);
    }
    s_.SetPos(p);
    return PhpLexer::kString;
  }

  // A backslash and the character after it are taken whole: any character in a
  // double-quoted string, a quote or a backslash in a single-quoted one. Otherwise the byte
  // alone (bytes stepped one by one find the same quotes and line breaks as characters, since
  // no byte of a multi-byte UTF-8 character is below 0x80).
  std::size_t EscapeLength(char quote, std::size_t p) const {
    if (s_.At(p) != '\\' || s_.EndsLine(p + 1)) return 1;
    const unsigned char next = s_.At(p + 1);
    return quote == '"' || next == '\'' || next == '\\' ? 2 : 1;
  }

  LexState state_;
  LexState heredoc_ = 0;  // the state of a heredoc opened on this line
};

// Server page -----------------------------------------------------------------------------

static_assert(PhpLexer::kStateBits <= ServerPageLexer::kCodeStateBits);

const PhpLexer& PhpCode() {
  static const PhpLexer code;
  return code;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) | 0x20) != static_cast<unsigned char>(lower[i])) {
      return false;
    }
  }
  return true;
}

// "<?php" before a blank or the line's end, "<?=", or the short "<?" that opens no XML
// declaration.
std::size_t PhpOpeningMark(std::string_view line, std::size_t p) {
  if (line.substr(p, 2) != "<?") return 0;
  const std::string_view rest = line.substr(p + 2);
  if (StartsWithIgnoringCase(rest, "php") &&
      (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t' || rest[3] == '\r' ||
       rest[3] == '\n')) {
    return 5;
  }
  if (!rest.empty() && rest.front() == '=') return 3;
  return StartsWithIgnoringCase(rest, "xml") ? 0 : 2;
}

}  // namespace

PhpLexer::PhpLexer() : CodeLexer(kStyles, kKinds, ScanWith<PhpScan>) {}

PhpPageLexer::PhpPageLexer()
    : ServerPageLexer(PhpCode(), PageStyles(PhpCode()), sSymbol, {PhpOpeningMark, "?>"}) {}

}  // namespace tessaly
