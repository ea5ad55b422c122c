/*
 * Shows RTF read-only by converting it to HTML with the RTF engine and displaying that HTML, while
 * keeping the original RTF so Rtf() returns it unchanged.
 */
#include "ui/rich_edit.h"

#include <sstream>

#include "core/file_io.h"
#include "rtf/r2hconv.h"

namespace tessaly {

TRichEdit::TRichEdit(const QString& objectName, QWidget* parent) : QTextBrowser(parent) {
  setObjectName(objectName);
  setReadOnly(true);
  setOpenLinks(false);
}

void TRichEdit::LoadRtfFile(const std::string& fileName) { ShowRtf(ReadFileBytes(fileName)); }

void TRichEdit::ShowRtf(const std::string& rtf) {
  std::istringstream in(rtf);
  std::ostringstream html;
  rtf::ConvertRtfToHtml(in, html, "", rtf::RtfOptions{});
  rtf_ = rtf;
  setHtml(QString::fromStdString(html.str()));
}

}  // namespace tessaly
