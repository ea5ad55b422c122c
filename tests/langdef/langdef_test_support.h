// Definitions written for the tests into a folder of their own, and a compact rendering of
// a lexer's tokens: styled text as [style:text], the styles of the test language without
// its "t:" prefix, lines joined by "\n".
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "langdef/definition_lexer.h"
#include "support/test_support.h"

namespace tessaly::langdef {

inline constexpr std::string_view kTestStyles = R"(<styles>
    <style id="kw" name="Keyword" map-to="def:keyword"/>
    <style id="num" name="Number" map-to="def:decimal"/>
    <style id="c" name="Comment" map-to="def:comment"/>
    <style id="s" name="String" map-to="def:string"/>
    <style id="key" name="Key"/>
    <style id="x" name="Other"/>
  </styles>)";

// A definition of the language "t" with the test styles around the given definitions.
inline std::string TestLanguage(std::string_view definitions, std::string_view header = "",
                                std::string_view id = "t") {
  return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<language id=")") +
         std::string(id) + R"(" name="Test )" + std::string(id) +
         R"(" version="2.0" _section="Other">
  <metadata><property name="globs">*.)" +
         std::string(id) + R"(</property><property name="mimetypes">text/x-)" + std::string(id) +
         R"(</property></metadata>
  )" + std::string(kTestStyles) +
         "\n  " + std::string(header) + R"(
  <definitions>
)" + std::string(definitions) +
         R"(
  </definitions>
</language>
)";
}

class DefinitionFolder {
 public:
  void Write(std::string_view id, const std::string& text) const {
    std::ofstream(folder_.File(std::string(id) + ".lang"), std::ios::binary) << text;
  }
  std::string Path() const { return folder_.path(); }
  DefinitionCatalog Catalog() const { return DefinitionCatalog({folder_.path()}); }
  std::string File(std::string_view id) const { return folder_.File(std::string(id) + ".lang"); }

 private:
  test::TempDir folder_;
};

std::string Render(const Lexer& lexer, std::string_view text);

}  // namespace tessaly::langdef
