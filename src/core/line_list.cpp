/*
 * Splits text into lines and joins them back, either as copies (LineList) or as views into the
 * source text (LineViews); SplitLines builds the views first and copies them. The writeLfOnly flag
 * set while splitting decides which break JoinLines writes.
 */
#include "core/line_list.h"

#include <cstring>

#include "core/huge_pages.h"

namespace tessaly {
namespace {

std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  // Counts one more than the LFs: "a\nb" and "a\n" both count 2, an upper bound on the lines
  // SplitLineViews makes, used only to size its reservation.
  for (const char* at = text.data(); at != nullptr; ++count) {
    const std::size_t left = static_cast<std::size_t>(text.data() + text.size() - at);
    const void* found = std::memchr(at, '\n', left);
    at = found == nullptr ? nullptr : static_cast<const char*>(found) + 1;
  }
  return count;
}

}  // namespace

LineViews SplitLineViews(std::string_view text) {
  LineViews views;
  // Any CR anywhere, even a lone one inside a line, makes the list written back with CR LF.
  views.writeLfOnly = text.find('\r') == std::string_view::npos;
  // Sized once: growing by doubling would copy the views and touch twice the memory.
  const std::size_t count = CountLines(text);
  ReserveLarge(views.lines, count, count);
  std::size_t start = 0;
  while (start < text.size()) {
    const char* found =
        static_cast<const char*>(std::memchr(text.data() + start, '\n', text.size() - start));
    std::size_t end = found ? static_cast<std::size_t>(found - text.data()) : text.size();
    std::size_t next = found ? end + 1 : end;
    // end > start keeps the CR check inside this line, and before the text when start is 0.
    if (found && end > start && text[end - 1] == '\r') --end;
    views.lines.push_back(text.substr(start, end - start));
    start = next;
  }
  return views;
}

LineViews ViewsOf(const LineList& list) {
  LineViews views;
  views.writeLfOnly = list.writeLfOnly;
  views.lines.assign(list.lines.begin(), list.lines.end());
  return views;
}

LineList SplitLines(std::string_view text) {
  const LineViews views = SplitLineViews(text);
  LineList list;
  list.writeLfOnly = views.writeLfOnly;
  list.lines.assign(views.lines.begin(), views.lines.end());
  return list;
}

std::string JoinLines(const LineList& list) {
  const std::string_view brk = list.writeLfOnly ? "\n" : "\r\n";
  std::size_t total = 0;
  for (const auto& line : list.lines) total += line.size() + brk.size();
  std::string out;
  out.reserve(total);
  for (const auto& line : list.lines) {
    out += line;
    out += brk;
  }
  return out;
}

std::string WithLineBreaks(std::string_view text, LineBreak lineBreak) {
  std::string out;
  // About one added CR per 16 bytes is only a first guess; append grows past it.
  out.reserve(text.size() + (lineBreak == LineBreak::CrLf ? text.size() / 16 : 0));
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    if (lf == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    // "a\r\nb" written as Lf gives "a\nb"; a last piece without a break is copied as it stands.
    const bool afterCr = lf > 0 && text[lf - 1] == '\r';
    out.append(text.data() + pos, (afterCr ? lf - 1 : lf) - pos);
    out += lineBreak == LineBreak::Lf ? "\n" : "\r\n";
    pos = lf + 1;
  }
  return out;
}

std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An empty vector gives an empty string, unlike the LineList form, which ends every line with
    // a break.
    if (i) out += separator;
    out += lines[i];
  }
  return out;
}

}  // namespace tessaly
