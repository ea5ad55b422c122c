// Themes: the page's background and foreground and a look for every token class. `classic`
// keeps each language's own colours; the others come from the style schemes of the GNOME
// source view, read from the folders where Debian and the user install them.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "highlight/colors.h"
#include "highlight/style_table.h"
#include "highlight/token_class.h"

namespace tessaly {

// The look of a token class; kNoColor means the page's own colour.
struct ThemeLook {
  Color foreground = kNoColor;
  Color background = kNoColor;
  FontStyles style = 0;

  bool operator==(const ThemeLook&) const = default;
};

struct Theme {
  std::string id;    // "solarized-dark", as --theme names it
  std::string name;  // "Solarized Dark", as people read it
  std::string file;  // the scheme file; empty for a theme shipped in the program
  Color background = kWhite;
  Color foreground = kBlack;
  Color lineNumberForeground = kGray;
  Color lineNumberBackground = kNoColor;  // the page's background
  std::array<ThemeLook, kTokenClassCount> looks{};
  // True for `classic`: each language keeps the colours of its attributes (and of the
  // user's scheme files) instead of taking them from the theme.
  bool languageColours = false;

  const ThemeLook& LookOf(TokenClass tokenClass) const {
    return looks[static_cast<std::size_t>(tokenClass)];
  }
};

// A theme that cannot be found or read; what() names it and says why.
class ThemeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kClassicTheme = "classic";
// The theme of the CSS markup styles when none is chosen: every kind of token has a colour.
inline constexpr std::string_view kReadableTheme = "tessaly";

// The folders searched for scheme files, the user's first: styles/ under gtksourceview-5 and
// gtksourceview-4 in $XDG_DATA_HOME (~/.local/share) and in each of $XDG_DATA_DIRS
// (/usr/local/share:/usr/share).
std::vector<std::string> ThemeFolders();

struct ThemeEntry {
  std::string id;
  std::string name;
  std::string file;  // empty for a shipped theme
};

// The shipped themes, then every scheme file in the theme folders by id; a scheme whose id
// an earlier one already has (a user's own copy of a system scheme) hides the later one.
// Files that cannot be read are left out.
std::vector<ThemeEntry> AvailableThemes();

// The theme of that id (case ignored) or, for a name that holds a slash or ends in ".xml",
// that scheme file. Throws ThemeError naming the theme and the reason, with the ids known
// when none has that id.
Theme LoadTheme(std::string_view idOrFile);

// Reads one scheme file; a parent scheme is looked up by id among AvailableThemes().
Theme ReadSchemeFile(const std::string& path);

// The styles of a language under the theme: for `classic` the language's own, for the
// others each attribute takes the look of its token class.
StyleTable ThemedStyles(const Theme& theme, const StyleTable& languageStyles);

}  // namespace tessaly
