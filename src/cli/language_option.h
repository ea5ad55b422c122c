// The --lang option of the code commands: a language named by id, item text or file
// extension, or guessed from the input's file name.
#pragma once

#include <string>
#include <string_view>

#include "highlight/language_registry.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tessaly::cli {

// Adds "-l,--lang LANG" to a subcommand.
CLI::Option* AddLanguageOption(CLI::App& command, std::string& language);

// The language for one input: the named one when `language` is not empty, otherwise the one
// that the input's file name suggests ("-" is standard input, which suggests none). Throws
// std::runtime_error with a message that lists the known languages when there is none.
const LanguageInfo& ResolveLanguage(std::string_view language, std::string_view inputName);

// The ids of the available languages, comma-separated, for messages and help texts.
std::string KnownLanguageIds();

}  // namespace tessaly::cli
