/*
 * Picks a highlighting language for a file from its name or its first line. A LanguageDetector
 * keeps four lists of rules, each pairing a text with the address of a LanguageInfo: file-name
 * globs, interpreter names, first-line prefixes and editor mode names, and within a list the first
 * matching rule added wins. Detect tries the name before the line, and the line is tried as an
 * interpreter line, then against the prefixes, then as an Emacs or Vim mode line. DetectLanguage
 * interleaves the program's own detector with an optional outside provider and ends with a
 * detector of fallback extensions.
 */
#include "highlight/language_detector.h"

#include <fnmatch.h>
#include <strings.h>

#include <algorithm>

namespace tessaly {
namespace {

// A first line longer than this is cut in messages; rules look at no more of it either.
constexpr std::size_t kLongestFirstLine = 512;

// The size test comes first so strncasecmp never reads beyond text; "<HTML lang" starts with
// "<html".
bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && ::strncasecmp(text.data(), start.data(), start.size()) == 0;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimmedStart(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// Skips leading blanks, returns the word and leaves text just after it: "  /usr/bin/env python"
// gives "/usr/bin/env" and leaves " python"; with nothing left the word is empty.
std::string_view NextWord(std::string_view& text) {
  text = TrimmedStart(text);
  std::size_t end = 0;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

std::string_view BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "python3.11" is "python": the version at the end of a program's name says nothing of its
// language.
std::string_view WithoutVersion(std::string_view program) {
  // "node-18" gives "node"; a name made only of digits, dots and dashes becomes empty, which
  // ForInterpreterLine treats as no interpreter.
  while (!program.empty() && ((program.back() >= '0' && program.back() <= '9') ||
                              program.back() == '.' || program.back() == '-')) {
    program.remove_suffix(1);
  }
  return program;
}

// Letters, digits and the few signs of mode names ("c++", "objective-c") end a mode name.
bool IsModeNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '_' || c == '#';
}

std::string_view ModeNameAt(std::string_view text) {
  text = TrimmedStart(text);
  std::size_t end = 0;
  while (end < text.size() && IsModeNameChar(text[end])) ++end;
  return text.substr(0, end);
}

void AddExtensions(LanguageDetector& detector, const LanguageInfo& language,
                   std::string_view list) {
  // Extensions are split at single spaces and empty pieces are skipped, so "js  mjs" adds "*.js"
  // and "*.mjs".
  while (!list.empty()) {
    const auto blank = list.find(' ');
    const std::string_view extension = list.substr(0, blank);
    if (!extension.empty()) detector.AddGlob("*." + std::string(extension), language);
    if (blank == std::string_view::npos) break;
    list.remove_prefix(blank + 1);
  }
}

struct FirstLineRules {
  std::string_view language;
  std::initializer_list<std::string_view> interpreters;
  std::initializer_list<std::string_view> starts;
  std::initializer_list<std::string_view> modeNames;
};

const FirstLineRules kFirstLineRules[] = {
    {"html", {}, {"<!DOCTYPE html", "<html"}, {"html", "mhtml", "web"}},
    {"perl", {"perl"}, {}, {"perl", "cperl"}},
    {"php", {"php"}, {"<?php"}, {"php"}},
    {"javascript", {"node", "nodejs", "deno", "gjs", "rhino"}, {}, {"javascript", "js", "js2"}},
    {"java", {}, {}, {"java"}},
    {"css", {}, {}, {"css"}},
    {"xml", {}, {"<?xml"}, {"xml", "nxml", "sgml"}},
    {"sql", {}, {}, {"sql", "plsql"}},
    {"cpp", {"tcc"}, {}, {"c", "c++", "cpp", "cc"}},
    {"python", {"python", "pypy"}, {}, {"python"}},
    {"basic", {}, {}, {"basic", "vb", "vbnet", "visual-basic"}},
    {"pascal", {"instantfpc"}, {}, {"pascal", "delphi", "opascal"}},
};

}  // namespace

LanguageDetector LanguageDetector::WithProgramLanguages() {
  LanguageDetector detector;
  // Every language's extensions are added before any first-line rule, in the order of Languages(),
  // which is the order ForFileName tries them.
  for (const LanguageInfo& language : Languages()) {
    AddExtensions(detector, language, language.extensions);
  }
  for (const FirstLineRules& rules : kFirstLineRules) {
    const LanguageInfo* language = FindLanguage(rules.language);
    // A rule whose language is not among the program's languages adds nothing.
    if (language == nullptr) continue;
    for (const std::string_view program : rules.interpreters) {
      detector.AddInterpreter(std::string(program), *language);
    }
    for (const std::string_view start : rules.starts) {
      detector.AddFirstLineStart(std::string(start), *language);
    }
    for (const std::string_view name : rules.modeNames) {
      detector.AddModeName(std::string(name), *language);
    }
  }
  return detector;
}

LanguageDetector LanguageDetector::WithProgramFallbacks() {
  LanguageDetector detector;
  for (const LanguageInfo& language : Languages()) {
    AddExtensions(detector, language, language.fallbackExtensions);
  }
  return detector;
}

void LanguageDetector::AddGlob(std::string pattern, const LanguageInfo& language) {
  // Only the address of the language is kept, so the LanguageInfo must outlive the detector.
  globs_.push_back({std::move(pattern), &language});
}

void LanguageDetector::AddInterpreter(std::string program, const LanguageInfo& language) {
  interpreters_.push_back({std::move(program), &language});
}

void LanguageDetector::AddFirstLineStart(std::string start, const LanguageInfo& language) {
  firstLineStarts_.push_back({std::move(start), &language});
}

void LanguageDetector::AddModeName(std::string name, const LanguageInfo& language) {
  modeNames_.push_back({std::move(name), &language});
}

const LanguageInfo* LanguageDetector::Detect(std::string_view fileName,
                                             std::string_view firstLine) const {
  if (const LanguageInfo* language = ForFileName(fileName)) return language;
  return ForFirstLine(firstLine);
}

const LanguageInfo* LanguageDetector::ForFileName(std::string_view fileName) const {
  // An empty name or "-" matches nothing, so Detect goes straight to the first line.
  if (fileName.empty() || fileName == "-") return nullptr;
  const std::string name(BaseName(fileName));
  for (const Rule& glob : globs_) {
    // Matching ignores case and sees only the base name: "src/App.JS" is tested as "App.JS" and
    // matches "*.js".
    if (::fnmatch(glob.text.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return glob.language;
  }
  return nullptr;
}

const LanguageInfo* LanguageDetector::ForFirstLine(std::string_view firstLine) const {
  firstLine = firstLine.substr(0, kLongestFirstLine);
  // The three-byte prefix tested here is dropped so the rules see the line's own text.
  if (firstLine.starts_with("\xEF\xBB\xBF")) firstLine.remove_prefix(3);
  if (const LanguageInfo* language = ForInterpreterLine(firstLine)) return language;
  // Prefixes are compared after leading blanks are trimmed, while the interpreter and mode-line
  // checks get the untrimmed line.
  const std::string_view text = TrimmedStart(firstLine);
  for (const Rule& start : firstLineStarts_) {
    if (StartsWithIgnoringCase(text, start.text)) return start.language;
  }
  return ForModeLine(firstLine);
}

const LanguageInfo* LanguageDetector::ForInterpreterLine(std::string_view line) const {
  const std::string_view program = InterpreterOf(line);
  if (program.empty()) return nullptr;
  for (const Rule& interpreter : interpreters_) {
    if (EqualIgnoringCase(interpreter.text, program)) return interpreter.language;
  }
  return nullptr;
}

// Emacs: "-*- mode: python -*-" or "-*- python -*-"; Vim: "vim: set ft=perl :",
// "vim: syntax=c", "vi: filetype=sql".
const LanguageInfo* LanguageDetector::ForModeLine(std::string_view line) const {
  if (const auto open = line.find("-*-"); open != std::string_view::npos) {
    std::string_view inside = line.substr(open + 3);
    inside = inside.substr(0, inside.find("-*-"));
    std::size_t mode = std::string_view::npos;
    // "mode:" counts only at the start or after a blank or ';': in "coding: utf-8; mode: perl" it
    // is found and "perl" follows; with none, the first name inside is taken, so "-*- python -*-"
    // gives "python".
    for (std::size_t at = 0; at + 5 <= inside.size(); ++at) {
      if (StartsWithIgnoringCase(inside.substr(at), "mode:") &&
          (at == 0 || IsBlank(inside[at - 1]) || inside[at - 1] == ';')) {
        mode = at + 5;
        break;
      }
    }
    const std::string_view name =
        ModeNameAt(mode == std::string_view::npos ? inside : inside.substr(mode));
    if (const LanguageInfo* language = ForModeName(name)) return language;
  }
  for (const std::string_view editor : {"vim:", "vi:", "ex:"}) {
    // Vim reads a mode line only where the word starts: "navim:" is none.
    auto at = line.find(editor);
    while (at != std::string_view::npos && at != 0 && !IsBlank(line[at - 1])) {
      at = line.find(editor, at + 1);
    }
    if (at == std::string_view::npos) continue;
    const std::string_view settings = line.substr(at + editor.size());
    for (const std::string_view key : {"filetype=", "ft=", "syntax=", "syn="}) {
      for (auto found = settings.find(key); found != std::string_view::npos;
           found = settings.find(key, found + 1)) {
        // A key counts only at the start of the settings or after a blank or ':', so "noft=c" is
        // skipped and the search moves to the next occurrence.
        const bool startsWord =
            found == 0 || IsBlank(settings[found - 1]) || settings[found - 1] == ':';
        if (!startsWord) continue;
        if (const LanguageInfo* language =
                ForModeName(ModeNameAt(settings.substr(found + key.size())))) {
          return language;
        }
      }
    }
  }
  return nullptr;
}

const LanguageInfo* LanguageDetector::ForModeName(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (const Rule& mode : modeNames_) {
    if (EqualIgnoringCase(mode.text, name)) return mode.language;
  }
  return nullptr;
}

std::string LanguageDetector::WhatWasTried(std::string_view fileName, std::string_view firstLine) {
  std::string tried;
  if (!fileName.empty() && fileName != "-")
    tried = "the name '" + std::string(BaseName(fileName)) + "'";
  // The comma appears only when a name part was written.
  if (!tried.empty()) tried += ", ";
  // The shown line is cut to 80 bytes and each control byte becomes '?', so a tab between a and b
  // shows as "a?b"; a line of only blanks is reported as empty.
  firstLine = firstLine.substr(0, std::min<std::size_t>(firstLine.size(), 80));
  if (TrimmedStart(firstLine).empty()) return tried + "an empty first line";
  std::string shown;
  for (const char c : firstLine) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return tried + "the first line '" + shown + "'";
}

const LanguageDetector& ProgramLanguageDetector() {
  // Built once, on the first call, and shared after that.
  static const LanguageDetector detector = LanguageDetector::WithProgramLanguages();
  return detector;
}

// "#!/usr/bin/perl -w", "#! /usr/bin/env python3", "#!/usr/bin/env -S node --flag",
// "#!/usr/bin/env LANG=C perl".
std::string_view InterpreterOf(std::string_view firstLine) {
  firstLine = firstLine.substr(0, kLongestFirstLine);
  if (firstLine.starts_with("\xEF\xBB\xBF")) firstLine.remove_prefix(3);
  // Only a line that begins with "#!" names an interpreter; any other gives an empty view.
  if (!firstLine.starts_with("#!")) return {};
  std::string_view line = firstLine.substr(2);
  std::string_view program = BaseName(NextWord(line));
  if (program == "env") {
    program = NextWord(line);
    // After env, words that start with '-' or hold '=' are skipped: "env -S node --flag" gives
    // "node" and "env LANG=C perl" gives "perl"; an empty word ends the loop when nothing else
    // follows.
    while (program.starts_with('-') || program.find('=') != std::string_view::npos) {
      program = NextWord(line);
    }
    program = BaseName(program);
  }
  return WithoutVersion(program);
}

const LanguageInfo* DetectLanguage(std::string_view fileName, std::string_view firstLine) {
  static const LanguageDetector fallbacks = LanguageDetector::WithProgramFallbacks();
  const LanguageDetector& ours = ProgramLanguageDetector();
  const LanguageProvider* others = CurrentLanguageProvider();
  // Name rules of both sources come before any first-line rule, and the fallback extensions come
  // last, so a matching first line beats a fallback extension.
  if (const LanguageInfo* language = ours.ForFileName(fileName)) return language;
  if (others) {
    if (const LanguageInfo* language = others->ForFile(fileName)) return language;
  }
  if (const LanguageInfo* language = ours.ForFirstLine(firstLine)) return language;
  if (others) {
    if (const LanguageInfo* language = others->ForFirstLine(firstLine)) return language;
  }
  return fallbacks.ForFileName(fileName);
}

}  // namespace tessaly
