#include "export/exporter.h"

#include <algorithm>
#include <limits>

#include "core/file_io.h"
#include "core/huge_pages.h"

namespace tessaly {
namespace {

long long CharacterCount(std::string_view text, Encoding encoding) {
  if (encoding == Encoding::Cp1252) return static_cast<long long>(text.size());
  long long count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharLength(text, pos, encoding)) ++count;
  return count;
}

// The byte offset of a column (counted from 1), which must lie within 1 .. characters + 1.
std::size_t ByteOffsetOfColumn(std::string_view text, long long column, Encoding encoding) {
  if (encoding == Encoding::Cp1252) return static_cast<std::size_t>(column - 1);
  std::size_t pos = 0;
  for (long long skipped = 1; skipped < column; ++skipped) pos += CharLength(text, pos, encoding);
  return pos;
}

}  // namespace

CannotCreateFileError::CannotCreateFileError(const std::string& fileName, std::string reason)
    : std::runtime_error("Cannot create file " + fileName), reason_(std::move(reason)) {}

Exporter::Exporter() {
  Clear();
}

void Exporter::SetExportAsText(bool value) {
  if (value == exportAsText_) return;
  exportAsText_ = value;
  Clear();
}

void Exporter::SetHighlighter(const tessaly::Highlighter* highlighter) {
  if (highlighter == highlighter_) return;
  highlighter_ = highlighter;
  Clear();
}

void Exporter::SetTitle(std::string_view title) {
  title_ = title.empty() ? std::string_view("Untitled") : title;
}

EscapedText Exporter::EscapeText(std::string_view text) const {
  EscapedText result;
  result.text.reserve(text.size());
  result.allBlanks = AppendEscaped(result.text, text);
  return result;
}

bool Exporter::AppendEscaped(std::string& out, std::string_view text) const {
  return table_.AppendEscaped(out, text);
}

ExportStatus Exporter::ExportLines(const LineList& lines) {
  return ExportLines(ViewsOf(lines).lines);
}

ExportStatus Exporter::ExportLines(std::span<const std::string_view> lines) {
  constexpr long long kLast = std::numeric_limits<int>::max();
  return ExportRange(lines, TextPoint{1, 1}, TextPoint{kLast, kLast});
}

ExportStatus Exporter::ExportRange(const LineList& lines, TextPoint start, TextPoint stop) {
  return ExportRange(ViewsOf(lines).lines, start, stop);
}

ExportStatus Exporter::ExportRange(std::span<const std::string_view> lines, TextPoint start,
                                   TextPoint stop) {
  const auto lineCount = static_cast<long long>(lines.size());
  if (highlighter_ == nullptr || lineCount == 0 || start.line < 1 || start.line > lineCount ||
      stop.line < start.line) {
    return ExportStatus::kAborted;
  }
  stop.line = std::min(stop.line, lineCount);
  const std::string_view startText = lines[start.line - 1];
  const std::string_view stopText = lines[stop.line - 1];
  stop.column = std::clamp(stop.column, 1LL, CharacterCount(stopText, encoding()) + 1);
  start.column = std::clamp(start.column, 1LL, CharacterCount(startText, encoding()) + 1);
  if (start.line == stop.line && start.column >= stop.column) return ExportStatus::kAborted;

  PrepareBuffer(lines, start.line, stop.line);
  looks_.clear();
  for (const Style& style : highlighter_->styles()) looks_.push_back(LookOf(style));
  state_ = highlighter_->lexer().InitialState();
  firstAttribute_ = true;
  linesExported_ = stop.line - start.line + 1;
  for (long long line = start.line; line <= stop.line; ++line) {
    if (lineNumbers_) WriteLineNumber(firstLineNumber_ + (line - start.line));
    std::string_view text = lines[line - 1];
    // Cut the end first: the start column counts from the start of the whole line.
    const std::size_t startOffset =
        line == start.line ? ByteOffsetOfColumn(text, start.column, encoding()) : 0;
    if (line == stop.line) text = text.substr(0, ByteOffsetOfColumn(text, stop.column, encoding()));
    text.remove_prefix(startOffset);
    ExportLine(text, line);
    WriteNewLine();
  }
  if (!firstAttribute_) CloseLastAttribute();
  InsertText(Header());
  AppendText(Footer());
  return ExportStatus::kExported;
}

void Exporter::ExportNoLines() {
  buffer_.clear();
  linesExported_ = 0;
  InsertText(Header());
  AppendText(Footer());
}

void Exporter::PrepareBuffer(std::span<const std::string_view> lines, long long firstLine,
                             long long lastLine) {
  buffer_.clear();
  // Room for the usual markup per line, but never far beyond what the text itself can need,
  // so that a file of many empty lines does not reserve gigabytes.
  std::size_t textBytes = 0;
  for (long long line = firstLine; line <= lastLine; ++line) {
    textBytes += lines[line - 1].size();
  }
  const auto perLine = static_cast<std::size_t>(128 * (lastLine - firstLine));
  // Every byte of the text is written, escaped or not, so that much is sure to be used.
  ReserveLarge(buffer_, std::max<std::size_t>(4096, std::min(perLine, 8 * textBytes + 4096)),
               textBytes);
}

// Writes the tokens of one line as the lexer reports them. Neighbouring tokens are escaped
// together, up to the next markup: one call per change of look rather than one per token.
// Escaping the joined text gives what escaping each part gives, as long as no character is
// cut, so a token that starts with a byte beyond ASCII (which could continue a character
// cut by a lexer) is escaped on its own.
class Exporter::LineSink final : public TokenSink {
 public:
  LineSink(Exporter& exporter, std::string_view text, long long lineNumber)
      : exporter_(exporter),
        text_(text),
        lineNumber_(lineNumber),
        allowed_(MaxTokensPerLine(text.size())) {}

  void Take(std::span<const Token> tokens) override {
    if (tokens.size() > allowed_) {
      Flush();
      throw std::runtime_error("the highlighter does not reach the end of line " +
                               std::to_string(lineNumber_));
    }
    allowed_ -= tokens.size();
    const auto& looks = exporter_.looks_;
    for (const Token& token : tokens) {
      const std::string_view text = text_.substr(token.start, token.length);
      // A token without a style keeps the look that is open rather than being lost.
      if (token.style >= 0 && static_cast<std::size_t>(token.style) < looks.size()) {
        const bool isSpace = AllBlanks(text);
        const Look& look = looks[static_cast<std::size_t>(token.style)];
        if (exporter_.LookChanges(isSpace, look)) {
          Flush();
          exporter_.ChangeLook(isSpace, look);
        }
      }
      if (text.empty()) continue;
      const bool joins = pendingSize_ != 0 && pendingStart_ + pendingSize_ == token.start &&
                         static_cast<unsigned char>(text.front()) < 0x80;
      if (!joins) {
        Flush();
        pendingStart_ = token.start;
      }
      pendingSize_ += text.size();
    }
  }

  void Flush() {
    if (pendingSize_ != 0) {
      exporter_.AppendEscaped(exporter_.buffer_, text_.substr(pendingStart_, pendingSize_));
    }
    pendingSize_ = 0;
  }

 private:
  Exporter& exporter_;
  std::string_view text_;
  long long lineNumber_;
  std::size_t allowed_;
  std::size_t pendingStart_ = 0;
  std::size_t pendingSize_ = 0;
};

void Exporter::ExportLine(std::string_view text, long long lineNumber) {
  LineSink sink(*this, text, lineNumber);
  state_ = highlighter_->lexer().ScanLine(text, state_, encoding(), sink);
  sink.Flush();
}

void Exporter::ChangeLook(bool isSpace, const Look& look) {
  if (firstAttribute_) {
    firstAttribute_ = false;
    lastBackground_ = look.background;
    lastForeground_ = look.foreground;
    lastStyle_ = look.style;
    lastGroup_ = look.group;
    OpenFirstAttribute(useBackground_ && look.background != color_, look.foreground != font_.color,
                       look.style);
    return;
  }
  const bool backgroundChanged = useBackground_ && look.background != lastBackground_;
  const bool foregroundChanged = !isSpace && look.foreground != lastForeground_;
  const FontStyles stylesRemoved = isSpace ? 0 : (lastStyle_ & ~look.style);
  const FontStyles stylesAdded = isSpace ? 0 : (look.style & ~lastStyle_);
  CloseAttribute(backgroundChanged, foregroundChanged, stylesRemoved);
  lastBackground_ = look.background;
  if (!isSpace) {
    lastForeground_ = look.foreground;
    lastStyle_ = look.style;
    lastGroup_ = look.group;
  }
  OpenAttribute(backgroundChanged, foregroundChanged, stylesAdded);
}

void Exporter::InsertText(std::string_view text) {
  if (text.empty()) return;
  const std::size_t needed = buffer_.size() + text.size();
  // Grow in whole pages with some room to spare, as the footer still follows.
  if (buffer_.capacity() < needed) buffer_.reserve((needed + 6144) / 4096 * 4096);
  buffer_.insert(0, text);
}

void Exporter::Clear() {
  buffer_.clear();
  lastBackground_ = kWindowColor;
  lastForeground_ = kWindowTextColor;
  lastStyle_ = 0;
  lastGroup_ = 0;
}

void Exporter::SaveOutputToFile(const std::string& fileName) const {
  try {
    WriteFileAtomically(fileName, buffer_);
  } catch (const FileError& error) {
    throw CannotCreateFileError(fileName, error.reason());
  }
}

}  // namespace tessaly
