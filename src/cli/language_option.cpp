/*
 * Adds the -l/--lang option and turns its value, or else the input's name and first line, into a
 * language. When nothing fits it throws a message saying what was tried and listing the known ids.
 * ReadFileStart and FirstLineOf supply the first line for detection, while KnownLanguageIds and
 * RulesTried only build message text.
 */
#include "cli/language_option.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "highlight/language_detector.h"
#include "highlight/language_registry.h"

namespace tessaly::cli {

CLI::Option* AddLanguageOption(CLI::App& command, std::string& language) {
  return command.add_option(
      "-l,--lang", language,
      "Language: an id (see 'tessaly languages'), its name or a file extension; "
      "found from the file name or its first line (#!, <?php, <?xml, mode lines) when omitted");
}

std::string KnownLanguageIds() {
  std::string ids;
  for (const LanguageInfo& info : Languages()) {
    if (!ids.empty()) ids += ", ";
    ids += info.id;
  }
  // With a language provider present, the installed definitions are named in words rather than
  // listed, which keeps the message short.
  if (CurrentLanguageProvider()) {
    ids += ", and the installed syntax definitions that 'tessaly languages' lists";
  }
  return ids;
}

// What detection compared the file with, for the message when nothing fitted.
std::string RulesTried() {
  std::string rules = "our languages' extensions and first lines";
  if (CurrentLanguageProvider()) {
    rules += ", the installed syntax definitions' file name patterns, MIME types and interpreters";
  }
  return rules;
}

std::string_view FirstLineOf(std::string_view text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

std::string ReadFileStart(const std::string& path) {
  // A first line longer than 1024 bytes is cut at that length, and FirstLineOf then returns the
  // whole cut text as the line.
  constexpr std::size_t kEnough = 1024;
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat info {};
  std::string start;
  // Only a regular file is read ahead: a pipe or a device would lose what was read.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    start.resize(kEnough);
    const ssize_t got = ::read(fd, start.data(), start.size());
    // A failed read (-1) or an empty file leaves an empty string; a short read keeps only the
    // bytes that came.
    start.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  }
  ::close(fd);
  return start;
}

const LanguageInfo& ResolveLanguage(std::string_view language, std::string_view inputName,
                                    std::string_view firstLine) {
  // A given --lang always wins over detection, and an unknown one is an error even when the file
  // name would tell.
  if (!language.empty()) {
    if (const LanguageInfo* info = FindLanguage(language)) return *info;
    throw std::runtime_error("unknown language '" + std::string(language) +
                             "' (known: " + KnownLanguageIds() + ")");
  }
  if (inputName.empty()) {
    throw std::runtime_error("no language given; use --lang (known: " + KnownLanguageIds() + ")");
  }
  if (const LanguageInfo* info = DetectLanguage(inputName, firstLine)) return *info;
  const std::string input =
      inputName == "-" ? "standard input" : "'" + std::string(inputName) + "'";
  throw std::runtime_error("cannot tell the language of " + input + " from " +
                           LanguageDetector::WhatWasTried(inputName, firstLine) + " (tried " +
                           RulesTried() + "); use --lang (known: " + KnownLanguageIds() + ")");
}

}  // namespace tessaly::cli
