// The languages of the Code Exporter, in the order of its language list, shared by the
// command line and the desktop program.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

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
  const Lexer& (*lexerOf)(const LanguageInfo&);
  // The look that the Code Exporter gives the item, and that "Default" restores.
  StyleTable (*defaultStylesOf)(const LanguageInfo&);
  // Languages from syntax definition files: the definition's section, file name patterns
  // and mime types, blank-separated; empty for our own.
  std::string_view section = {};
  std::string_view globs = {};
  std::string_view mimeTypes = {};
  // Extensions of ours that an installed syntax definition takes first, blank-separated:
  // JavaScript's ".json", whose keys a JSON definition tells from its strings.
  std::string_view fallbackExtensions = {};

  const Lexer& lexer() const { return lexerOf(*this); }
  StyleTable defaultStyles() const { return defaultStylesOf(*this); }
};

// Languages found at run time beyond our own, such as the installed syntax definitions.
// Ours win for their own ids, names and extensions.
class LanguageProvider {
 public:
  // Every language, in the order of lists.
  virtual std::span<const LanguageInfo* const> All() const = 0;
  // By id, name (case ignored) or extension; null when none fits.
  virtual const LanguageInfo* Find(std::string_view nameOrExtension) const = 0;
  // By a file's name; null when none fits.
  virtual const LanguageInfo* ForFile(std::string_view fileName) const = 0;
  // By the first line of a file (a "#!" interpreter, a start the language's files have);
  // null when none fits.
  virtual const LanguageInfo* ForFirstLine(std::string_view firstLine) const = 0;

 protected:
  ~LanguageProvider() = default;
};

// Makes FindLanguage and DetectLanguage also ask the provider, which must outlive their
// use; null stops that.
void UseLanguageProvider(const LanguageProvider* provider);
const LanguageProvider* CurrentLanguageProvider();

// Every language, in the Code Exporter's order.
std::span<const LanguageInfo> Languages();

// Ours, then the provider's in its order: the languages a user may choose from.
std::vector<const LanguageInfo*> AllLanguages();

// A highlighter of the language with its default look.
std::unique_ptr<Highlighter> NewHighlighter(const LanguageInfo& language);

// Finds a language by id, item text (case ignored) or file extension, with or without the
// leading dot, among ours, then the provider's, then by the extensions ours take last; null
// when none fits.
const LanguageInfo* FindLanguage(std::string_view nameOrExtension);

}  // namespace tessaly
