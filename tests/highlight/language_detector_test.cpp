// Finding the language of a file from its name, then from its first line.
#include "highlight/language_detector.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

TEST(LanguageDetector, FindsTheLanguageByNameThenByFirstLine) {
  struct Case {
    std::string_view name;
    std::string_view firstLine;
    std::string_view language;  // empty: none
  };
  const Case cases[] = {
      // Names: the extensions each language commonly has, case ignored, folders skipped.
      {"src/App.JSX", "", "javascript"},
      {"main.ts", "", "javascript"},
      {"stubs/os.pyi", "", "python"},
      {"vector.hh", "", "cpp"},
      {"view.phtml", "", "php"},
      {"lib.mjs", "", "javascript"},
      {"a.dir/Makefile.pl", "", "perl"},
      {"/x.y/notes", "#!/usr/bin/perl -w", "perl"},
      // The name wins over the first line.
      {"page.html", "<?php echo 1;", "html"},
      // Interpreters, directly, through env (with options and settings) and with versions.
      {"tool", "#!/usr/bin/env python3", "python"},
      {"tool", "#! /usr/local/bin/python3.11 -u", "python"},
      {"tool", "#!/usr/bin/env -S node --no-warnings", "javascript"},
      {"tool", "#!/usr/bin/env LANG=C perl", "perl"},
      {"-", "#!/usr/bin/php", "php"},
      {"-", "\xEF\xBB\xBF#!/usr/bin/env python", "python"},
      // Starts of documents.
      {"-", "<?php", "php"},
      {"-", "  <?xml version=\"1.0\"?>", "xml"},
      {"-", "<!doctype html>", "html"},
      // Mode lines.
      {"-", "/* -*- mode: C++; indent-tabs-mode: nil -*- */", "cpp"},
      {"-", "# -*- python -*-", "python"},
      {"-", "-- vim: set ft=sql :", "sql"},
      {"-", "// vim: syntax=javascript", "javascript"},
      // Nothing to go by.
      {"-", "", ""},
      {"notes.txt", "just text", ""},
      {"tool", "#!/bin/zsh", ""},
      {"tool", "#!", ""},
      {"tool", "#!/usr/bin/env", ""},
      {"-", "-*- mode: -*-", ""},
      {"-", "vim: ft=", ""},
      {"-", "navim: ft=perl", ""},
  };
  const LanguageDetector& detector = ProgramLanguageDetector();
  for (const Case& c : cases) {
    const LanguageInfo* found = detector.Detect(c.name, c.firstLine);
    EXPECT_EQ(found == nullptr ? std::string_view() : found->id, c.language)
        << c.name << " / " << c.firstLine;
  }
}

// Another source of languages (installed syntax definitions) adds its rules to a copy.
TEST(LanguageDetector, TakesMoreGlobsAndFirstLines) {
  LanguageDetector detector = LanguageDetector::WithProgramLanguages();
  const LanguageInfo& perl = *FindLanguage("perl");
  EXPECT_EQ(detector.Detect("Rakefile", ""), nullptr);
  EXPECT_EQ(detector.Detect("x", "#!/bin/sh"), nullptr);
  detector.AddGlob("Rakefile", perl);
  detector.AddGlob("*.[ch]pl", perl);
  detector.AddInterpreter("sh", perl);
  detector.AddFirstLineStart("%!", perl);
  detector.AddModeName("shell", perl);
  EXPECT_EQ(detector.Detect("dir/rakefile", ""), &perl);
  EXPECT_EQ(detector.Detect("a.cpl", ""), &perl);
  EXPECT_EQ(detector.Detect("x", "#!/bin/sh"), &perl);
  EXPECT_EQ(detector.Detect("x", "%!PS"), &perl);
  EXPECT_EQ(detector.Detect("x", "# vim: ft=shell"), &perl);
  EXPECT_EQ(ProgramLanguageDetector().Detect("Rakefile", ""), nullptr);
}

TEST(LanguageDetector, SaysWhatItTried) {
  EXPECT_EQ(LanguageDetector::WhatWasTried("dir/notes.txt", "hello"),
            "the name 'notes.txt', the first line 'hello'");
  EXPECT_EQ(LanguageDetector::WhatWasTried("-", "  "), "an empty first line");
  const std::string tried =
      LanguageDetector::WhatWasTried("-", "a\x1b[2Jb" + std::string(200, 'x'));
  EXPECT_EQ(tried.find('\x1b'), std::string::npos) << "control characters reach the terminal";
  EXPECT_LT(tried.size(), 120u);
}

}  // namespace
}  // namespace tessaly
