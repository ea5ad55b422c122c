// Feeds arbitrary source text to every highlighter through both exporters. The first byte
// chooses: bits 0-3 the language, bit 4 RTF rather than HTML, bit 5 Windows-1252 rather than
// UTF-8, bit 6 full conversion, bit 7 the header and footer, or with RTF nothing more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/encoding.h"
#include "core/line_list.h"
#include "export/code_export.h"
#include "highlight/language_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto languages = tessaly::Languages();
  const tessaly::LanguageInfo& language = languages[(data[0] & 15) % languages.size()];
  const bool rtf = (data[0] & 16) != 0;
  const tessaly::Encoding encoding =
      (data[0] & 32) != 0 ? tessaly::Encoding::Cp1252 : tessaly::Encoding::Utf8;
  const tessaly::HtmlOutputOptions options{(data[0] & 128) != 0, (data[0] & 64) != 0, false};

  const auto highlighter = tessaly::NewHighlighter(language);
  tessaly::CodeExporter exporter;
  exporter.SetEncoding(encoding);
  exporter.SetHighlighter(highlighter.get());
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const tessaly::LineList lines = tessaly::SplitLines(tessaly::DecodeFileText(text, encoding));
  const std::string out =
      exporter.ExportCode(lines, rtf ? tessaly::CodeFormat::kRtf : tessaly::CodeFormat::kHtml,
                          options, {{"<header>"}, {"<footer>"}});
  // Input read as UTF-8 must come out as UTF-8: no token may split a character.
  if (!rtf && encoding == tessaly::Encoding::Utf8 && !tessaly::IsValidUtf8(out)) std::abort();
  return 0;
}
