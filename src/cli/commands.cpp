/*
 * Maps command names to the functions that register them, and checks the command-line words before
 * any parsing. CheckCommandWord and AddCommands both skip the program name and any leading global
 * value options through FirstOtherArgument, so they judge the same word. CheckCommandWord either
 * accepts that word (a global flag or a known command) or returns a message, suggesting a nearby
 * name found by prefix or edit distance. AddCommands then registers only the named command, or
 * every command when the word names none.
 */
#include "cli/commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace tessaly::cli {
namespace {

// One table row: the word typed on the command line and the function that adds that subcommand
// with its options and callback.
struct Command {
  std::string_view name;
  void (*add)(CLI::App& app, GlobalOptions& global, int& exitCode);
};

// In the order `tessaly --help` lists them.
constexpr Command kCommands[] = {
    {"script", AddScriptCommand},       {"text", AddTextCommand},     {"rtf", AddRtfCommand},
    {"languages", AddLanguagesCommand}, {"scheme", AddSchemeCommand}, {"tokens", AddTokensCommand},
    {"code", AddCodeCommand},           {"themes", AddThemesCommand},
};

// The global options that take a value, which may stand before the command.
constexpr std::string_view kGlobalValueOptions[] = {"--encoding", "--newline"};
// Accepted as the first word, with no command checked after them.
constexpr std::string_view kGlobalFlags[] = {"--help", "-h", "--version"};

// Exact, case-sensitive match against the table; null when no name matches.
const Command* FindCommand(std::string_view name) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [name](const Command& command) { return command.name == name; });
  return found == std::end(kCommands) ? nullptr : found;
}

// The bare option: its value is the next argument.
bool IsGlobalValueOption(std::string_view arg) {
  return std::find(std::begin(kGlobalValueOptions), std::end(kGlobalValueOptions), arg) !=
         std::end(kGlobalValueOptions);
}

// The joined form, such as "--newline=crlf": the '=' must follow the option name directly, so the
// bare "--newline" does not count here.
bool IsGlobalValueOptionWithValue(std::string_view arg) {
  return std::any_of(std::begin(kGlobalValueOptions), std::end(kGlobalValueOptions),
                     [arg](std::string_view option) {
                       return arg.size() > option.size() && arg.starts_with(option) &&
                              arg[option.size()] == '=';
                     });
}

// The first argument that is neither a global option nor its value, with its index; none
// when there is no such argument.
std::optional<std::size_t> FirstOtherArgument(std::span<const char* const> args) {
  // Index 0 is the program name.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (IsGlobalValueOption(arg)) {
      // When the option is the last argument, i passes the end and the result is none.
      ++i;  // its value
      continue;
    }
    if (IsGlobalValueOptionWithValue(arg)) continue;
    return i;
  }
  return std::nullopt;
}

// Levenshtein distance kept in one row: before row[j] is overwritten, diagonal holds the previous
// row's value at j-1. For example, "tokns" against "tokens" gives 1, one insertion.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The candidate that `word` most likely misspells or shortens, if any is close enough.
std::optional<std::string_view> NearestOf(std::string_view word,
                                          const std::vector<std::string_view>& candidates) {
  // Strips leading dashes, so "--vers" and "--version" compare as "vers" and "version"; an
  // all-dash word becomes empty.
  const auto bare = [](std::string_view text) {
    return text.substr(std::min(text.find_first_not_of('-'), text.size()));
  };
  std::optional<std::string_view> nearest;
  // Only scores 0 to 2 are accepted. The comparison is strict, so on a tie the earlier candidate
  // stays.
  std::size_t best = 3;  // more edits than this, and the word is something else
  for (const std::string_view candidate : candidates) {
    const std::string_view name = bare(candidate);
    const std::string_view typed = bare(word);
    // A prefix scores 0, and the first prefix match then wins: "s" gives "script", not "scheme".
    // An empty typed word is never a prefix match.
    const std::size_t score =
        !typed.empty() && name.starts_with(typed) ? 0 : EditDistance(typed, name);
    if (score < best) {
      best = score;
      nearest = candidate;
    }
  }
  return nearest;
}

// Joins the names in table order as "a, b, ... or z".
std::string CommandList() {
  std::string list;
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    if (i > 0) list += i + 1 == std::size(kCommands) ? " or " : ", ";
    list += kCommands[i].name;
  }
  return list;
}

}  // namespace

std::optional<std::string> CheckCommandWord(std::span<const char* const> args) {
  const std::optional<std::size_t> index = FirstOtherArgument(args);
  // Raised when there are no arguments, or only global value options.
  if (!index) return "a command is required: " + CommandList();
  const std::string_view word = args[*index];
  if (std::find(std::begin(kGlobalFlags), std::end(kGlobalFlags), word) != std::end(kGlobalFlags)) {
    return std::nullopt;
  }
  if (word.starts_with('-')) {
    // A lone "-" and words containing '=' get no suggestion. Only the value options, --help and
    // --version are offered, never -h.
    if (word.size() > 1 && word.find('=') == std::string_view::npos) {
      std::vector<std::string_view> options(std::begin(kGlobalValueOptions),
                                            std::end(kGlobalValueOptions));
      options.push_back("--help");
      options.push_back("--version");
      if (const auto nearest = NearestOf(word, options)) {
        return "unknown option '" + std::string(word) + "'; did you mean '" +
               std::string(*nearest) + "'?";
      }
    }
    return "unknown option '" + std::string(word) + "' before the command";
  }
  if (FindCommand(word) != nullptr) return std::nullopt;
  std::vector<std::string_view> names;
  for (const Command& command : kCommands) names.push_back(command.name);
  if (const auto nearest = NearestOf(word, names)) {
    return "unknown command '" + std::string(word) + "'; did you mean '" + std::string(*nearest) +
           "'?";
  }
  return "unknown command '" + std::string(word) + "'; the commands are " + CommandList();
}

void AddCommands(CLI::App& app, GlobalOptions& global, int& exitCode,
                 std::span<const char* const> args) {
  const std::optional<std::size_t> index = FirstOtherArgument(args);
  // A recognised command is the only one registered. Otherwise every command is added, so help and
  // parse errors can see them all.
  if (const Command* named = index ? FindCommand(args[*index]) : nullptr) {
    named->add(app, global, exitCode);
    return;
  }
  for (const Command& command : kCommands) command.add(app, global, exitCode);
}

}  // namespace tessaly::cli
