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
// that the input's file name or, failing it, its first line tells ("-" is standard input,
// whose name tells nothing). Throws std::runtime_error with a message that says what was
// tried and lists the known languages when there is none.
const LanguageInfo& ResolveLanguage(std::string_view language, std::string_view inputName,
                                    std::string_view firstLine = {});

// The first line of a text, without its line break.
std::string_view FirstLineOf(std::string_view text);

// The start of a file, enough for its first line; empty when it cannot be read (reading it
// whole later says why).
std::string ReadFileStart(const std::string& path);

// The ids of the available languages, comma-separated, for messages and help texts.
std::string KnownLanguageIds();

}  // namespace tessaly::cli
