// Finds the language of a source file without being told: by its name (glob patterns such
// as "*.py" or "Makefile"), then by its first line (a "#!" interpreter, directly or through
// /usr/bin/env; a start such as "<?php"; an Emacs or Vim mode line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "highlight/language_registry.h"

namespace tessaly {

class LanguageDetector {
 public:
  // No rules at all.
  LanguageDetector() = default;

  // The detector of the program's languages: each one's extensions and first lines. Others
  // (the syntax definitions installed on the system) add theirs to a copy.
  static LanguageDetector WithProgramLanguages();
  // The extensions our languages take only when nothing else claims them.
  static LanguageDetector WithProgramFallbacks();

  // A file name pattern with * and ? (and [...]), matched against the name without its
  // folders and without regard to case.
  void AddGlob(std::string pattern, const LanguageInfo& language);
  // The program a "#!" line names, with any version digits dropped: "python" takes
  // "python3" and "python3.11".
  void AddInterpreter(std::string program, const LanguageInfo& language);
  // A start of the first line, case ignored, after any blanks: "<?php", "<?xml".
  void AddFirstLineStart(std::string start, const LanguageInfo& language);
  // A language name an editor mode line may give, case ignored: "c++", "js".
  void AddModeName(std::string name, const LanguageInfo& language);

  // The language that the name or, failing it, the first line tells; null when neither
  // does. A name of "-" (standard input) or an empty one tells nothing.
  const LanguageInfo* Detect(std::string_view fileName, std::string_view firstLine) const;
  const LanguageInfo* ForFileName(std::string_view fileName) const;
  const LanguageInfo* ForFirstLine(std::string_view firstLine) const;

  // What Detect looked at, for the message when it finds nothing: "the name 'x.foo', the
  // first line '#!/bin/zsh'".
  static std::string WhatWasTried(std::string_view fileName, std::string_view firstLine);

 private:
  struct Rule {
    std::string text;
    const LanguageInfo* language;
  };

  const LanguageInfo* ForInterpreterLine(std::string_view line) const;
  const LanguageInfo* ForModeLine(std::string_view line) const;
  const LanguageInfo* ForModeName(std::string_view name) const;

  std::vector<Rule> globs_;
  std::vector<Rule> interpreters_;
  std::vector<Rule> firstLineStarts_;
  std::vector<Rule> modeNames_;
};

// The program's detector, built once.
const LanguageDetector& ProgramLanguageDetector();

// The program a "#!" line runs, also through /usr/bin/env, without version digits:
// "#!/usr/bin/env python3.11 -u" gives "python"; empty for any other line.
std::string_view InterpreterOf(std::string_view firstLine);

// The language of a file: our languages by the file's name, then those of the current
// provider (the installed syntax definitions) by the name, then ours by the first line, then
// the provider's by the first line, and last the extensions ours take only when no provider
// claims them (".json"). Null when nothing fits.
const LanguageInfo* DetectLanguage(std::string_view fileName, std::string_view firstLine);

}  // namespace tessaly
