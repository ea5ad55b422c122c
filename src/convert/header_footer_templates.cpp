/*
 * Builds the default HTML header and footer lines and joins a header, body and footer into one
 * list. It also holds a run's two templates with a snapshot taken by BeginEditing, which
 * FinishEditing restores unless AcceptEdits was called in between.
 */
#include "convert/header_footer_templates.h"

#include <utility>

#include "export/html_table.h"

namespace tessaly {

LineList DefaultHeaderLines(Encoding encoding) {
  return DefaultHeaderLines(encoding, "Untitled Document");
}

LineList DefaultHeaderLines(Encoding encoding, std::string_view title) {
  const char* meta = encoding == Encoding::Utf8
                         ? "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                         : "<meta http-equiv=\"Content-Type\" content=\"text/html\">";
  // A title may come from a file name: escaped, it cannot end the element or open a tag.
  std::string titleLine = "<title>";
  NewHtmlExporterTable(encoding).AppendEscaped(titleLine, title);
  titleLine += "</title>";
  return LineList{{"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", "<html>",
                   "<head>", std::move(titleLine), meta, "</head>", "<body>"}};
}

LineList DefaultFooterLines() {
  return LineList{{"</body>", "</html>"}};
}

LineList WrapInTemplates(const LineList& header, const LineList& body, const LineList& footer) {
  LineList wrapped;
  // Only the body's break style is taken; the header's and footer's are ignored.
  wrapped.writeLfOnly = body.writeLfOnly;
  auto& lines = wrapped.lines;
  // The extra 2 are the two empty separator lines.
  lines.reserve(header.lines.size() + body.lines.size() + footer.lines.size() + 2);
  lines.insert(lines.end(), header.lines.begin(), header.lines.end());
  lines.emplace_back();
  lines.insert(lines.end(), body.lines.begin(), body.lines.end());
  lines.emplace_back();
  lines.insert(lines.end(), footer.lines.begin(), footer.lines.end());
  return wrapped;
}

HeaderFooterTemplates::HeaderFooterTemplates(Encoding encoding)
    : encoding_(encoding), header_(DefaultHeaderLines(encoding)), footer_(DefaultFooterLines()) {}

void HeaderFooterTemplates::RestoreDefaultHeader() {
  header_ = DefaultHeaderLines(encoding_);
}

void HeaderFooterTemplates::RestoreDefaultFooter() {
  footer_ = DefaultFooterLines();
}

void HeaderFooterTemplates::BeginEditing() {
  snapshot_ = Snapshot{header_, footer_};
  // Resetting here keeps an accept from an earlier session from carrying over.
  keepEdits_ = false;
}

void HeaderFooterTemplates::FinishEditing() {
  // Without a prior BeginEditing, or on a second call, nothing changes.
  if (!snapshot_) return;
  if (!keepEdits_) {
    header_ = std::move(snapshot_->header);
    footer_ = std::move(snapshot_->footer);
  }
  snapshot_.reset();
}

}  // namespace tessaly
