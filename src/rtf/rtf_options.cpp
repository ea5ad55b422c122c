/*
 * Builds the options of a conversion from a list of option words and an encoding; unknown words
 * are skipped and repeated words change nothing.
 */
#include "rtf/rtf_options.h"

namespace tessaly::rtf {

RtfOptions ParseOptionWords(const std::vector<std::string>& words, Encoding encoding) {
  RtfOptions options;
  options.encoding = encoding;
  for (const std::string& word : words) {
    if (word == "noFonts") options.noFonts = true;
    if (word == "optimize") options.optimize = true;
    if (word == "onlyDefiniteOpt") options.onlyDefiniteOpt = true;
  }
  return options;
}

}  // namespace tessaly::rtf
