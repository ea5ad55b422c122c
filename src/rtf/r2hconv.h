// The RTF-to-HTML converter: one entry point that turns an RTF document into a complete HTML
// page while it reads.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.h"
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

// Converts the RTF read from `rtf` into an HTML page written to `html`, titled `title`. The
// page is closed even when the document is not; a failure to read the input or to write the
// output throws FileError naming `inputName` or `outputName`.
void ConvertRtfToHtml(std::istream& rtf, std::ostream& html, std::string_view title,
                      const RtfOptions& options, const std::string& inputName = "input",
                      const std::string& outputName = "output");

// Converts the file `rtfFile` into the file `htmlFile` (created or overwritten), titled with
// the RTF file's name as given. Option words as for ParseOptionWords. When the RTF file cannot
// be opened, no HTML file is created; errors throw FileError.
void ConvertRtfToHtml(const std::string& rtfFile, const std::string& htmlFile,
                      const std::vector<std::string>& optionWords,
                      Encoding encoding = Encoding::Utf8);

}  // namespace tessaly::rtf
