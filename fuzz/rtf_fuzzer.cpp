// Feeds arbitrary bytes to the RTF engine. The first byte chooses the options; the page must
// always come out closed, and hold no element or attribute that the document's text could
// have opened: every tag is read as a browser tokenizes it, and only the engine's own elements
// and attributes may appear, no attribute named "on...", no script element and no
// javascript:, vbscript: or data: link.
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/file_io.h"
#include "rtf/convert.h"

namespace {

constexpr std::array<std::string_view, 23> kElements = {
    "html",   "head", "meta", "title", "body", "font", "b",  "i", "u",     "sub", "sup", "s",
    "center", "div",  "br",   "p",     "hr",   "ul",   "li", "a", "table", "tr",  "td"};
constexpr std::array<std::string_view, 15> kAttributes = {
    "http-equiv", "content", "text",  "bgcolor", "link", "vlink", "alink", "face",
    "color",      "size",    "align", "type",    "href", "name",  "border"};
constexpr std::array<std::string_view, 3> kScriptSchemes = {"javascript:", "vbscript:", "data:"};

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

[[noreturn]] void Fail(const char* what, std::string_view name) {
  std::fprintf(stderr, "page holds %s \"%.*s\"\n", what, static_cast<int>(name.size()),
               name.data());
  std::abort();
}

// Reads the page as an HTML5 tokenizer reads tags: names end at a blank, "/" or ">", attribute
// values are quoted with either quote or end at a blank or ">". Fed piece by piece.
class TagScanner {
 public:
  void Feed(std::string_view bytes) {
    for (const char c : bytes) Step(c);
  }

 private:
  enum class State {
    Text,
    TagOpen,
    TagName,
    BeforeName,
    Name,
    AfterName,
    BeforeValue,
    DoubleQuoted,
    SingleQuoted,
    Unquoted
  };

  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }
  static char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  void Step(char c) {
    switch (state_) {
      case State::Text:
        if (c == '<') state_ = State::TagOpen;
        break;
      case State::TagOpen:
        if (std::isalpha(static_cast<unsigned char>(c))) {
          name_.assign(1, Lower(c));
          state_ = State::TagName;
        } else if (c != '/') {
          state_ = c == '<' ? State::TagOpen : State::Text;
        }
        break;
      case State::TagName:
        if (IsBlank(c) || c == '/' || c == '>') {
          EndTagName();
          state_ = c == '>' ? State::Text : State::BeforeName;
        } else {
          Keep(name_, Lower(c));
        }
        break;
      case State::BeforeName:
        if (c == '>') {
          state_ = State::Text;
        } else if (!IsBlank(c) && c != '/') {
          name_.assign(1, Lower(c));
          state_ = State::Name;
        }
        break;
      case State::Name:
        if (IsBlank(c) || c == '/' || c == '>' || c == '=') {
          EndAttributeName();
          state_ = c == '>' ? State::Text : c == '=' ? State::BeforeValue : State::AfterName;
        } else {
          Keep(name_, Lower(c));
        }
        break;
      case State::AfterName:
        if (c == '=') {
          state_ = State::BeforeValue;
        } else if (c == '>') {
          state_ = State::Text;
        } else if (!IsBlank(c) && c != '/') {
          name_.assign(1, Lower(c));
          state_ = State::Name;
        }
        break;
      case State::BeforeValue:
        value_.clear();
        if (c == '"') {
          state_ = State::DoubleQuoted;
        } else if (c == '\'') {
          state_ = State::SingleQuoted;
        } else if (c == '>') {
          state_ = State::Text;
        } else if (!IsBlank(c)) {
          Keep(value_, Lower(c));
          state_ = State::Unquoted;
        }
        break;
      case State::DoubleQuoted:
      case State::SingleQuoted:
        if (c == (state_ == State::DoubleQuoted ? '"' : '\'')) {
          EndValue();
          state_ = State::BeforeName;
        } else {
          Keep(value_, Lower(c));
        }
        break;
      case State::Unquoted:
        if (IsBlank(c) || c == '>') {
          EndValue();
          state_ = c == '>' ? State::Text : State::BeforeName;
        } else {
          Keep(value_, Lower(c));
        }
        break;
    }
  }

  // Names and the starts of values are all that is checked, so only their starts are kept.
  static void Keep(std::string& text, char c) {
    if (text.size() < 32) text += c;
  }

  void EndTagName() {
    if (!OneOf(kElements, name_)) Fail("the element", name_);
  }
  void EndAttributeName() {
    if (name_.starts_with("on") || !OneOf(kAttributes, name_)) Fail("the attribute", name_);
    attribute_ = name_;
  }
  void EndValue() {
    if (attribute_ != "href") return;
    std::string value;
    for (const char c : value_) {
      if (!IsBlank(c)) value += c;
    }
    for (const std::string_view scheme : kScriptSchemes) {
      if (value.starts_with(scheme)) Fail("the link", value_);
    }
  }

  State state_ = State::Text;
  std::string name_;
  std::string attribute_;
  std::string value_;
};

// Scans the page as it comes and keeps only its end, to check that it is closed, without
// holding it.
class CheckedPage : public std::streambuf {
 public:
  const std::string& tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = static_cast<char>(c);
      Keep(std::string_view(&byte, 1));
    }
    return c;
  }
  std::streamsize xsputn(const char* data, std::streamsize count) override {
    Keep(std::string_view(data, static_cast<std::size_t>(count)));
    return count;
  }

 private:
  void Keep(std::string_view bytes) {
    tags_.Feed(bytes);
    tail_ += bytes;
    if (tail_.size() > 64) tail_.erase(0, tail_.size() - 64);
  }
  TagScanner tags_;
  std::string tail_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  tessaly::rtf::RtfOptions options;
  options.optimize = (data[0] & 1) != 0;
  options.onlyDefiniteOpt = (data[0] & 2) != 0;
  options.noFonts = (data[0] & 4) != 0;
  options.encoding = (data[0] & 8) != 0 ? tessaly::Encoding::Cp1252 : tessaly::Encoding::Utf8;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  CheckedPage sink;
  std::ostream out(&sink);
  try {
    tessaly::rtf::ConvertToHtml(in, out, "fuzz.rtf", options);
  } catch (const tessaly::FileError&) {
    // A page that outgrows its document is stopped, and closed all the same.
  }
  if (!sink.tail().ends_with("</BODY>\r\n</HTML>\r\n")) std::abort();
  return 0;
}
