/*
 * Holds the fixed table of built-in languages and answers lookups over it and over an optional
 * run-time provider. Each entry binds an item text, id, extension list and scheme name to two
 * functions instantiated for its lexer type, so a language's lexer is built the first time its
 * lexer() or defaultStyles() is called and reused after that. FindLanguage searches in a fixed
 * order: built-in ids and item texts, then built-in extensions, then the provider, and last the
 * built-in fallback extensions. The provider is one pointer in this file, set by
 * UseLanguageProvider and read by every lookup.
 */
#include "highlight/language_registry.h"

#include <strings.h>

#include <memory>

#include "highlight/basic_lexer.h"
#include "highlight/cpp_lexer.h"
#include "highlight/css_lexer.h"
#include "highlight/html_lexer.h"
#include "highlight/java_lexer.h"
#include "highlight/javascript_lexer.h"
#include "highlight/pascal_lexer.h"
#include "highlight/perl_lexer.h"
#include "highlight/php_lexer.h"
#include "highlight/python_lexer.h"
#include "highlight/sql_lexer.h"
#include "highlight/xml_lexer.h"

namespace tessaly {
namespace {

// One lexer per language, made on first use and shared by every thread and pane.
template <class Language>
const Lexer& SharedLexer(const LanguageInfo&) {
  // A function-local static is constructed once per lexer type, on the first call, and C++ runs
  // that construction only once even when threads reach it together.
  static const Language lexer;
  return lexer;
}

template <class Language>
StyleTable DefaultStyles(const LanguageInfo& language) {
  // Each call builds a new StyleTable from the shared lexer's Styles().
  return StyleTable(SharedLexer<Language>(language).Styles());
}

// constexpr so that kItems can be a constant array; the two function pointers are this lexer
// type's instantiations, and the fallback list is empty unless it is passed, which only JavaScript
// does.
template <class Language>
constexpr LanguageInfo Item(std::string_view item, std::string_view id, std::string_view extensions,
                            std::string_view schemeExtension,
                            std::string_view fallbackExtensions = {}) {
  return {.item = item,
          .id = id,
          .extensions = extensions,
          .schemeExtension = schemeExtension,
          .lexerOf = &SharedLexer<Language>,
          .defaultStylesOf = &DefaultStyles<Language>,
          .fallbackExtensions = fallbackExtensions};
}

// Every item of the Code Exporter in its order.
constexpr LanguageInfo kItems[] = {
    Item<HtmlLexer>("HTML", "html", "html htm xhtml shtml xht hta", "csHTML"),
    Item<PerlLexer>("Perl", "perl", "pl pm cgi t psgi", "csPERL"),
    Item<PhpPageLexer>("PHP", "php", "php php3 php4 php5 php7 phtml phps inc", "csPHP"),
    Item<JavaScriptLexer>("JavaScript", "javascript", "js mjs cjs jsm jsx ts tsx mts cts", "csJS",
                          "json"),
    Item<JavaLexer>("Java", "java", "java", "csJAV"),
    Item<AspPageLexer>("ASP", "asp", "asp asa", "csASP"),
    Item<CssLexer>("CSS", "css", "css", "csCSS"),
    Item<XmlLexer>("XML", "xml", "xml xsd xsl xslt svg rss wsdl dtd xaml xul rdf atom plist kml",
                   "csXML"),
    Item<SqlLexer>("SQL", "sql", "sql ddl pls pks pkb", "csSQL"),
    Item<CppLexer>("C / C++", "cpp", "c h cpp cc cxx hpp hh hxx c++ h++ inl ipp tpp ino", "csCPP"),
    Item<PythonLexer>("Python", "python", "py pyw pyi", "csPY"),
    Item<BasicLexer>("Basic", "basic", "bas vb vbs frm cls vba", "csBAS"),
    Item<PascalLexer>("Pascal", "pascal", "pas pp dpr dpk lpr lpk", "csPAS"),
};

// Compares word by word, case ignored: for the list "c h cpp" and "CPP", the words "c" and "h"
// fail on size and "cpp" matches.
bool HasExtension(std::string_view list, std::string_view extension) {
  while (!list.empty()) {
    const auto blank = list.find(' ');
    const std::string_view word = list.substr(0, blank);
    if (word.size() == extension.size() &&
        ::strncasecmp(word.data(), extension.data(), word.size()) == 0) {
      return true;
    }
    // The last word has no blank after it; remove_prefix(npos + 1) would remove nothing and loop
    // forever.
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return false;
}

// The size test comes first, so strncasecmp compares exactly both whole views, which need not end
// in NUL.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Null until UseLanguageProvider sets it; lookups then see only the built-in table.
const LanguageProvider* provider = nullptr;

}  // namespace

void UseLanguageProvider(const LanguageProvider* languages) {
  provider = languages;
}
const LanguageProvider* CurrentLanguageProvider() {
  return provider;
}

std::span<const LanguageInfo> Languages() {
  return kItems;
}

std::vector<const LanguageInfo*> AllLanguages() {
  std::vector<const LanguageInfo*> all;
  for (const LanguageInfo& info : Languages()) all.push_back(&info);
  if (provider) {
    for (const LanguageInfo* info : provider->All()) all.push_back(info);
  }
  return all;
}

std::unique_ptr<Highlighter> NewHighlighter(const LanguageInfo& language) {
  return std::make_unique<Highlighter>(language.lexer(), language.defaultStyles());
}

const LanguageInfo* FindLanguage(std::string_view name) {
  // Drops one leading dot, so ".cpp" and "cpp" look up the same; "..cpp" keeps a dot and matches
  // no built-in extension.
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  for (const LanguageInfo& info : Languages()) {
    if (EqualIgnoringCase(info.id, name) || EqualIgnoringCase(info.item, name)) return &info;
  }
  // Extensions are tried only after every id and item text, so a name that is one language's id
  // and another's extension goes to the id.
  for (const LanguageInfo& info : Languages()) {
    if (HasExtension(info.extensions, name)) return &info;
  }
  if (provider) {
    if (const LanguageInfo* info = provider->Find(name)) return info;
  }
  // Fallbacks come after the provider: ".json" goes to an installed definition that claims it, and
  // to JavaScript only when none does.
  for (const LanguageInfo& info : Languages()) {
    if (HasExtension(info.fallbackExtensions, name)) return &info;
  }
  return nullptr;
}

}  // namespace tessaly
