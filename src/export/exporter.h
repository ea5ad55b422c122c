// The export loop shared by the HTML and RTF exporters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "core/line_list.h"
#include "export/replacement_table.h"
#include "highlight/colors.h"
#include "highlight/highlighter.h"
#include "highlight/lexer.h"

namespace tessaly {

// The document font of an export: family name, size in points, colour and style.
struct ExportFont {
  std::string name = "Courier New";
  int size = 10;
  Color color = kBlack;
  FontStyles style = 0;

  bool operator==(const ExportFont&) const = default;
};

// A place in a line list: a column and a line, both counted from 1. Columns count
// characters, so in UTF-8 mode a range never cuts a character in two.
struct TextPoint {
  long long column = 1;
  long long line = 1;
};

// What an export did. An abort writes nothing and leaves the buffer as it was; callers that
// have nothing to add may ignore it.
enum class ExportStatus { kExported, kAborted };

// The output file of SaveOutputToFile could not be written. what() is "Cannot create file
// NAME"; reason() says why.
class CannotCreateFileError : public std::runtime_error {
 public:
  CannotCreateFileError(const std::string& fileName, std::string reason);
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Turns a line list into one document by scanning it line by line with a highlighter's
// lexer, writing each token escaped through the replacement table between the markup of
// its style's look.
// Derived exporters supply the markup, the line break and the document frame.
class Exporter {
 public:
  Exporter(const Exporter&) = delete;
  Exporter& operator=(const Exporter&) = delete;
  virtual ~Exporter() = default;

  // The document's background colour; kNoColor backgrounds of tokens mean this colour.
  Color BackgroundColor() const { return color_; }
  void SetBackgroundColor(Color value) { color_ = value; }
  const std::string& DefaultFilter() const { return defaultFilter_; }
  void SetDefaultFilter(std::string filter) { defaultFilter_ = std::move(filter); }
  // True selects the text form of the document; changing it empties the buffer.
  bool ExportAsText() const { return exportAsText_; }
  void SetExportAsText(bool value);
  // The document font; kNoColor foregrounds of tokens mean its colour.
  const ExportFont& Font() const { return font_; }
  void SetFont(const ExportFont& font) { font_ = font; }
  void RestoreDefaultFont() { font_ = ExportFont{}; }
  void SetFontName(std::string name) { font_.name = std::move(name); }
  void SetFontSize(int points) { font_.size = points; }
  // Not owned; its lexer scans and its styles give the looks. Giving a different
  // highlighter empties the buffer.
  const tessaly::Highlighter* Highlighter() const { return highlighter_; }
  void SetHighlighter(const tessaly::Highlighter* highlighter);
  const std::string& Title() const { return title_; }
  // An empty title means "Untitled".
  void SetTitle(std::string_view title);
  // Whether token backgrounds are written at all.
  bool UseBackground() const { return useBackground_; }
  void SetUseBackground(bool value) { useBackground_ = value; }
  // Numbered lines, the first exported line taking `first`; formats that can number lines
  // write the numbers.
  bool LineNumbers() const { return lineNumbers_; }
  long long FirstLineNumber() const { return firstLineNumber_; }
  void SetLineNumbers(bool value, long long first = 1) {
    lineNumbers_ = value;
    firstLineNumber_ = first;
  }

  void SetReplacement(unsigned char byte, std::string_view text) {
    table_.SetReplacement(byte, text);
  }
  void UseOptimalConversion() { table_.UseOptimalConversion(); }
  void UseFullConversion() { table_.UseFullConversion(); }
  const ReplacementTable& Table() const { return table_; }
  // The encoding of the lines to export; it decides what one character is.
  Encoding encoding() const { return table_.encoding(); }
  void SetEncoding(Encoding encoding) { table_.SetEncoding(encoding); }

  // The text escaped for the output format, and whether it held nothing but blanks.
  EscapedText EscapeText(std::string_view text) const;

  // Exports the whole list; see ExportRange.
  ExportStatus ExportLines(const LineList& lines);
  ExportStatus ExportLines(std::span<const std::string_view> lines);
  // Exports the lines from `start` up to, not including, `stop` into the buffer, replacing
  // what it held, as a complete document with header and footer. Aborts without a
  // highlighter, on an empty list, a start line outside the list, a stop line before the
  // start line, or an empty range on one line.
  ExportStatus ExportRange(const LineList& lines, TextPoint start, TextPoint stop);
  ExportStatus ExportRange(std::span<const std::string_view> lines, TextPoint start,
                           TextPoint stop);

  // Makes the buffer a document of no lines, its header and footer alone: a whole empty
  // document where ExportRange aborts on an empty input.
  void ExportNoLines();

  // Empties the buffer and forgets the open look.
  virtual void Clear();
  std::string_view Output() const { return buffer_; }
  std::size_t BufferSize() const { return buffer_.size(); }
  // Writes the whole buffer to a file, replacing it as a whole or not at all. Throws
  // CannotCreateFileError.
  void SaveOutputToFile(const std::string& fileName) const;

 protected:
  Exporter();

  // The markup of a change of look. When a closing operation runs, the last look is still
  // the old one; when an opening operation runs it is already the new one (for a blank token
  // only its background is new).
  virtual void CloseAttribute(bool backgroundChanged, bool foregroundChanged,
                              FontStyles stylesRemoved) = 0;
  virtual void OpenAttribute(bool backgroundChanged, bool foregroundChanged,
                             FontStyles stylesAdded) = 0;
  virtual void CloseLastAttribute() = 0;
  virtual void OpenFirstAttribute(bool backgroundChanged, bool foregroundChanged,
                                  FontStyles styles) = 0;
  virtual void WriteNewLine() = 0;
  // Writes the number of the line about to be exported, when lines are numbered.
  virtual void WriteLineNumber(long long /*number*/) {}
  // The group of a style: a change of group is a change of look even between styles that
  // look the same, for formats that name what a token is rather than how it looks.
  virtual int GroupOf(const Style& /*style*/) const { return 0; }
  // The document frame, asked for once the body is complete.
  virtual std::string Header() = 0;
  virtual std::string Footer() = 0;
  // Appends the text escaped for the format and tells whether it was blanks only. The base
  // applies the replacement table.
  virtual bool AppendEscaped(std::string& out, std::string_view text) const;

  void AppendText(std::string_view text) { buffer_ += text; }
  void AppendLineBreak() { buffer_ += "\r\n"; }
  // Drops what was written after the buffer had that size.
  void CutBufferTo(std::size_t size) { buffer_.resize(std::min(size, buffer_.size())); }
  // Puts the text before everything in the buffer.
  void InsertText(std::string_view text);

  Color LastBackground() const { return lastBackground_; }
  Color LastForeground() const { return lastForeground_; }
  FontStyles LastStyle() const { return lastStyle_; }
  int LastGroup() const { return lastGroup_; }
  // The lines of the last export, once it has run.
  long long LinesExported() const { return linesExported_; }
  ReplacementTable& MutableTable() { return table_; }

 private:
  struct Look {
    Color background;
    Color foreground;
    FontStyles style;
    int group;
  };
  class LineSink;

  Look LookOf(const Style& style) const {
    return {style.background == kNoColor ? color_ : style.background,
            style.foreground == kNoColor ? font_.color : style.foreground, style.fontStyle,
            GroupOf(style)};
  }
  // Whether the look changes before a token (then ChangeLook writes the markup). Most tokens
  // keep the look, and cost no more than this test. A run of blanks shows no glyphs, so it
  // never changes the foreground or the style.
  bool LookChanges(bool isSpace, const Look& look) const {
    return firstAttribute_ || (useBackground_ && look.background != lastBackground_) ||
           (!isSpace && (look.foreground != lastForeground_ || look.style != lastStyle_ ||
                         look.group != lastGroup_));
  }
  // Writes the markup from the open look to the token's, which differs; kept out of the
  // per-token path so that a token keeping the look costs no call.
  [[gnu::noinline]] void ChangeLook(bool isSpace, const Look& look);
  void PrepareBuffer(std::span<const std::string_view> lines, long long firstLine,
                     long long lastLine);
  void ExportLine(std::string_view text, long long lineNumber);

  std::string buffer_;
  std::vector<Look> looks_;  // the look of each style of the export's highlighter
  LexState state_ = 0;       // the state the last line exported ended in
  bool firstAttribute_ = true;
  Color color_ = kWindowColor;
  std::string defaultFilter_;
  bool exportAsText_ = false;
  ExportFont font_;
  const tessaly::Highlighter* highlighter_ = nullptr;
  Color lastBackground_ = kWindowColor;
  Color lastForeground_ = kWindowTextColor;
  FontStyles lastStyle_ = 0;
  int lastGroup_ = 0;
  bool lineNumbers_ = false;
  long long firstLineNumber_ = 1;
  long long linesExported_ = 0;
  ReplacementTable table_;
  std::string title_ = "Untitled";
  bool useBackground_ = false;
};

}  // namespace tessaly
