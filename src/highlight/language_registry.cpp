#include "highlight/language_registry.h"

#include <strings.h>

#include <array>

#include "highlight/cpp_highlighter.h"
#include "highlight/css_highlighter.h"
#include "highlight/html_highlighter.h"
#include "highlight/java_highlighter.h"
#include "highlight/jscript_highlighter.h"
#include "highlight/pascal_highlighter.h"
#include "highlight/perl_highlighter.h"
#include "highlight/php_highlighter.h"
#include "highlight/python_highlighter.h"
#include "highlight/sql_highlighter.h"
#include "highlight/vb_highlighter.h"
#include "highlight/xml_highlighter.h"

namespace tessaly {
namespace {

// Every item of the Code Exporter in its order; an item whose highlighter is not built yet
// has no factory and is left out of Languages().
const std::array<LanguageInfo, 13> kItems = {{
    {"HTML", "html", "html htm xhtml shtml", "csHTML",
     []() -> std::unique_ptr<TCustomHighlighter> { return std::make_unique<THTMLHighlighter>(); }},
    {"Perl", "perl", "pl pm cgi t", "csPERL",
     []() -> std::unique_ptr<TCustomHighlighter> { return std::make_unique<TPerlHighlighter>(); }},
    {"PHP", "php", "php php3 php4 php5 phtml inc", "csPHP",
     []() -> std::unique_ptr<TCustomHighlighter> { return NewPHPHighlighter(clTeal); }},
    {"JavaScript", "javascript", "js mjs cjs jsm", "csJS",
     []() -> std::unique_ptr<TCustomHighlighter> {
       auto highlighter = std::make_unique<TJScriptHighlighter>();
       ApplyFormSettings(*highlighter);
       return highlighter;
     }},
    {"Java", "java", "java", "csJAV",
     []() -> std::unique_ptr<TCustomHighlighter> {
       auto java = std::make_unique<TJavaHighlighter>();
       java->KeyAttri()->SetForeground(clBlue);
       java->StringAttri()->SetForeground(clTeal);
       return java;
     }},
    {"ASP", "asp", "asp asa", "csASP",
     []() -> std::unique_ptr<TCustomHighlighter> { return NewAspHighlighter(); }},
    {"CSS", "css", "css", "csCSS",
     []() -> std::unique_ptr<TCustomHighlighter> {
       auto highlighter = std::make_unique<TCssHighlighter>();
       ApplyFormSettings(*highlighter);
       return highlighter;
     }},
    {"XML", "xml", "xml xsd xsl xslt svg rss wsdl dtd", "csXML",
     []() -> std::unique_ptr<TCustomHighlighter> {
       auto highlighter = std::make_unique<TXMLHighlighter>();
       ApplyFormSettings(*highlighter);
       return highlighter;
     }},
    {"SQL", "sql", "sql ddl", "csSQL",
     []() -> std::unique_ptr<TCustomHighlighter> {
       auto sql = std::make_unique<TSQLHighlighter>();
       sql->SetSQLDialect(sqlSybase);
       return sql;
     }},
    {"C / C++", "cpp", "c h cpp cc cxx hpp hh hxx c++ h++ inl", "csCPP",
     []() -> std::unique_ptr<TCustomHighlighter> { return std::make_unique<TCppHighlighter>(); }},
    {"Python", "python", "py pyw", "csPY",
     []() -> std::unique_ptr<TCustomHighlighter> {
       return std::make_unique<TPythonHighlighter>();
     }},
    {"Basic", "basic", "bas vb vbs frm cls", "csBAS",
     []() -> std::unique_ptr<TCustomHighlighter> { return std::make_unique<TVBHighlighter>(); }},
    {"Pascal", "pascal", "pas pp dpr dpk lpr", "csPAS",
     []() -> std::unique_ptr<TCustomHighlighter> { return std::make_unique<TPasHighlighter>(); }},
}};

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

const std::vector<LanguageInfo>& Languages() {
  static const std::vector<LanguageInfo> available = [] {
    std::vector<LanguageInfo> list;
    for (const LanguageInfo& info : kItems) {
      if (info.create) list.push_back(info);
    }
    return list;
  }();
  return available;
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
