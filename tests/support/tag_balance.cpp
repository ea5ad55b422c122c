/*
 * Checks that the start and end tags of an HTML page pair up, and returns a description of the
 * first problem it finds. BalanceProblem walks the page from one "<" to the next. It skips
 * comments whole, finds each tag's end with TagEnd, upper-cases the tag name, and keeps a stack of
 * open elements: start tags push, and end tags must match the top. Void and self-closing tags
 * never touch the stack. The two public functions differ only in whether P counts as void.
 */
#include "support/tag_balance.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessaly::test {
namespace {

// Upper-cases ASCII letters only; other bytes, including UTF-8 sequences, pass through unchanged.
std::string Upper(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsVoid(std::string_view name, bool html5) {
  // In HTML5 mode P must be closed like any other element, so it is taken out of the void list
  // before the lookup.
  if (html5 && name == "P") return false;
  static constexpr std::array<std::string_view, 16> kVoid = {
      "AREA", "BASE", "BR", "COL",   "EMBED",  "HR",    "IMG", "INPUT",
      "LINK", "META", "P",  "PARAM", "SOURCE", "TRACK", "WBR", "!DOCTYPE"};
  return std::find(kVoid.begin(), kVoid.end(), name) != kVoid.end();
}

// The end of the tag that starts at `start`: just after its ">", a ">" inside a quoted
// attribute value not counted; npos when the page ends first.
std::size_t TagEnd(std::string_view html, std::size_t start) {
  char quote = 0;
  for (std::size_t i = start + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// `at` is the offset just past the start tag's ">", not the offset of its "<".
struct OpenElement {
  std::string name;
  std::size_t at;
};

std::string BalanceProblem(std::string_view html, bool html5) {
  std::vector<OpenElement> open;
  // After each tag `i` is moved past it, so the next search starts after the tag.
  for (std::size_t i = html.find('<'); i != std::string_view::npos; i = html.find('<', i)) {
    if (html.substr(i, 4) == "<!--") {
      const std::size_t end = html.find("-->", i);
      if (end == std::string_view::npos) return "comment at " + std::to_string(i) + " not closed";
      // Resumes the scan after the "-->", so tags written inside a comment are never seen.
      i = end + 3;
      continue;
    }
    const std::size_t end = TagEnd(html, i);
    if (end == std::string_view::npos) return "tag at " + std::to_string(i) + " not closed";
    const std::string_view tag = html.substr(i, end - i);
    const bool closing = tag.size() > 1 && tag[1] == '/';
    const std::size_t nameStart = closing ? 2 : 1;
    const std::size_t nameEnd = tag.find_first_of(" \t\r\n/>", nameStart);
    // A tag always ends with ">", so nameEnd is always found; "<br/>" gives "BR" and "</Div >"
    // gives "DIV".
    const std::string name = Upper(tag.substr(nameStart, nameEnd - nameStart));
    const std::string where = std::string(tag) + " at " + std::to_string(i);
    i = end;
    // Closing forms of void names are skipped too, so "</br>" and, outside HTML5, "</p>" are
    // ignored.
    if (IsVoid(name, html5) || tag.ends_with("/>")) continue;
    if (!closing) {
      open.push_back({name, i});
      continue;
    }
    if (open.empty()) return "stray end tag " + where;
    if (open.back().name != name) {
      const bool opened = std::any_of(open.begin(), open.end(),
                                      [&name](const OpenElement& e) { return e.name == name; });
      // For "<a><b></a>" the top is B but A is open, giving "misnested end tag </a> at 6 inside
      // <B>"; a name not open anywhere is called stray.
      return (opened ? "misnested end tag " : "stray end tag ") + where + " inside <" +
             open.back().name + ">";
    }
    open.pop_back();
  }
  if (!open.empty()) {
    // Only the innermost unclosed element is reported: for "<div>" alone this gives "<DIV> opened
    // before 5 is never closed".
    return "<" + open.back().name + "> opened before " + std::to_string(open.back().at) +
           " is never closed";
  }
  return {};
}

}  // namespace

std::string TagBalanceProblem(std::string_view html) {
  return BalanceProblem(html, false);
}

std::string Html5TagBalanceProblem(std::string_view html) {
  return BalanceProblem(html, true);
}

}  // namespace tessaly::test
