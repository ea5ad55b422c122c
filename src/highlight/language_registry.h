// The languages of the Code Exporter, in the order of its language list, shared by the
// command line and the desktop program.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "highlight/highlighter.h"

namespace tessaly {

struct LanguageInfo {
  std::string_view item;             // the Code Exporter's item text, "C / C++"
  std::string_view id;               // the command-line name, "cpp"
  std::string_view extensions;       // file name extensions, blank-separated, "c h cpp"
  std::string_view schemeExtension;  // colour scheme files, "csCPP"
  // Builds an instance with the Code Exporter's settings for this item; the working and the
  // reference instances are built alike, so a fresh one also holds the defaults.
  std::unique_ptr<TCustomHighlighter> (*create)();
};

// The languages whose highlighter exists, in the Code Exporter's order.
const std::vector<LanguageInfo>& Languages();

// Finds a language by id, item text (case ignored) or file extension, with or without the
// leading dot; null when none fits.
const LanguageInfo* FindLanguage(std::string_view nameOrExtension);

// Guesses the language from a file name's extension; null when none fits.
const LanguageInfo* LanguageForFile(std::string_view fileName);

}  // namespace tessaly
