#include "highlight/java_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex {
  sComment,
  sDocumentation,
  sIdentifier,
  sInvalid,
  sNumber,
  sReserved,
  sSpace,
  sString,
  sSymbol
};

constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Documentation", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Invalid symbol"},
    {"Number"},
    {"Reserved word", kBlue, kNoColor, kBold},
    {"Space", kWindowColor},
    {"String", kTeal},
    {"Symbol"},
};

// Characters the language does not know share the look of invalid symbols.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sInvalid},
    {{"tkDocument", sDocumentation}, {"tkInvalid", sInvalid}});

// Character classes -----------------------------------------------------------------------

// Letters beyond ASCII are not among them.
constexpr ByteClass kIdentifierChars{
    [](unsigned char c) { return kAsciiWordChars(c) || c == '$'; }};
constexpr ByteClass kTextBlockText = TextUntil("\"\\");
// The bytes that a block comment runs over without a closer look.
constexpr ByteClass kCommentText = TextUntil("*");

// Keywords --------------------------------------------------------------------------------

// The keywords of Java 17 with the contextual ones that read as keywords where they stand
// (var, yield, sealed, permits); "record" is left out, as it is far more often a plain name.
constexpr std::string_view kKeywords[] = {
    "assert",     "enum",     "permits",    "sealed",  "var",       "yield",        "abstract",
    "boolean",    "break",    "byte",       "case",    "catch",     "char",         "class",
    "const",      "continue", "default",    "do",      "double",    "else",         "extends",
    "false",      "final",    "finally",    "float",   "for",       "goto",         "if",
    "implements", "import",   "instanceof", "int",     "interface", "long",         "native",
    "new",        "null",     "package",    "private", "protected", "public",       "return",
    "short",      "static",   "strictfp",   "super",   "switch",    "synchronized", "this",
    "throw",      "throws",   "transient",  "true",    "try",       "void",         "volatile",
    "while",
};

// Keywords match with their exact letter case.
const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, JavaLexer::kKeyword, KeywordTable::Case::Sensitive);
  return table;
}

// Operators by their first character, longest form first.
struct Operators {
  char first;
  std::array<std::string_view, 6> forms;
};
constexpr Operators kOperators[] = {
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
constexpr std::array<const Operators*, 256> kOperatorsByFirst = [] {
  std::array<const Operators*, 256> table{};
  for (const Operators& operators : kOperators) {
    table[static_cast<unsigned char>(operators.first)] = &operators;
  }
  return table;
}();

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kString,
  kAnnotation,
  kCharLiteral,
  kInvalid,
  kSlash,
  kNumber,
  kIdentifier,
  kOperator,
  kUnknown,
};

constexpr StartTable<Start> kStarts{
    Start::kUnknown,
    {{ByteClass{[](unsigned char c) { return kOperatorsByFirst[c] != nullptr; }}, Start::kOperator},
     {kIdentifierChars, Start::kIdentifier},
     {kAsciiDigits, Start::kNumber},
     {kControlsAndSpace, Start::kBlank},
     {OneOf("\""), Start::kString},
     {OneOf("'"), Start::kCharLiteral},
     {OneOf("#"), Start::kInvalid},
     {OneOf("@"), Start::kAnnotation},
     {OneOf("/"), Start::kSlash}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class JavaScan : public StateScan<JavaLexer> {
 public:
  using StateScan::StateScan;

  int NextToken() {
    if (state_ == JavaLexer::kBlockComment || state_ == JavaLexer::kDocComment) {
      return CommentContinuation();
    }
    if (state_ == JavaLexer::kTextBlock) return TextBlockContinuation();
    state_ = JavaLexer::kNormal;
    return Dispatch();
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        return LineEndOrNul();
      case Start::kBlank:
        return Blanks();
      case Start::kString:
        if (s_.At(p + 1) == '"' && s_.At(p + 2) == '"') {
          state_ = JavaLexer::kTextBlock;
          s_.Advance(3);
          TextBlockBody();
          return JavaLexer::kString;
        }
        return Quoted('"');
      case Start::kCharLiteral:
        return Quoted('\'');
      case Start::kInvalid:
        s_.Advance(1);
        return JavaLexer::kInvalid;
      case Start::kAnnotation:
        // An annotation's name reads as a name; "@" alone as a symbol.
        if (!kIdentifierChars(s_.At(p + 1))) {
          s_.Advance(1);
          return JavaLexer::kSymbol;
        }
        s_.SetPos(s_.SkipRun(kIdentifierChars, p + 1));
        return JavaLexer::kIdentifier;
      case Start::kSlash:
        return Slash();
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        s_.SetPos(s_.SkipRun(kIdentifierChars, p));
        return Keywords().Find(s_.TokenText(), JavaLexer::kIdentifier);
      case Start::kOperator:
        return Operator();
      case Start::kUnknown:
        break;
    }
    return Unknown();
  }

  int Operator() {
    const std::size_t p = s_.pos();
    if (s_.At(p) == '.' && s_.At(p + 1) >= '0' && s_.At(p + 1) <= '9') return Number();
    for (const std::string_view form : kOperatorsByFirst[s_.Current()]->forms) {
      if (form.empty()) break;
      std::size_t i = 1;
      while (i < form.size() && s_.At(p + i) == static_cast<unsigned char>(form[i])) ++i;
      if (i == form.size()) {
        s_.Advance(form.size());
        break;
      }
    }
    return JavaLexer::kSymbol;
  }

  int Slash() {
    const std::size_t p = s_.pos();
    switch (s_.At(p + 1)) {
      case '*':
        state_ = s_.At(p + 2) == '*' ? JavaLexer::kDocComment : JavaLexer::kBlockComment;
        s_.Advance(2);
        return CommentRest();
      case '/':
        // A line comment takes the rest of the line, line break characters left in it too.
        s_.SetPos(s_.size());
        return JavaLexer::kComment;
      case '=':
        s_.Advance(2);
        return JavaLexer::kSymbol;
      default:
        s_.Advance(1);
        return JavaLexer::kSymbol;
    }
  }

  // Comment text up to and including "*/", or up to the line's end or a line break character,
  // which stay for the next token.
  void CommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = JavaLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // A line inside a comment: a line break is a blank of its own, and the comment goes on
  // after it; an empty line keeps the comment open.
  int CommentContinuation() {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return JavaLexer::kSpace;
    }
    return CommentRest();
  }

  // The rest of the block comment of the state from the position, a documentation comment
  // in /** */.
  int CommentRest() {
    const int kind = state_ == JavaLexer::kDocComment ? int{JavaLexer::kDocumentation}
                                                      : int{JavaLexer::kComment};
    CommentBody();
    return kind;
  }

  // From the opening quote: a backslash takes the character after it along; the literal ends
  // after the closing quote or a line break character, or at the line's end.
  int Quoted(unsigned char quote) {
    s_.Advance(1);
    while (!s_.AtEnd()) {
      const unsigned char c = s_.Current();
      if (c == quote || c == '\n' || c == '\r') {
        s_.Advance(1);
        break;
      }
      // A backslash at the very end of the line has nothing to escape.
      if (c == '\\') s_.Advance(1);
      s_.SkipChar();
    }
    return JavaLexer::kString;
  }

  // Decimal numbers with a fraction and a signed exponent, hexadecimal and binary ones after
  // 0x and 0b, digits grouped by underscores, and the suffixes of long, float and double.
  int Number() {
    std::size_t p = s_.pos();
    const unsigned char radix = s_.At(p + 1) | 0x20;
    if (s_.At(p) == '0' && (radix == 'x' || radix == 'b')) {
      p = s_.SkipRun(kGroupedHexDigits, p + 2);
    } else {
      p = s_.SkipRun(kGroupedDigits, p);
      if (s_.At(p) == '.' && s_.At(p + 1) != '.') p = s_.SkipRun(kGroupedDigits, p + 1);
      if ((s_.At(p) | 0x20) == 'e') {
        std::size_t exponent = p + 1;
        if (s_.At(exponent) == '+' || s_.At(exponent) == '-') ++exponent;
        if (s_.At(exponent) >= '0' && s_.At(exponent) <= '9') {
          p = s_.SkipRun(kGroupedDigits, exponent);
        }
      }
    }
    const unsigned char suffix = s_.At(p) | 0x20;
    if (suffix == 'l' || suffix == 'f' || suffix == 'd') ++p;
    s_.SetPos(p);
    return JavaLexer::kNumber;
  }

  // The rest of a text block from the position, up to and with its closing three quotes; a
  // backslash takes the character after it along.
  void TextBlockBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kTextBlockText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '\\') {
        p += s_.EndsLine(p + 1) ? 1 : 2;
        continue;
      }
      if (s_.At(p + 1) == '"' && s_.At(p + 2) == '"') {
        p += 3;
        state_ = JavaLexer::kNormal;
        break;
      }
      ++p;  // a quote alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // A line inside a text block: a line break character is a blank of its own, and the block
  // goes on after it; an empty line keeps it open.
  int TextBlockContinuation() {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return JavaLexer::kSpace;
    }
    TextBlockBody();
    return JavaLexer::kString;
  }
};

}  // namespace

JavaLexer::JavaLexer() : CodeLexer(kStyles, kKinds, ScanWith<JavaScan>) {}

}  // namespace tessaly
