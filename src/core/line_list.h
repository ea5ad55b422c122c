// The line list: the content of every text pane and the input and output of every converter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

struct LineList {
  std::vector<std::string> lines;
  // True only for a list read from text in which no CR occurred; such a list is written back
  // with LF alone, every other list with CR LF.
  bool writeLfOnly = false;

  bool operator==(const LineList&) const = default;
};

// Lines that refer into one text instead of holding copies of it, for converters that have
// the whole text at hand anyway. Valid as long as that text is.
struct LineViews {
  std::vector<std::string_view> lines;
  bool writeLfOnly = false;
};

// Splits as SplitLines does, without copying the lines.
LineViews SplitLineViews(std::string_view text);

// Views of the lines of a list.
LineViews ViewsOf(const LineList& list);

// Splits text at LF or CR LF and drops the breaks; a lone CR stays in its line. A final
// break does not start another line, so "a\n" and "a" both give one line.
LineList SplitLines(std::string_view text);

// Joins the lines with a break after every line, the last one included.
std::string JoinLines(const LineList& list);

// How written text breaks its lines.
enum class LineBreak { Lf, CrLf };

// The text with every line break (LF, or CR LF) written as `lineBreak`; a CR that no LF
// follows is text and stays.
std::string WithLineBreaks(std::string_view text, LineBreak lineBreak);

// Joins the lines with the given separator between them (no break after the last line).
std::string JoinLines(const std::vector<std::string>& lines, std::string_view separator);

}  // namespace tessaly
