#include "export/rtf_exporter.h"

#include <algorithm>

namespace tessaly {
namespace {

struct StyleWords {
  FontStyles style;
  std::string_view on;
  std::string_view off;
};

constexpr StyleWords kStyleWords[] = {
    {kBold, "\\b", "\\b0"},
    {kItalic, "\\i", "\\i0"},
    {kUnderline, "\\ul", "\\ul0"},
    {kStrikeOut, "\\strike", "\\strike0"},
};

// RTF's \u takes a signed 16-bit number; characters beyond the first plane go as a UTF-16
// surrogate pair. The '?' is what a reader without Unicode support shows instead.
void AppendUnicodeEscape(std::string& out, char32_t codePoint) {
  auto appendUnit = [&out](std::uint32_t unit) {
    out += "\\u";
    out +=
        std::to_string(unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit));
    out += '?';
  };
  if (codePoint < 0x10000) {
    appendUnit(codePoint);
    return;
  }
  const std::uint32_t offset = codePoint - 0x10000;
  appendUnit(0xD800 + (offset >> 10));
  appendUnit(0xDC00 + (offset & 0x3FF));
}

// A byte that starts no valid UTF-8 sequence is taken as Windows-1252, as file reading does.
char32_t CodePointAt(std::string_view text, std::size_t pos, std::size_t length) {
  if (length == 1) return Cp1252ToUnicode(static_cast<unsigned char>(text[pos]));
  return DecodeUtf8(text, pos, length);
}

}  // namespace

RtfExporter::RtfExporter() {
  SetDefaultFilter("Rich Text Format (*.rtf)|*.rtf");
  SetReplacement('\\', "\\\\");
  SetReplacement('{', "\\{");
  SetReplacement('}', "\\}");
}

void RtfExporter::Clear() {
  Exporter::Clear();
  colors_.clear();
}

int RtfExporter::ColorNumber(Color color) {
  const auto found = std::find(colors_.begin(), colors_.end(), color);
  if (found != colors_.end()) return static_cast<int>(found - colors_.begin());
  colors_.push_back(color);
  return static_cast<int>(colors_.size()) - 1;
}

void RtfExporter::AppendControlWord(std::string_view word) {
  AppendText(word);
  controlWordOpen_ = true;
}

void RtfExporter::CloseAttribute(bool, bool, FontStyles stylesRemoved) {
  for (const StyleWords& words : kStyleWords) {
    if (stylesRemoved & words.style) AppendControlWord(words.off);
  }
}

void RtfExporter::OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                                FontStyles stylesAdded) {
  if (backgroundChanged) {
    AppendControlWord("\\highlight" + std::to_string(ColorNumber(LastBackground())));
  }
  if (foregroundChanged) {
    AppendControlWord("\\cf" + std::to_string(ColorNumber(LastForeground())));
  }
  for (const StyleWords& words : kStyleWords) {
    if (stylesAdded & words.style) AppendControlWord(words.on);
  }
  // One blank ends the whole run of control words, the closing ones included.
  if (controlWordOpen_) {
    AppendText(" ");
    controlWordOpen_ = false;
  }
}

void RtfExporter::OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                                     FontStyles styles) {
  OpenAttribute(backgroundChanged, foregroundChanged, styles);
}

bool RtfExporter::AppendEscaped(std::string& out, std::string_view text) const {
  if (encoding() == Encoding::Cp1252) return Table().AppendEscaped(out, text);
  bool allBlanks = true;
  std::size_t runStart = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    Table().AppendEscaped(out, text.substr(runStart, pos - runStart));
    allBlanks = false;
    const std::size_t length = Utf8SequenceLength(text, pos);
    AppendUnicodeEscape(out, CodePointAt(text, pos, length));
    pos += length;
    runStart = pos;
  }
  const bool restBlank = Table().AppendEscaped(out, text.substr(runStart));
  return allBlanks && restBlank;
}

// Each number is a group of its own: its look ends with the group, and the code's look, which
// may run on from the line before, is untouched. Numbers are right-aligned on the widest.
void RtfExporter::WriteLineNumber(long long number) {
  const std::size_t width =
      std::to_string(FirstLineNumber() + std::max(LinesExported(), 1LL) - 1).size();
  std::string text = std::to_string(number);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  AppendText("{\\plain\\f0\\fs" + std::to_string(Font().size * 2) + "\\cf" +
             std::to_string(ColorNumber(lineNumberColor_)) + " " + text + " }");
}

// The text colour and the paragraphs' shading in the theme's colours; the colours join the
// table before it is written.
std::string RtfExporter::PageColorWords() {
  if (!pageColors_) return "";
  return "\\cf" + std::to_string(ColorNumber(Font().color)) + "\\cbpat" +
         std::to_string(ColorNumber(BackgroundColor())) + " ";
}

std::string RtfExporter::ColorTable() const {
  std::string table = "{\\colortbl";
  for (const Color color : colors_) {
    const auto rgb = static_cast<std::uint32_t>(ResolveSystemColor(color));
    table += "\\red" + std::to_string(rgb & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) +
             "\\blue" + std::to_string((rgb >> 16) & 0xFF) + ";";
  }
  table += "}\r\n";
  return table;
}

std::string RtfExporter::Header() {
  const std::string pageColors = PageColorWords();
  std::string header = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern ";
  // The font name comes from the user; escaped, a brace or backslash in it cannot break the
  // document's groups.
  header += EscapeText(Font().name).text;
  header += ";}}\r\n";
  header += ColorTable();
  header += "{\\info{\\comment Generated by Marbrook Tessaly HTML Code exporter}\r\n";
  header += "{\\title " + EscapeText(Title()).text + "}}\r\n";
  if (UseBackground()) header += "\r\n";
  header += "\\deflang1033\\pard\\plain\\f0\\fs" + std::to_string(Font().size * 2) + " ";
  return header + pageColors;
}

}  // namespace tessaly
