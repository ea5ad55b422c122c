#include "cli/language_option.h"

#include <CLI/CLI.hpp>
#include <stdexcept>

namespace tessaly::cli {

CLI::Option* AddLanguageOption(CLI::App& command, std::string& language) {
  return command.add_option(
      "-l,--lang", language,
      "Language: an id (see 'tessaly languages'), its name or a file extension; "
      "guessed from the file name when omitted");
}

std::string KnownLanguageIds() {
  std::string ids;
  for (const LanguageInfo& info : Languages()) {
    if (!ids.empty()) ids += ", ";
    ids += info.id;
  }
  return ids.empty() ? std::string("none") : ids;
}

const LanguageInfo& ResolveLanguage(std::string_view language, std::string_view inputName) {
  if (!language.empty()) {
    if (const LanguageInfo* info = FindLanguage(language)) return *info;
    throw std::runtime_error("unknown language '" + std::string(language) +
                             "' (known: " + KnownLanguageIds() + ")");
  }
  if (inputName != "-" && !inputName.empty()) {
    if (const LanguageInfo* info = LanguageForFile(inputName)) return *info;
    throw std::runtime_error("cannot tell the language of '" + std::string(inputName) +
                             "' from its name; use --lang (known: " + KnownLanguageIds() + ")");
  }
  throw std::runtime_error("standard input needs --lang (known: " + KnownLanguageIds() + ")");
}

}  // namespace tessaly::cli
