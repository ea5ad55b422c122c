/*
 * Verifies that the HTML exporter loses no text. The lines are exported as a fragment, VisibleText
 * strips the markup and decodes the entities, and the result is compared with the lines joined by
 * CRLF. The page frame around the body is learned by exporting a single "x". The entity table is
 * read from the exporter's own replacement table, so both follow whatever the exporter emits.
 */
#include "corpus/html_round_trip.h"

#include <algorithm>
#include <map>

#include "core/encoding.h"
#include "export/html_exporter.h"

namespace tessaly::test {
namespace {

std::string ExportFragment(const Highlighter& highlighter, const LineList& lines) {
  HtmlExporter exporter;
  exporter.SetHighlighter(&highlighter);
  exporter.SetExportAsText(true);
  exporter.SetCreateHTMLFragment(true);
  exporter.UseOptimalConversion();
  exporter.ExportLines(lines);
  return std::string(exporter.Output());
}

// Entity text -> the character it stands for, from the exporter's own replacement table.
std::map<std::string, std::string, std::less<>> EntityTable() {
  HtmlExporter exporter;
  exporter.UseOptimalConversion();
  std::map<std::string, std::string, std::less<>> entities;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string& entry = exporter.Table().Replacement(static_cast<unsigned char>(byte));
    // Only entries that start with "&" and are longer than one character count as entities; plain
    // bytes are skipped.
    if (entry.size() < 2 || entry.front() != '&') continue;
    std::string character;
    // The entity stands for its byte's Windows-1252 character, written as UTF-8.
    AppendUtf8(character, Cp1252ToUnicode(static_cast<unsigned char>(byte)));
    entities.emplace(entry, character);
  }
  return entities;
}

// What a browser shows of the markup: the text between the tags, entities decoded. The
// exporter escapes every "<" and "&" of the text, so each one left here opens markup.
std::string VisibleText(std::string_view html) {
  static const auto entities = EntityTable();
  std::string text;
  text.reserve(html.size());
  for (std::size_t pos = 0; pos < html.size();) {
    if (html[pos] == '<') {
      const std::size_t end = html.find('>', pos);
      // A "<" with no closing ">" drops the rest of the text.
      pos = end == std::string_view::npos ? html.size() : end + 1;
      continue;
    }
    if (html[pos] == '&') {
      const std::size_t end = html.find(';', pos);
      if (end != std::string_view::npos) {
        const auto found = entities.find(html.substr(pos, end + 1 - pos));
        if (found != entities.end()) {
          text += found->second;
          pos = end + 1;
          continue;
        }
      }
    }
    // An "&" that starts no known entity is kept as a plain character.
    text += html[pos++];
  }
  return text;
}

std::size_t LineOfOffset(std::string_view text, std::size_t offset) {
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

}  // namespace

std::string CheckHtmlRoundTrip(const Highlighter& highlighter, const LineList& lines) {
  if (lines.lines.empty()) return "";
  // The frame around the body, learned from a one-line export.
  const std::string probe = VisibleText(ExportFragment(highlighter, LineList{{"x"}, false}));
  // The frame is whatever precedes and follows "x\r\n" in the probe; mark + 3 skips past those
  // three characters.
  const std::size_t mark = probe.find("x\r\n");
  if (mark == std::string::npos) return "the export of \"x\" does not show \"x\"";

  std::string body;
  for (const std::string& line : lines.lines) body += line + "\r\n";
  const std::string expected = probe.substr(0, mark) + body + probe.substr(mark + 3);
  const std::string shown = VisibleText(ExportFragment(highlighter, lines));
  if (shown == expected) return "";
  const auto differ = std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end());
  const auto offset = static_cast<std::size_t>(differ.second - expected.begin());
  return "the export shows other text from line " +
         std::to_string(LineOfOffset(expected, offset) - LineOfOffset(probe, mark) + 1);
}

}  // namespace tessaly::test
