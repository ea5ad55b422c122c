#include "highlight/language_registry.h"

#include <strings.h>

#include <memory>

#include "highlight/cpp_lexer.h"
#include "highlight/css_lexer.h"
#include "highlight/html_lexer.h"
#include "highlight/java_lexer.h"
#include "highlight/javascript_lexer.h"
#include "highlight/legacy_lexer_bridge.h"
#include "highlight/pascal_lexer.h"
#include "highlight/perl_highlighter.h"
#include "highlight/php_highlighter.h"
#include "highlight/python_lexer.h"
#include "highlight/sql_highlighter.h"
#include "highlight/vb_highlighter.h"
#include "highlight/xml_lexer.h"

namespace tessaly {
namespace {

// The languages that still scan through the old per-token framework; each one's bridge is
// built once, from the highlighter as its item configures it.
template <std::unique_ptr<TCustomHighlighter> (*Factory)()>
const Lexer& BridgedLexer() {
  static const LegacyLexerBridge bridge(Factory);
  return bridge;
}

template <class Language>
const Lexer& SharedLexer() {
  static const Language lexer;
  return lexer;
}

template <const Lexer& (*LexerOf)()>
StyleTable StylesOf() {
  return StyleTable(LexerOf().Styles());
}

template <class Highlighter>
std::unique_ptr<TCustomHighlighter> Plain() {
  return std::make_unique<Highlighter>();
}

template <class Highlighter>
std::unique_ptr<TCustomHighlighter> WithFormSettings() {
  auto highlighter = std::make_unique<Highlighter>();
  ApplyFormSettings(*highlighter);
  return highlighter;
}

std::unique_ptr<TCustomHighlighter> Php() { return NewPHPHighlighter(kTeal); }
std::unique_ptr<TCustomHighlighter> Asp() { return NewAspHighlighter(); }

std::unique_ptr<TCustomHighlighter> Sql() {
  auto sql = std::make_unique<TSQLHighlighter>();
  sql->SetSQLDialect(sqlSybase);
  return sql;
}

template <std::unique_ptr<TCustomHighlighter> (*Factory)()>
constexpr LanguageInfo Bridged(std::string_view item, std::string_view id,
                               std::string_view extensions, std::string_view schemeExtension) {
  return {item, id, extensions, schemeExtension, &BridgedLexer<Factory>,
          &StylesOf<&BridgedLexer<Factory>>};
}

template <class Language>
constexpr LanguageInfo Native(std::string_view item, std::string_view id,
                              std::string_view extensions, std::string_view schemeExtension) {
  return {item, id, extensions, schemeExtension, &SharedLexer<Language>,
          &StylesOf<&SharedLexer<Language>>};
}

// Every item of the Code Exporter in its order.
constexpr LanguageInfo kItems[] = {
    Native<HtmlLexer>("HTML", "html", "html htm xhtml shtml", "csHTML"),
    Bridged<&Plain<TPerlHighlighter>>("Perl", "perl", "pl pm cgi t", "csPERL"),
    Bridged<&Php>("PHP", "php", "php php3 php4 php5 phtml inc", "csPHP"),
    Native<JavaScriptLexer>("JavaScript", "javascript", "js mjs cjs jsm", "csJS"),
    Native<JavaLexer>("Java", "java", "java", "csJAV"),
    Bridged<&Asp>("ASP", "asp", "asp asa", "csASP"),
    Native<CssLexer>("CSS", "css", "css", "csCSS"),
    Native<XmlLexer>("XML", "xml", "xml xsd xsl xslt svg rss wsdl dtd", "csXML"),
    Bridged<&Sql>("SQL", "sql", "sql ddl", "csSQL"),
    Native<CppLexer>("C / C++", "cpp", "c h cpp cc cxx hpp hh hxx c++ h++ inl", "csCPP"),
    Native<PythonLexer>("Python", "python", "py pyw", "csPY"),
    Bridged<&Plain<TVBHighlighter>>("Basic", "basic", "bas vb vbs frm cls", "csBAS"),
    Native<PascalLexer>("Pascal", "pascal", "pas pp dpr dpk lpr", "csPAS"),
};

bool HasExtension(std::string_view list, std::string_view extension) {
  while (!list.empty()) {
    const auto blank = list.find(' ');
    const std::string_view word = list.substr(0, blank);
    if (word.size() == extension.size() &&
        ::strncasecmp(word.data(), extension.data(), word.size()) == 0) {
      return true;
    }
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
  return false;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::span<const LanguageInfo> Languages() { return kItems; }

std::unique_ptr<Highlighter> NewHighlighter(const LanguageInfo& language) {
  return std::make_unique<Highlighter>(language.lexer(), language.defaultStyles());
}

const LanguageInfo* FindLanguage(std::string_view name) {
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  for (const LanguageInfo& info : Languages()) {
    if (EqualIgnoringCase(info.id, name) || EqualIgnoringCase(info.item, name)) return &info;
  }
  for (const LanguageInfo& info : Languages()) {
    if (HasExtension(info.extensions, name)) return &info;
  }
  return nullptr;
}

const LanguageInfo* LanguageForFile(std::string_view fileName) {
  const auto slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return nullptr;
  const std::string_view extension = fileName.substr(dot + 1);
  for (const LanguageInfo& info : Languages()) {
    if (HasExtension(info.extensions, extension)) return &info;
  }
  return nullptr;
}

}  // namespace tessaly
