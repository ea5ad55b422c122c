// The RTF-to-HTML engine's one entry point: an RTF document read from a byte source becomes a
// complete HTML page in a sink, written while the document is read.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "rtf/rtf_options.h"

namespace tessaly::rtf {

// Converts the RTF read from `rtf` into an HTML page written to `html`, titled `title`. The
// page is closed even when the document is not; a failure to read the input or to write the
// output throws FileError naming `inputName` or `outputName`, and so does a page that would
// grow far beyond its document (it is stopped and closed).
void ConvertToHtml(std::istream& rtf, std::ostream& html, std::string_view title,
                   const RtfOptions& options, const std::string& inputName = "input",
                   const std::string& outputName = "output");

}  // namespace tessaly::rtf
