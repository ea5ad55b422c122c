#include "highlight/javascript_lexer.h"

#include <array>

#include "highlight/keyword_table.h"
#include "highlight/line_scan.h"

namespace tessaly {
namespace {

// Attribute table -------------------------------------------------------------------------

enum StyleIndex { sComment, sIdentifier, sNumber, sReserved, sSpace, sString, sSymbol };

// Strings are purple, as on every JavaScript page of the program's windows.
constexpr StyleSpec kStyles[] = {
    {"Comment", kNoColor, kNoColor, kItalic},
    {"Identifier"},
    {"Number"},
    {"Reserved word", kNoColor, kNoColor, kBold},
    {"Space"},
    {"String", kPurple},
    {"Symbol"},
};

struct KindInfo {
  std::string_view name;
  int style;
};

// Characters the language does not know have no look of their own and share the string look.
constexpr KindInfo kKinds[] = {
    {"tkComment", sComment}, {"tkIdentifier", sIdentifier}, {"tkKey", sReserved},
    {"tkNumber", sNumber},   {"tkSpace", sSpace},           {"tkString", sString},
    {"tkSymbol", sSymbol},   {"tkUnknown", sString},
};

// Character classes -----------------------------------------------------------------------

// Letters beyond ASCII are not among them.
constexpr ByteClass kIdentifierChars{[](unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}};
constexpr ByteClass kDigits{[](unsigned char c) { return c >= '0' && c <= '9'; }};
constexpr ByteClass kHexDigits{[](unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}};
// The bytes that a comment runs over without a closer look.
constexpr ByteClass kBlockCommentText{
    [](unsigned char c) { return c != '*' && c != '\n' && c != '\r'; }};

// Keywords --------------------------------------------------------------------------------

// Statements and the names of the browser object model, compared with case: "document" is
// a keyword, "Document" is not.
// clang-format off
constexpr std::string_view kKeywords[] = {
      "abs", "acos", "action", "alert", "alinkColor", "Anchor", "anchor", "anchors",
      "appCodeName", "Applet", "applets", "appName", "appVersion", "Area", "arguments", "Array",
      "array", "asin", "atan", "atan2", "back", "bgColor", "big", "blink", "blur", "bold",
      "Boolean", "border", "break", "Button", "caller", "ceil", "charAt", "Checkbox", "checked",
      "clearTimeout", "click", "close", "closed", "comment", "complete", "confirm", "constructor",
      "continue", "cookie", "cos", "current", "Date", "defaultChecked", "defaultSelected",
      "defaultStatus", "defaultValue", "description", "document", "domain", "E", "elements",
      "else", "embeds", "enabledPlugin", "encoding", "escape", "eval", "exp", "fgColor",
      "filename", "FileUpload", "fixed", "floor", "focus", "fontcolor", "fontsize", "for", "Form",
      "form", "forms", "forward", "Frame", "frames", "Function", "function", "getDate", "getDay",
      "getHours", "getMinutes", "getMonth", "getSeconds", "getTime", "getTimezoneOffset",
      "getYear", "go", "hash", "height", "Hidden", "history", "host", "hostname", "href",
      "hspace", "if", "Image", "images", "in", "index", "indexOf", "isNaN", "italics",
      "javaEnabled", "join", "lastIndexOf", "lastModified", "length", "Link", "link", "linkColor",
      "links", "LN10", "LN2", "location", "log", "LOG10E", "LOG2E", "loop", "lowsrc", "Math",
      "max", "MAX_VALUE", "method", "MimeType", "mimeTypes", "min", "MIN_VALUE", "moveBy",
      "moveTo", "name", "NaN", "navigator", "NEGATIVE_INFINITY", "new", "next", "Number",
      "object", "onAbort", "onBlur", "onChange", "onClick", "onError", "onFocus", "onLoad",
      "onMouseOut", "onMouseOver", "onReset", "onSelect", "onSubmit", "onUnload", "open",
      "opener", "Option", "options", "parent", "parse", "parseFloat", "parseInt", "Password",
      "pathname", "PI", "Plugin", "plugins", "port", "POSITIVE_INFINITY", "pow", "previous",
      "prompt", "property", "protocol", "prototype", "Radio", "random", "referrer", "refresh",
      "reload", "replace", "reset", "Reset", "resizeBy", "resizeTo", "return", "reverse", "round",
      "scroll", "search", "Select", "select", "selected", "selectedIndex", "self", "setDate",
      "setHours", "setInterval", "setMinutes", "setMonth", "setSeconds", "setTime", "setTimeout",
      "setYear", "sin", "small", "sort", "split", "sqrt", "SQRT1_2", "SQRT2", "src", "status",
      "strike", "String", "sub", "submit", "substring", "suffixes", "sup", "taint",
      "taintEnabled", "tan", "target", "Text", "text", "Textarea", "this", "title", "toGMTString",
      "toLocaleString", "toLowerCase", "top", "toString", "toUpperCase", "type", "unescape",
      "untaint", "URL", "userAgent", "UTC", "value", "valueOf", "var", "vlinkColor", "vspace",
      "while", "width", "window", "with", "write", "writeln",
};
// clang-format on

const KeywordTable& Keywords() {
  static const KeywordTable table(kKeywords, JavaScriptLexer::kKeyword,
                                  KeywordTable::Case::Sensitive);
  return table;
}

// Operators: the characters that may follow each operator's first character to make one
// two-character token.
constexpr std::string_view OperatorFollowers(unsigned char c) {
  switch (c) {
    case '%':
    case '*':
      return "=";
    case '&':
      return "&=";
    case '+':
      return "+=";
    case '-':
      return "-=>";
    case '|':
      return "|=";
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
  kHash,
  kDollar,
  kOperator,
  kDot,
  kSlash,
  kNumber,
  kIdentifier,
  kUnknown,
  kSymbol,
};

constexpr std::array<Start, 256> kStarts = [] {
  std::array<Start, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    Start start = Start::kSymbol;
    if (c >= 127) start = Start::kUnknown;
    if (kIdentifierChars(ch)) start = Start::kIdentifier;
    if (kDigits(ch)) start = Start::kNumber;
    if (!OperatorFollowers(ch).empty()) start = Start::kOperator;
    if (c <= ' ') start = Start::kBlank;
    table[c] = start;
  }
  table[0] = Start::kNul;
  for (const unsigned char c : std::string_view("?@\\^`")) table[c] = Start::kUnknown;
  table['\n'] = Start::kLineBreak;
  table['\r'] = Start::kLineBreak;
  table['"'] = Start::kString;
  table['\''] = Start::kString;
  table['#'] = Start::kHash;
  table['$'] = Start::kDollar;
  table['.'] = Start::kDot;
  table['/'] = Start::kSlash;
  return table;
}();

// Scanner ---------------------------------------------------------------------------------

constexpr int kLineEnd = -1;

// The scan of one line: each rule takes one token from the position and gives its kind.
class JavaScriptScan {
 public:
  JavaScriptScan(LineScan& line, LexState state)
      : s_(line),
        state_(state == JavaScriptLexer::kBlockComment ? JavaScriptLexer::kBlockComment
                                                       : JavaScriptLexer::kNormal) {}

  LexState state() const { return state_; }

  int NextToken() {
    if (state_ == JavaScriptLexer::kBlockComment) return CommentContinuation();
    return Dispatch();
  }

 private:
  int Dispatch() {
    const std::size_t p = s_.pos();
    switch (kStarts[s_.Current()]) {
      case Start::kNul:
        // A NUL inside the line is a control character like any other, so a blank.
        return s_.AtEnd() ? kLineEnd : Blanks();
      case Start::kBlank:
        return Blanks();
      case Start::kLineBreak:
        s_.TakeBlanksOrBreak();
        return JavaScriptLexer::kSpace;
      case Start::kString:
        return String();
      case Start::kHash:
        s_.SetPos(s_.SkipRun(kDigits, p + 1));
        return JavaScriptLexer::kString;
      case Start::kDollar:
        s_.SetPos(s_.SkipRun(kHexDigits, p + 1));
        return JavaScriptLexer::kNumber;
      case Start::kOperator:
        return Operator();
      case Start::kDot:
        // Only three dots make one token, so ".." is two tokens and ".5" a dot and a number.
        return Symbol(s_.At(p + 1) == '.' && s_.At(p + 2) == '.' ? 3 : 1);
      case Start::kSlash:
        return Slash();
      case Start::kNumber:
        return Number();
      case Start::kIdentifier:
        s_.SetPos(s_.SkipRun(kIdentifierChars, p));
        return Keywords().Find(s_.TokenText(), JavaScriptLexer::kIdentifier);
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
    return JavaScriptLexer::kSymbol;
  }

  // Control characters and the space, NUL among them, up to a line break character.
  int Blanks() {
    std::size_t p = s_.pos() + 1;
    while (!s_.AtEnd(p) && s_.At(p) <= ' ' && s_.At(p) != '\n' && s_.At(p) != '\r') ++p;
    s_.SetPos(p);
    return JavaScriptLexer::kSpace;
  }

  // Strings know no escape character and never continue onto the next line; a string cut
  // off by a line break takes that one break character.
  int String() {
    const std::size_t start = s_.pos();
    const unsigned char quote = s_.At(start);
    std::size_t p = start + (s_.At(start + 1) == quote && s_.At(start + 2) == quote ? 3 : 1);
    while (!s_.AtEnd(p) && s_.At(p) != quote && s_.At(p) != '\n' && s_.At(p) != '\r') ++p;
    s_.SetPos(s_.AtEnd(p) ? p : p + 1);
    return JavaScriptLexer::kString;
  }

  int Operator() {
    const std::size_t p = s_.pos();
    const std::string_view followers = OperatorFollowers(s_.At(p));
    const char next = static_cast<char>(s_.At(p + 1));
    return Symbol(!s_.AtEnd(p + 1) && followers.find(next) != followers.npos ? 2 : 1);
  }

  int Slash() {
    const std::size_t p = s_.pos();
    switch (s_.At(p + 1)) {
      case '*':
        state_ = JavaScriptLexer::kBlockComment;
        s_.Advance(2);
        CommentBody();
        return JavaScriptLexer::kComment;
      case '/':
        s_.SetPos(s_.FindLineBreak(p + 2));
        return JavaScriptLexer::kComment;
      case '=':
        return Symbol(2);
      default:
        return Symbol(1);
    }
  }

  // No sign after the exponent letter and no hexadecimal form: 1e-5 is 1e, "-" and 5.
  int Number() {
    std::size_t p = s_.pos() + 1;
    while (true) {
      const unsigned char c = s_.At(p);
      if (!(c >= '0' && c <= '9') && c != 'E' && c != 'e' && !(c == '.' && s_.At(p + 1) != '.')) {
        break;
      }
      ++p;
    }
    s_.SetPos(p);
    return JavaScriptLexer::kNumber;
  }

  void CommentBody() {
    std::size_t p = s_.pos();
    while (true) {
      p = s_.SkipRun(kBlockCommentText, p);
      if (s_.EndsLine(p)) break;
      if (s_.At(p) == '*' && s_.At(p + 1) == '/') {
        p += 2;
        state_ = JavaScriptLexer::kNormal;
        break;
      }
      ++p;  // a star alone, or a NUL inside the line
    }
    s_.SetPos(p);
  }

  // Inside a comment a line break is a blank of its own, and the comment goes on after it;
  // an empty line keeps the comment open.
  int CommentContinuation() {
    if (s_.AtEnd()) return kLineEnd;
    if (s_.EndsLine(s_.pos())) {
      s_.TakeBlanksOrBreak();
      return JavaScriptLexer::kSpace;
    }
    CommentBody();
    return JavaScriptLexer::kComment;
  }

  LineScan& s_;
  LexState state_;
};

}  // namespace

LexState JavaScriptLexer::ScanLine(std::string_view line, LexState state, Encoding encoding,
                                   TokenSink& sink) const {
  LineScan scan(line, encoding, sink);
  JavaScriptScan javaScript(scan, state);
  for (int kind = javaScript.NextToken(); kind != kLineEnd; kind = javaScript.NextToken()) {
    scan.Emit(kind, kKinds[kind].style);
  }
  scan.Flush();
  return javaScript.state();
}

std::span<const StyleSpec> JavaScriptLexer::Styles() const {
  return kStyles;
}

std::string_view JavaScriptLexer::KindName(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(std::size(kKinds))) return "?";
  return kKinds[kind].name;
}

}  // namespace tessaly
