/*
 * Picks the code page that decodes a format's 8-bit text.
 */
#include "rtf/conversion_state.h"

namespace tessaly::rtf {

CodePage& ConversionState::PageFor(const Format& format) {
  if (format.codeFont < 0) return documentPage;
  const int number = CodePageOfCharset(tables.FontCharset(format.codeFont));
  if (number == 0 || number == documentPage.number()) return documentPage;
  // Pages other than the document's are created on first use and kept by number; one whose Select
  // fails stays Windows-1252.
  std::unique_ptr<CodePage>& page = fontPages[number];
  if (!page) {
    page = std::make_unique<CodePage>();
    page->Select(number);
  }
  return *page;
}

}  // namespace tessaly::rtf
