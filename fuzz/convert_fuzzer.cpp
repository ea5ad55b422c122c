// Feeds arbitrary text to the HTML-to-script and Text-to-HTML converters. The first byte
// chooses: bits 0-2 the script target (5 to 7: Text to HTML), bit 3 non-breaking blanks,
// bit 4 the header and footer, bit 5 Windows-1252 rather than UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "convert/header_footer_templates.h"
#include "convert/html_to_script.h"
#include "convert/text_to_html.h"
#include "core/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const tessaly::Encoding encoding =
      (data[0] & 32) != 0 ? tessaly::Encoding::Cp1252 : tessaly::Encoding::Utf8;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const tessaly::LineList input = tessaly::SplitLines(tessaly::DecodeFileText(bytes, encoding));
  const int choice = data[0] & 7;
  if (choice < 5) {
    const auto target = static_cast<tessaly::ScriptTarget>(choice);
    const tessaly::LineList program = tessaly::ConvertHtmlToScript(input, target);
    // One print statement per line, between the target's opening and closing lines.
    if (program.lines.size() < input.lines.size()) std::abort();
    return 0;
  }
  tessaly::TextToHtmlOptions options;
  options.blanks =
      (data[0] & 8) != 0 ? tessaly::BlankMode::NonBreaking : tessaly::BlankMode::Standard;
  options.addHeader = (data[0] & 16) != 0;
  options.encoding = encoding;
  const tessaly::HeaderFooterTemplates templates(encoding);
  const tessaly::LineList html =
      tessaly::ConvertTextToHtml(input, options, templates.header(), templates.footer());
  if (!options.addHeader && html.lines.size() != input.lines.size()) std::abort();
  if (encoding == tessaly::Encoding::Utf8 && !tessaly::IsValidUtf8(tessaly::JoinLines(html))) {
    std::abort();
  }
  return 0;
}
