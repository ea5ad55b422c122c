/*
 * Tests that DefinitionLanguages reads the headers of the definition files in a folder and joins
 * them with the program's own lexers. Each test writes files with DefinitionFolder and builds the
 * languages from its path. The tests then check the listing order, lookup by id, name, extension
 * and glob, the problems recorded for unreadable files, and that a broken definition reports its
 * located error each time its lexer is built. The first test also installs the languages as the
 * global provider and removes them again before it ends.
 */
#include "langdef/definition_languages.h"

#include <gtest/gtest.h>

#include "highlight/language_detector.h"
#include "langdef_test_support.h"

namespace tessaly::langdef {
namespace {

// Builds a minimal one-context definition whose mimetypes property is "text/x-" plus the id. The
// extra text is pasted raw among the language element's attributes, as with hidden="true".
std::string Definition(std::string_view id, std::string_view name, std::string_view section,
                       std::string_view globs, std::string_view extra = "") {
  return "<language id=\"" + std::string(id) + "\" name=\"" + std::string(name) +
         "\" version=\"2.0\" _section=\"" + std::string(section) + "\" " + std::string(extra) +
         "><metadata><property name=\"globs\">" + std::string(globs) +
         "</property><property name=\"mimetypes\">text/x-" + std::string(id) +
         "</property></metadata><definitions><context id=\"" + std::string(id) +
         "\"/></definitions></language>";
}

TEST(DefinitionLanguages, JoinOursFoundByIdNameExtensionAndGlob) {
  DefinitionFolder folder;
  folder.Write("go", Definition("go", "Go", "Source", "*.go"));
  folder.Write("make", Definition("makefile", "Makefile", "Other", "Makefile;*.mk;GNUmakefile"));
  folder.Write("def", Definition("def", "Defaults", "Other", "", "hidden=\"true\""));
  folder.Write("cpp", Definition("cpp", "C++", "Source", "*.cpp;*.zz"));
  // A truncated file that does not parse: it is the single entry expected from Problems() below.
  folder.Write("broken", "<language id=");
  const DefinitionLanguages languages({folder.Path()});

  std::vector<std::string> listed;
  for (const LanguageInfo* info : languages.All()) listed.emplace_back(info->id);
  // With sections "Other" and "Source", the makefile entry is expected before go. cpp is dropped
  // because a built-in lexer has that id, def because it is hidden, and broken because it never
  // parsed.
  EXPECT_EQ(listed, (std::vector<std::string>{"makefile", "go"}))
      << "by section, without hidden definitions or the ids of our own lexers";
  EXPECT_EQ(languages.Problems().size(), 1u);

  EXPECT_EQ(languages.Find("go")->item, "Go");
  // Ids are matched without regard to case, and an extension taken from the globs also finds a
  // language: "mk" comes from "*.mk".
  EXPECT_EQ(languages.Find("MAKEFILE")->id, "makefile");
  EXPECT_EQ(languages.Find("mk")->id, "makefile");
  EXPECT_EQ(languages.Find("nothing"), nullptr);
  // A hidden definition cannot be found by its id either.
  EXPECT_EQ(languages.Find("def"), nullptr);
  // A plain file name in the globs, such as GNUmakefile, matches the last part of a path.
  EXPECT_EQ(languages.ForFile("src/GNUmakefile")->id, "makefile");
  EXPECT_EQ(languages.ForFile("main.go")->globs, "*.go");
  EXPECT_EQ(languages.ForFile("main.go")->mimeTypes, "text/x-go");
  // "*.zz" belonged only to the dropped cpp definition, so no language claims it.
  EXPECT_EQ(languages.ForFile("x.zz"), nullptr);

  // While installed, the global FindLanguage and DetectLanguage also consult these definitions,
  // but a built-in language with the same id takes precedence. The provider is reset to nullptr at
  // the end so later tests do not see this folder.
  UseLanguageProvider(&languages);
  EXPECT_EQ(FindLanguage("cpp")->item, "C / C++") << "ours win";
  // FindLanguage also accepts an extension written with its dot.
  EXPECT_EQ(FindLanguage(".go")->id, "go");
  EXPECT_EQ(DetectLanguage("/a/Makefile", "")->id, "makefile");
  EXPECT_EQ(DetectLanguage("/a/b.cpp", "")->item, "C / C++");
  UseLanguageProvider(nullptr);
}

// Lists read only what comes before a definition's styles; a comment that names those
// elements does not cut the header short.
TEST(DefinitionLanguages, HeadersSurviveCommentsThatNameTheLaterElements) {
  DefinitionFolder folder;
  // The XML comment names the later elements before the language header, yet the header's globs
  // must still be read.
  folder.Write("go", "<!-- <styles> and <definitions> follow -->" +
                         Definition("go", "Go", "Source", "*.go"));
  const DefinitionLanguages languages({folder.Path()});
  ASSERT_EQ(languages.All().size(), 1u);
  EXPECT_EQ(languages.All()[0]->globs, "*.go");
  EXPECT_EQ(languages.Problems().size(), 0u);
}

TEST(DefinitionLanguages, ALanguageWhoseDefinitionIsBrokenFailsWithItsErrorAtEveryUse) {
  DefinitionFolder folder;
  folder.Write("bad", R"(<language id="bad" name="Bad" version="2.0"><definitions>
<context id="bad"><include><context><match>(</match></context></include></context>
</definitions></language>)");
  const DefinitionLanguages languages({folder.Path()});
  const LanguageInfo* bad = languages.Find("bad");
  ASSERT_NE(bad, nullptr);
  // Building twice checks that the second call fails with the same file and line as the first.
  for (int i = 0; i < 2; ++i) {
    try {
      bad->lexer();
      ADD_FAILURE() << "built";
    } catch (const DefinitionError& error) {
      EXPECT_NE(std::string(error.what()).find("bad.lang:2: the expression"), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace tessaly::langdef
