// Finding a file's language among ours and the installed syntax definitions: by the name, the
// definitions' MIME types and first lines, with ours winning for their own files.
#include <gtest/gtest.h>

#include "highlight/language_detector.h"
#include "langdef/definition_languages.h"
#include "langdef_test_support.h"

namespace tessaly::langdef {
namespace {

using namespace std::string_literals;

std::string Definition(std::string_view id, std::string_view globs, std::string_view mimeTypes) {
  return "<language id=\"" + std::string(id) + "\" name=\"Test " + std::string(id) +
         "\" version=\"2.0\" _section=\"Other\"><metadata><property name=\"globs\">" +
         std::string(globs) + "</property><property name=\"mimetypes\">" + std::string(mimeTypes) +
         "</property></metadata><definitions><context id=\"" + std::string(id) +
         "\"/></definitions></language>";
}

// A MIME database of the shell script type, as the shared one has it.
void WriteMimeDatabase(const test::TempDir& folder) {
  test::WriteFile(folder.File("magic"),
                  "MIME-Magic\0\n[50:application/x-shellscript]\n>2=\0\7/bin/sh+15\n"s);
  test::WriteFile(folder.File("globs2"), "50:application/x-shellscript:*.bash\n");
}

// The installed definitions as the program uses them, for one test.
class DetectionTest : public testing::Test {
 protected:
  void SetUp() override {
    definitions_.Write("sh", Definition("sh", "*.sh", "application/x-shellscript;text/x-sh"));
    definitions_.Write("ruby", Definition("ruby", "*.rb;Rakefile", "application/x-ruby"));
    definitions_.Write("docker", Definition("docker", "Dockerfile", "text/x-dockerfile"));
    definitions_.Write("cmake", Definition("cmake", "CMakeLists.txt;*.cmake", "text/x-cmake"));
    definitions_.Write("makefile",
                       Definition("makefile", "[Mm]akefile;GNUmakefile;*.mk", "text/x-makefile"));
    // Definitions that claim what is ours: a lexer of ours keeps its own files.
    definitions_.Write("python3", Definition("python3", "*.py", "text/x-python"));
    definitions_.Write("js", Definition("js", "*.js;*.ts", "text/javascript"));
    WriteMimeDatabase(mime_);
  }
  void TearDown() override { UseLanguageProvider(nullptr); }

  void Use(const DefinitionLanguages& languages) { UseLanguageProvider(&languages); }
  static std::string_view Detected(std::string_view name, std::string_view firstLine) {
    const LanguageInfo* found = DetectLanguage(name, firstLine);
    return found ? found->id : std::string_view("none");
  }

  DefinitionFolder definitions_;
  test::TempDir mime_;
};

TEST_F(DetectionTest, FindsDefinitionsByGlobsMimeTypesAndFirstLinesOursFirst) {
  const DefinitionLanguages languages({definitions_.Path()}, {}, {mime_.path()});
  Use(languages);
  struct Case {
    std::string_view name;
    std::string_view firstLine;
    std::string_view language;
  };
  const Case cases[] = {
      // The definitions' globs.
      {"src/Dockerfile", "FROM debian", "docker"},
      {"CMakeLists.txt", "project(x)", "cmake"},
      {"Makefile", "all:", "makefile"},
      {"build/rules.mk", "", "makefile"},
      {"lib/task.rb", "", "ruby"},
      // The patterns of the definitions' MIME types.
      {"setup.bash", "", "sh"},
      // First lines: the magic of a definition's MIME type, then an interpreter named as a
      // definition's id.
      {"configure", "#!/bin/sh", "sh"},
      {"-", "#! /usr/bin/sh -e", "sh"},
      {"tool", "#!/usr/bin/env ruby", "ruby"},
      {"tool", "#!/usr/bin/ruby3.1 -w", "ruby"},
      // Ours win for their own extensions and first lines.
      {"main.py", "", "python"},
      {"app.ts", "", "javascript"},
      {"tool", "#!/usr/bin/env python3", "python"},
      {"tool", "#!/usr/bin/python", "python"},
      {"page", "<?php", "php"},
      // A definition's name pattern comes before our first lines.
      {"task.rb", "#!/usr/bin/perl", "ruby"},
      // Nothing fits.
      {"notes", "just words", "none"},
      {"notes", "#!/bin/zsh", "none"},
      {"-", "", "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Detected(c.name, c.firstLine), c.language) << c.name << " / " << c.firstLine;
  }
}

// Without a MIME database, a shell script is still found by its interpreter, as "sh" is the
// definition's id.
TEST_F(DetectionTest, FirstLinesWithoutAMimeDatabase) {
  const DefinitionLanguages languages({definitions_.Path()}, {}, {});
  Use(languages);
  EXPECT_EQ(Detected("configure", "#!/bin/sh"), "sh");
  EXPECT_EQ(Detected("setup.bash", ""), "none");
}

// JSON goes to an installed JSON definition, which tells keys from strings; without one,
// ".json" still finds our JavaScript lexer, by name, by extension and as --lang's value.
TEST_F(DetectionTest, JsonGoesToItsDefinitionWhenOneIsInstalled) {
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed ? "with a JSON definition" : "without a JSON definition");
    if (installed) definitions_.Write("json", Definition("json", "*.json;*.geojson", ""));
    const DefinitionLanguages languages({definitions_.Path()}, {}, {});
    Use(languages);
    const std::string_view expected = installed ? "json" : "javascript";
    EXPECT_EQ(Detected("package.json", "{"), expected);
    EXPECT_EQ(FindLanguage("json")->id, expected);
    EXPECT_EQ(FindLanguage(".json")->id, expected);
    EXPECT_EQ(FindLanguage("JavaScript")->id, "javascript");
  }
  UseLanguageProvider(nullptr);
  EXPECT_EQ(Detected("package.json", ""), "javascript") << "without any definitions";
  EXPECT_EQ(FindLanguage("json")->id, "javascript");
}

}  // namespace
}  // namespace tessaly::langdef
