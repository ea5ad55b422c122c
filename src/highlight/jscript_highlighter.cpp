#include "highlight/jscript_highlighter.h"

#include <memory>
#include <vector>

#include "highlight/keyword_table.h"

namespace tessaly {
namespace {

// Kinds and ranges ----------------------------------------------------------------------

// clang-format off
constexpr std::array<std::string_view, 9> kKindNames = {
    "tkComment", "tkIdentifier", "tkKey",    "tkNull",    "tkNumber",
    "tkSpace",   "tkString",     "tkSymbol", "tkUnknown",
};
// clang-format on

// Identifier characters -----------------------------------------------------------------

bool IsIdentifierChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
}

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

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
  // A function-local static, so the table is built on the first lookup and shared by every
  // highlighter after that; each word maps to tkKey, and any other word returns the fallback kind
  // the caller passes.
  static const KeywordTable table = [] {
    std::vector<KeywordTable::Entry> entries;
    for (const std::string_view word : kKeywords) {
      entries.push_back({word, TJScriptHighlighter::tkKey});
    }
    return KeywordTable(entries, KeywordTable::Case::Sensitive);
  }();
  return table;
}

// Operators: the characters that may follow each operator's first character to make one
// two-character token.
constexpr std::string_view OperatorFollowers(unsigned char c) {
  switch (c) {
    case '%':
      return "=";
    case '&':
      return "&=";
    case '*':
      return "=";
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

}  // namespace

// Attributes ------------------------------------------------------------------------------

TJScriptHighlighter::TJScriptHighlighter() : TLineScanner(tkNull) {
  auto add = [this](const char* name, FontStyles style) {
    auto attribute = std::make_unique<THighlighterAttributes>(name);
    attribute->SetStyle(style);
    return AddAttribute(std::move(attribute));
  };
  commentAttri_ = add("Comment", kItalic);
  identifierAttri_ = add("Identifier", 0);
  keyAttri_ = add("Reserved word", kBold);
  numberAttri_ = add("Number", 0);
  spaceAttri_ = add("Space", 0);
  stringAttri_ = add("String", 0);
  symbolAttri_ = add("Symbol", 0);
  CaptureAttributeDefaults();
  BuildDispatchTable();
  SetDefaultFilter("Javascript Files (*.js)|*.js");
  range_ = rsNormal;
}

void ApplyFormSettings(TJScriptHighlighter& highlighter) {
  highlighter.StringAttri()->SetForeground(kPurple);
  highlighter.SetDefaultFilter("Javascript Files (*.js)|*.js");
}

THighlighterAttributes* TJScriptHighlighter::DefaultAttribute(int index) const {
  // The six slots listed map to their attributes, the number attribute is never returned here, and
  // any other index gives nullptr.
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

// Unknown characters have no attribute of their own and share the string look.
THighlighterAttributes* TJScriptHighlighter::TokenAttribute() const {
  switch (tokenKind_) {
    case tkComment:
      return commentAttri_;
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
      return stringAttri_;
    default:
      return nullptr;
  }
}

std::string_view TJScriptHighlighter::TokenKindName(int kind) const {
  // Kinds index kKindNames in enum order, so kind 8 gives "tkUnknown", while -1 or 9 gives "?".
  if (kind < 0 || kind >= static_cast<int>(kKindNames.size())) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

CharSet TJScriptHighlighter::IdentifierChars() const {
  // Starts from the ASCII identifier bytes and adds 192 to 214, 216 to 246 and 248 to 255, so 215
  // and 247 stay out.
  CharSet set;
  for (int c = 0; c < 256; ++c) {
    const bool high = (c >= 192 && c <= 214) || (c >= 216 && c <= 246) || c >= 248;
    if (IsIdentifierChar(static_cast<unsigned char>(c)) || high) {
      set.set(static_cast<std::size_t>(c));
    }
  }
  return set;
}

std::string TJScriptHighlighter::LanguageName() const {
  return "Javascript";
}

void TJScriptHighlighter::SetRange(std::uint32_t value) {
  // Only rsBlockComment survives; 0, 7 or any other value becomes rsNormal.
  range_ = value == rsBlockComment ? rsBlockComment : rsNormal;
}

// Dispatch table --------------------------------------------------------------------------

void TJScriptHighlighter::BuildDispatchTable() {
  // The tests run in order and the first that holds wins: NUL, line feed and carriage return are
  // taken before the general test for bytes up to a space, and the six operator bytes before '.'
  // and '/'. A byte that matches nothing, such as '(' or '=', keeps SymbolProc and becomes a
  // one-byte symbol, so "==" is two tokens; '?', '@', backslash, '^', '`' and every byte from 127
  // up are unknown.
  for (int c = 0; c < 256; ++c) {
    const auto ch = static_cast<unsigned char>(c);
    ScanProc proc = &TJScriptHighlighter::SymbolProc;
    if (c == 0) {
      proc = &TJScriptHighlighter::NullProc;
    } else if (c == '\n') {
      proc = &TJScriptHighlighter::LineFeedProc;
    } else if (c == '\r') {
      proc = &TJScriptHighlighter::CarriageReturnProc;
    } else if (c <= ' ') {
      proc = &TJScriptHighlighter::SpaceProc;
    } else if (c == '"' || c == '\'') {
      proc = &TJScriptHighlighter::StringProc;
    } else if (c == '#') {
      proc = &TJScriptHighlighter::HashProc;
    } else if (c == '$') {
      proc = &TJScriptHighlighter::DollarProc;
    } else if (!OperatorFollowers(ch).empty()) {
      proc = &TJScriptHighlighter::OperatorProc;
    } else if (c == '.') {
      proc = &TJScriptHighlighter::DotProc;
    } else if (c == '/') {
      proc = &TJScriptHighlighter::SlashProc;
    } else if (IsDigit(ch)) {
      proc = &TJScriptHighlighter::NumberProc;
    } else if (IsIdentifierChar(ch)) {
      proc = &TJScriptHighlighter::IdentifierProc;
    } else if (c == '?' || c == '@' || c == '\\' || c == '^' || c == '`' || c >= 127) {
      proc = &TJScriptHighlighter::UnknownProc;
    }
    procTable_[static_cast<std::size_t>(c)] = proc;
  }
}

// Scanner ---------------------------------------------------------------------------------

bool TJScriptHighlighter::IsBlankAt(std::size_t pos) const {
  // The AtEnd test keeps the end position from counting as a blank, whatever CharAt yields there;
  // line breaks are left out so they form tokens of their own.
  const unsigned char c = CharAt(pos);
  return !AtEnd(pos) && c <= ' ' && c != '\n' && c != '\r';
}

bool TJScriptHighlighter::IsLineBreakAt(std::size_t pos) const {
  const unsigned char c = CharAt(pos);
  return c == '\n' || c == '\r';
}

void TJScriptHighlighter::Next() {
  // tokenPos_ marks where the token starts, and the chosen routine moves run_ to where it ends.
  tokenPos_ = run_;
  if (range_ == rsBlockComment) {
    // While a block comment is open the byte table is bypassed, so a line inside the comment is
    // never read as code.
    BlockCommentProc();
  } else {
    (this->*procTable_[Current()])();
  }
}

// A NUL before the end of the line is a control character like any other, so a blank.
void TJScriptHighlighter::NullProc() {
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else {
    SpaceProc();
  }
}

void TJScriptHighlighter::SpaceProc() {
  tokenKind_ = tkSpace;
  ++run_;
  while (IsBlankAt(run_)) ++run_;
}

void TJScriptHighlighter::LineFeedProc() {
  tokenKind_ = tkSpace;
  ++run_;
}

void TJScriptHighlighter::CarriageReturnProc() {
  tokenKind_ = tkSpace;
  ++run_;
  // "\r\n" is one two-byte token; a lone carriage return is one byte.
  if (Current() == '\n') ++run_;
}

// Strings know no escape character and never continue onto the next line; a string cut
// off by a line break takes that one break character.
void TJScriptHighlighter::StringProc() {
  tokenKind_ = tkString;
  const unsigned char quote = Current();
  // Three equal quotes open one string whose scan starts after the third: for '''x' the scan stops
  // at the quote after x and the token covers all five bytes, while '' stays a two-byte string.
  if (CharAt(run_ + 1) == quote && CharAt(run_ + 2) == quote) run_ += 2;
  do {
    ++run_;
  } while (!AtEnd() && Current() != quote && !IsLineBreakAt(run_));
  // Takes the closing quote or the line-break byte that stopped the scan; at the end of the line
  // there is nothing to take.
  if (!AtEnd()) ++run_;
}

void TJScriptHighlighter::HashProc() {
  // '#' and the digits after it form one string token, such as "#39"; a lone '#' is a one-byte
  // string.
  tokenKind_ = tkString;
  ++run_;
  while (IsDigit(Current())) ++run_;
}

void TJScriptHighlighter::DollarProc() {
  tokenKind_ = tkNumber;
  ++run_;
  while (IsHexDigit(Current())) ++run_;
}

void TJScriptHighlighter::OperatorProc() {
  tokenKind_ = tkSymbol;
  const std::string_view followers = OperatorFollowers(Current());
  ++run_;
  // At most one follower is taken: "+=" and "++" are one token each, "+++" is "++" then "+", and
  // '%' or '*' pair only with '='.
  if (!AtEnd() && followers.find(static_cast<char>(Current())) != std::string_view::npos) {
    ++run_;
  }
}

// Only three dots make one token, so ".." is two tokens and ".5" is a dot and a number.
void TJScriptHighlighter::DotProc() {
  tokenKind_ = tkSymbol;
  run_ += (CharAt(run_ + 1) == '.' && CharAt(run_ + 2) == '.') ? 3 : 1;
}

void TJScriptHighlighter::SlashProc() {
  const unsigned char next = CharAt(run_ + 1);
  if (next == '*') {
    tokenKind_ = tkComment;
    range_ = rsBlockComment;
    run_ += 2;
    ScanBlockCommentBody();
  } else if (next == '/') {
    tokenKind_ = tkComment;
    run_ += 2;
    while (!AtEnd() && !IsLineBreakAt(run_)) ++run_;
  } else {
    tokenKind_ = tkSymbol;
    run_ += next == '=' ? 2 : 1;
  }
}

// No sign after the exponent letter and no hexadecimal form: 1e-5 is 1e, "-" and 5.
void TJScriptHighlighter::NumberProc() {
  tokenKind_ = tkNumber;
  ++run_;
  for (;;) {
    const unsigned char c = Current();
    // A dot joins the number only when another dot does not follow it, so "3..5" ends the number
    // at "3", while "1.5e3" is one token.
    if (IsDigit(c) || c == 'E' || c == 'e' || (c == '.' && CharAt(run_ + 1) != '.')) {
      ++run_;
    } else {
      break;
    }
  }
}

void TJScriptHighlighter::IdentifierProc() {
  while (IsIdentifierChar(Current())) ++run_;
  tokenKind_ = Keywords().Find(TokenText(), tkIdentifier);
}

void TJScriptHighlighter::UnknownProc() {
  tokenKind_ = tkUnknown;
  SkipChar();
}

void TJScriptHighlighter::SymbolProc() {
  tokenKind_ = tkSymbol;
  ++run_;
}

// Inside a comment a line break is a blank of its own, so the scan moves past it and the
// comment goes on after it.
void TJScriptHighlighter::BlockCommentProc() {
  // An empty remainder yields tkNull without touching the range, so the comment stays open into
  // the next line.
  if (AtEnd()) {
    tokenKind_ = tkNull;
  } else if (IsLineBreakAt(run_)) {
    (this->*procTable_[Current()])();
  } else {
    tokenKind_ = tkComment;
    ScanBlockCommentBody();
  }
}

void TJScriptHighlighter::ScanBlockCommentBody() {
  while (!AtEnd() && !IsLineBreakAt(run_)) {
    if (Current() == '*' && CharAt(run_ + 1) == '/') {
      run_ += 2;
      range_ = rsNormal;
      return;
    }
    ++run_;
  }
}

}  // namespace tessaly
