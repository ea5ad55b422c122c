#include "highlight/javascript_lexer.h"

#include <array>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

// Strings are purple, as on every JavaScript page of the program's windows. Regular
// expressions and template literals are strings too.
constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String", kPurple},
    {"Symbol"},
};

// Characters the language does not know have no look of their own and share the string look.
constexpr auto kKinds = CodeLexer::KindsTable(
    {sComment, sIdentifier, sReserved, sNumber, sSpace, sString, sSymbol, sString});

// Character classes -----------------------------------------------------------------------

// Letters beyond ASCII are not among them.
constexpr ByteClass kIdentifierChars{
    [](unsigned char c) { return kAsciiWordChars(c) || c == '$'; }};
constexpr ByteClass kLetters{IsAsciiLetter};
// The bytes that a comment, a string, a template or a regular expression runs over without a
// closer look.
constexpr ByteClass kBlockCommentText = TextUntil("*");
constexpr ByteClass kSingleQuotedText = TextUntil("'\\");
constexpr ByteClass kDoubleQuotedText = TextUntil("\"\\");
constexpr ByteClass kTemplateText = TextUntil("`\\");
constexpr ByteClass kRegexText = TextUntil("/\\[]");

// Keywords --------------------------------------------------------------------------------

// Values after which a slash divides, like after any other operand.
enum KeywordKind { kOperatorWord = 1000, kValueWord };

// The reserved words of ECMAScript with the contextual ones that read as keywords (async,
// await, of, static), the constants, and the words reserved for the future.
constexpr KeywordTable::Entry kKeywordEntries[] = {
    {"async", kOperatorWord},      {"await", kOperatorWord},
    {"break", kOperatorWord},      {"case", kOperatorWord},
    {"catch", kOperatorWord},      {"class", kOperatorWord},
    {"const", kOperatorWord},      {"continue", kOperatorWord},
    {"debugger", kOperatorWord},   {"default", kOperatorWord},
    {"delete", kOperatorWord},     {"do", kOperatorWord},
    {"else", kOperatorWord},       {"enum", kOperatorWord},
    {"export", kOperatorWord},     {"extends", kOperatorWord},
    {"finally", kOperatorWord},    {"for", kOperatorWord},
    {"function", kOperatorWord},   {"if", kOperatorWord},
    {"import", kOperatorWord},     {"in", kOperatorWord},
    {"instanceof", kOperatorWord}, {"let", kOperatorWord},
    {"new", kOperatorWord},        {"of", kOperatorWord},
    {"return", kOperatorWord},     {"static", kOperatorWord},
    {"switch", kOperatorWord},     {"throw", kOperatorWord},
    {"try", kOperatorWord},        {"typeof", kOperatorWord},
    {"var", kOperatorWord},        {"void", kOperatorWord},
    {"while", kOperatorWord},      {"with", kOperatorWord},
    {"yield", kOperatorWord},      {"abstract", kOperatorWord},
    {"boolean", kOperatorWord},    {"byte", kOperatorWord},
    {"char", kOperatorWord},       {"double", kOperatorWord},
    {"final", kOperatorWord},      {"float", kOperatorWord},
    {"goto", kOperatorWord},       {"implements", kOperatorWord},
    {"int", kOperatorWord},        {"interface", kOperatorWord},
    {"long", kOperatorWord},       {"native", kOperatorWord},
    {"package", kOperatorWord},    {"private", kOperatorWord},
    {"protected", kOperatorWord},  {"public", kOperatorWord},
    {"short", kOperatorWord},      {"synchronized", kOperatorWord},
    {"throws", kOperatorWord},     {"transient", kOperatorWord},
    {"volatile", kOperatorWord},   {"false", kValueWord},
    {"Infinity", kValueWord},      {"NaN", kValueWord},
    {"null", kValueWord},          {"super", kValueWord},
    {"this", kValueWord},          {"true", kValueWord},
    {"undefined", kValueWord},
};

// Keywords match with their exact letter case.
const KeywordTable& Keywords() {
  static const KeywordTable table(
      std::vector<KeywordTable::Entry>(std::begin(kKeywordEntries), std::end(kKeywordEntries)),
      KeywordTable::Case::Sensitive);
  return table;
}

// Operators: the characters that may follow each operator's first character to make one
// two-character token.
constexpr std::string_view OperatorFollowers(unsigned char c) {
  switch (c) {
    case '%':
    case '*':
    case '^':
    case '!':
      return "=";
    case '&':
      return "&=";
    case '+':
      return "+=";
    case '-':
      return "-=";
    case '|':
      return "|=";
    case '=':
      return "=>";
    case '<':
      return "<=";
    case '>':
      return ">=";
    case '?':
      return "?.";
    default:
      return "";
  }
}

// Dispatch table --------------------------------------------------------------------------

enum class Start : unsigned char {
  kNul,
  kBlank,
  kLineBreak,
  kString,
  kTemplate,
  kOperator,
  kDot,
  kSlash,
  kNumber,
  kIdentifier,
  kOperandEnd,
  kUnknown,
  kSymbol,
};

constexpr StartTable<Start> kStarts{
    Start::kSymbol,
    {{kDeleteAndBeyond, Start::kUnknown},
     {kIdentifierChars, Start::kIdentifier},
     {kAsciiDigits, Start::kNumber},
     {ByteClass{[](unsigned char c) { return !OperatorFollowers(c).empty(); }}, Start::kOperator},
     {kControlsAndSpace, Start::kBlank},
     {OneOf("@\\"), Start::kUnknown},
     {OneOf(")]}"), Start::kOperandEnd},
     {OneOf("#"), Start::kIdentifier},  // a private name
     {OneOf("\n\r"), Start::kLineBreak},
     {OneOf("\"'"), Start::kString},
     {OneOf("`"), Start::kTemplate},
     {OneOf("."), Start::kDot},
     {OneOf("/"), Start::kSlash}}};

// Scanner ---------------------------------------------------------------------------------

// The scan of one line: each rule takes one token from the position and gives its kind.
class JavaScriptScan : public ScanRules<JavaScriptLexer> {
 public:
  JavaScriptScan(LineScan& line, LexState state) : ScanRules(line) {
    switch (state) {
      case JavaScriptLexer::kBlockComment:
      case JavaScriptLexer::kTemplate:
      case JavaScriptLexer::kSingleContinued:
      case JavaScriptLexer::kDoubleContinued:
        inside_ = state;
        break;
      case JavaScriptLexer::kAfterOperand:
        afterOperand_ = true;
        break;
      default:
        break;
    }
  }

  LexState state() const {
    if (inside_ != JavaScriptLexer::kNormal) return inside_;
    return afterOperand_ ? JavaScriptLexer::kAfterOperand : JavaScriptLexer::kNormal;
  }

  int NextToken() {
    if (inside_ == JavaScriptLexer::kNormal) return Dispatch();
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      // A line break character inside the construct is a blank of its own.
      s_.TakeBlanksOrBreak();
      return JavaScriptLexer::kSpace;
    }
    if (inside_ == JavaScriptLexer::kBlockComment) {
      CommentBody();
      return JavaScriptLexer::kComment;
    }
    QuotedBody();
    return JavaScriptLexer::kString;
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a control character like any other, so a blank.
        return s_.AtEnd() ? kLineEnd : BlanksWithNul();
      case Start::kBlank:
        return BlanksWithNul();
      case Start::kLineBreak:
        return Blanks();
      case Start::kString:
        inside_ = s_.Current() == '\'' ? JavaScriptLexer::kSingleContinued
                                       : JavaScriptLexer::kDoubleContinued;
        s_.Advance(1);
        QuotedBody();
        return JavaScriptLexer::kString;
      case Start::kTemplate:
        inside_ = JavaScriptLexer::kTemplate;
        s_.Advance(1);
        QuotedBody();
        return JavaScriptLexer::kString;
      case Start::kOperator:
        return Operator();
      case Start::kDot:
        if (s_.At(p + 1) >= '0' && s_.At(p + 1) <= '9') return Number();
        return Symbol(s_.At(p + 1) == '.' && s_.At(p + 2) == '.' ? 3 : 1);
      case Start::kSlash:
        return Slash();
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        return Word();
      case Start::kOperandEnd:
        s_.Advance(1);
        afterOperand_ = true;
        return JavaScriptLexer::kSymbol;
      case Start::kUnknown:
        s_.SkipChar();
        return JavaScriptLexer::kUnknown;
      case Start::kSymbol:
        break;
    }
    return Symbol(1);
  }

  int Symbol(std::size_t length) {
    s_.Advance(length);
    afterOperand_ = false;
    return JavaScriptLexer::kSymbol;
  }

  int Operator() {
    const std::size_t p = s_.pos();
    const std::string_view followers = OperatorFollowers(s_.At(p));
    const char next = static_cast<char>(s_.At(p + 1));
    return Symbol(!s_.AtEnd(p + 1) && followers.find(next) != followers.npos ? 2 : 1);
  }

  int Word() {
    if (s_.pos() == 0 && s_.At(0) == '#' && s_.At(1) == '!') {
      // The interpreter line at the start of a script.
      s_.SetPos(s_.FindLineBreak(0));
      return JavaScriptLexer::kComment;
    }
    s_.SetPos(s_.SkipRun(kIdentifierChars, s_.pos() + 1));
    const int keyword = Keywords().Find(s_.TokenText(), JavaScriptLexer::kIdentifier);
    afterOperand_ = keyword != kOperatorWord;
    return keyword == JavaScriptLexer::kIdentifier ? JavaScriptLexer::kIdentifier
                                                   : JavaScriptLexer::kKeyword;
  }

  // Decimal numbers with a fraction and a signed exponent; hexadecimal, octal and binary
  // ones after 0x, 0o and 0b; digits grouped by underscores; the "n" of a big integer.
  int Number() {
    std::size_t p = s_.pos();
    const unsigned char radix = s_.At(p + 1) | 0x20;
    if (s_.At(p) == '0' && (radix == 'x' || radix == 'o' || radix == 'b')) {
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
    if (s_.At(p) == 'n') ++p;
    s_.SetPos(p);
    afterOperand_ = true;
    return JavaScriptLexer::kNumber;
  }

  int Slash() {
    const std::size_t p = s_.pos();
    switch (s_.At(p + 1)) {
      case '*':
        inside_ = JavaScriptLexer::kBlockComment;
        s_.Advance(2);
        CommentBody();
        return JavaScriptLexer::kComment;
      case '/':
        s_.SetPos(s_.FindLineBreak(p + 2));
        return JavaScriptLexer::kComment;
      default:
        break;
    }
    if (!afterOperand_ && !regexFailed_ && RegularExpression()) return JavaScriptLexer::kString;
    return Symbol(s_.At(p + 1) == '=' ? 2 : 1);
  }

  // A regular expression from the slash at the position to its closing slash and flags, on
  // this line; a slash inside a character class or after a backslash does not close it.
  // False, with nothing taken, when the line ends first: the slash then divides, and no
  // later slash of the line is tried again, which keeps a line of slashes linear.
  bool RegularExpression() {
    std::size_t p = s_.pos() + 1;
    bool inClass = false;
    while (true) {
      p = s_.SkipRun(kRegexText, p);
      if (s_.EndsLine(p)) {
        regexFailed_ = true;
        return false;
      }
      const unsigned char c = s_.At(p);
      if (c == '\\') {
        p += s_.EndsLine(p + 1) ? 1 : 2;
      } else if (c == '[') {
        inClass = true;
        ++p;
      } else if (c == ']') {
        inClass = false;
        ++p;
      } else if (c == '/' && !inClass) {
        break;
      } else {
        ++p;
      }
    }
    s_.SetPos(s_.SkipRun(kLetters, p + 1));
    afterOperand_ = true;
    return true;
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kBlockCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        inside_ = JavaScriptLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // The rest of the string or template literal of the state from the position. A backslash
  // takes the character after it along; one at the very end of the line continues a string.
  // A quoted string that meets the end of its line without one ends there; a template
  // literal runs on.
  void QuotedBody() {
    const bool isTemplate = inside_ == JavaScriptLexer::kTemplate;
    const unsigned char quote = isTemplate                                     ? '`'
                                : inside_ == JavaScriptLexer::kSingleContinued ? '\''
                                                                               : '"';
    const ByteClass& text = isTemplate      ? kTemplateText
                            : quote == '\'' ? kSingleQuotedText
                                            : kDoubleQuotedText;
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(text, p);
      if (s_.EndsLine(p)) {
        if (!isTemplate) Close();  // unclosed, and not continued
        break;
      }
      const unsigned char c = s_.At(p);
      if (c == '\\') {
        if (s_.AtEnd(p + 1)) {
          ++p;  // the string goes on in the next line
          break;
        }
        // Only an ASCII character can end the string, so the scan may step into a longer one
        // and run on over the rest of its bytes.
        p += s_.EndsLine(p + 1) ? 1 : 2;
        continue;
      }
      if (c == quote) {
        ++p;
        Close();
        break;
      }
      ++p;  // a NUL inside the line
    }
    s_.SetPos(p);
  }

  void Close() {
    inside_ = JavaScriptLexer::kNormal;
    afterOperand_ = true;
  }

  LexState inside_ = JavaScriptLexer::kNormal;  // the construct that spans lines, if any
  bool afterOperand_ = false;                   // a slash now divides
  bool regexFailed_ = false;                    // a regular expression found no end here
};

}  // namespace

JavaScriptLexer::JavaScriptLexer() : CodeLexer(kStyles, kKinds, ScanWith<JavaScriptScan>) {}

}  // namespace tessaly
