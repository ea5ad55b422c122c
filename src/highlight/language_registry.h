// The languages of the Code Exporter, in the order of its language list, shared by the
// command line and the desktop program.
#pragma once

#include <memory>
#include <string_view>
#include <span>

#include "highlight/highlighter.h"
#include "highlight/lexer.h"
#include "highlight/style_table.h"

namespace tessaly {

struct LanguageInfo {
  std::string_view item;             // the Code Exporter's item text, "C / C++"
  std::string_view id;               // the command-line name, "cpp"
  std::string_view extensions;       // file name extensions, blank-separated, "c h cpp"
  std::string_view schemeExtension;  // colour scheme files, "csCPP"
  // The language's lexer, built on first use and shared by every thread and pane.
  const Lexer& (*lexer)();
  // The look that the Code Exporter gives the item, and that "Default" restores.
  StyleTable (*defaultStyles)();
};

// Every language, in the Code Exporter's order.
std::span<const LanguageInfo> Languages();

// A highlighter of the language with its default look.
std::unique_ptr<Highlighter> NewHighlighter(const LanguageInfo& language);

// Finds a language by id, item text (case ignored) or file extension, with or without the
// leading dot; null when none fits.
const LanguageInfo* FindLanguage(std::string_view nameOrExtension);

// Guesses the language from a file name's extension; null when none fits.
const LanguageInfo* LanguageForFile(std::string_view fileName);

}  // namespace tessaly
