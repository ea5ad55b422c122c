// Text to HTML: reserved characters become entities and every line ends in a line break tag.
#pragma once

#include "core/encoding.h"
#include "core/line_list.h"

namespace tessaly {

// "Standard HTML" keeps blanks; "Spaces to &nbsp;" makes every blank a non-breaking space.
enum class BlankMode { Standard, NonBreaking };

struct TextToHtmlOptions {
  BlankMode blanks = BlankMode::Standard;
  bool addHeader = false;  // wrap the result in the header and footer templates
  Encoding encoding = Encoding::Utf8;
};

// Escapes each line through a new HTML exporter's table and appends "<br />" to it; with
// addHeader the result is wrapped in the header and footer. The break style of the input is
// kept.
LineList ConvertTextToHtml(const LineList& text, const TextToHtmlOptions& options,
                           const LineList& header, const LineList& footer);

}  // namespace tessaly
