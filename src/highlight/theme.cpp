/*
 * Builds themes: two are made in code, and the rest are read from GNOME source view style scheme
 * XML files in the folders ThemeFolders lists. AvailableThemes peeks at each file only for its id
 * and name. LoadTheme and ReadSchemeFile read a file fully: any parent scheme is read first, so
 * the child's colours and styles replace the parent's by name, and then each token class takes the
 * first scheme style it names. ThemedStyles puts the chosen theme's looks onto a language's style
 * table, matching each attribute through its token class.
 */
#include "highlight/theme.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>

namespace tessaly {
namespace {

// Real schemes are a few kilobytes; anything far larger is not one, and is not read whole.
constexpr off_t kLargestSchemeFile = off_t{1} << 20;
// Parents and use-style references deeper than this are a loop.
constexpr int kDeepestReference = 16;

// Packs red into the low byte, green into the next and blue into the third: Rgb(0x12, 0x34, 0x56)
// is 0x563412. Each channel must be at most 0xFF, which HexColor's channels never exceed.
constexpr Color Rgb(unsigned red, unsigned green, unsigned blue) {
  return static_cast<Color>(red | (green << 8) | (blue << 16));
}

// Compares the sizes first, so strncasecmp only ever reads as many bytes as both views hold, and
// the views need no terminating NUL.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Has no looks or colours beyond the Theme defaults; languageColours makes ThemedStyles return
// each language's styles untouched.
Theme ClassicTheme() {
  Theme theme;
  theme.id = kClassicTheme;
  theme.name = "Classic (each language's own colours)";
  theme.languageColours = true;
  return theme;
}

// Light, with a colour for every kind that code is read by: strings, numbers, comments and
// preprocessor lines never look like plain text.
Theme ReadableTheme() {
  Theme theme;
  theme.id = kReadableTheme;
  theme.name = "Tessaly (light, every kind coloured)";
  theme.background = Rgb(0xFF, 0xFF, 0xFF);
  theme.foreground = Rgb(0x1F, 0x23, 0x28);
  theme.lineNumberForeground = Rgb(0x8C, 0x95, 0x9F);
  theme.lineNumberBackground = Rgb(0xF6, 0xF8, 0xFA);
  // Each call gives a class a foreground and no background, so the page's background shows behind
  // every token. Classes never set here, kPlain among them, keep the default look of no colour and
  // no font style.
  auto set = [&theme](TokenClass tokenClass, Color foreground, FontStyles style = 0) {
    theme.looks[static_cast<std::size_t>(tokenClass)] = {foreground, kNoColor, style};
  };
  set(TokenClass::kComment, Rgb(0x6A, 0x73, 0x7D), kItalic);
  set(TokenClass::kDocComment, Rgb(0x4E, 0x6E, 0x50), kItalic);
  set(TokenClass::kString, Rgb(0xA3, 0x15, 0x15));
  set(TokenClass::kNumber, Rgb(0x09, 0x86, 0x58));
  set(TokenClass::kConstant, Rgb(0x00, 0x70, 0xC1));
  set(TokenClass::kKeyword, Rgb(0x00, 0x00, 0xCC), kBold);
  set(TokenClass::kType, Rgb(0x26, 0x7F, 0x99));
  set(TokenClass::kBuiltin, Rgb(0x79, 0x5E, 0x26));
  set(TokenClass::kFunction, Rgb(0x79, 0x5E, 0x26));
  set(TokenClass::kVariable, Rgb(0x00, 0x10, 0x80));
  set(TokenClass::kOperator, Rgb(0x5C, 0x26, 0x99));
  set(TokenClass::kPreprocessor, Rgb(0xAF, 0x00, 0xDB));
  set(TokenClass::kEmbedded, Rgb(0x8A, 0x4B, 0x08));
  set(TokenClass::kInstruction, Rgb(0xAF, 0x00, 0xDB));
  set(TokenClass::kSpecialChar, Rgb(0xEE, 0x00, 0x00));
  set(TokenClass::kTag, Rgb(0x80, 0x00, 0x00), kBold);
  set(TokenClass::kAttribute, Rgb(0xC5, 0x00, 0x00));
  set(TokenClass::kNamespace, Rgb(0xC5, 0x00, 0x00), kItalic);
  set(TokenClass::kNamespaceValue, Rgb(0x04, 0x51, 0xA5), kItalic);
  set(TokenClass::kError, Rgb(0xCD, 0x31, 0x31), kBold | kUnderline);
  return theme;
}

std::vector<Theme> ShippedThemes() {
  return {ClassicTheme(), ReadableTheme()};
}

// An unset variable and one set to the empty string both give the fallback.
std::string EnvOr(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

// Lists only names that end in a lower-case ".xml" with something before it, each with the
// folder's path in front. A folder that cannot be opened gives an empty list. The sort fixes the
// order within a folder, and so decides which of two files with one id wins in AvailableThemes,
// whatever order readdir returns.
std::vector<std::string> SchemeFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".xml") {
      files.push_back(folder + "/" + std::string(name));
    }
  }
  ::closedir(dir);
  std::sort(files.begin(), files.end());
  return files;
}

// The file whole, if it is a regular file of a scheme's size.
std::string ReadSchemeBytes(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw ThemeError("cannot read theme '" + path + "': " + std::strerror(errno));
  struct stat info {};
  std::string problem;
  // The checks run on the open descriptor, so the size and kind examined belong to the file that
  // is actually read; a directory or device is refused before any read.
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = "it is not a regular file";
  } else if (info.st_size > kLargestSchemeFile) {
    problem = "it is larger than a style scheme can be (1 MiB)";
  }
  std::string bytes;
  if (problem.empty()) {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    // Reads exactly the size fstat gave. EINTR retries the same read, and a read of 0 bytes before
    // the end means the file got shorter.
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        problem = got < 0 ? std::strerror(errno) : "it shrank while being read";
        break;
      }
      done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  // The descriptor is already closed on every path that gets past open, including the failing
  // ones.
  if (!problem.empty()) throw ThemeError("cannot read theme '" + path + "': " + problem);
  return bytes;
}

// One <style> of a scheme as written; the attributes it leaves out are absent.
struct StyleDeclaration {
  std::optional<std::string> foreground;
  std::optional<std::string> background;
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::string useStyle;
};

// A scheme file as read, with its parent's colours and styles merged under its own.
struct SchemeDocument {
  std::string id;
  std::string name;
  std::map<std::string, std::string> colors;
  std::map<std::string, StyleDeclaration> styles;
};

// Case is ignored for "true", and "1" is the only other true value. Any other text that is
// present, "yes" included, gives false rather than absent.
std::optional<bool> BooleanAttribute(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  const std::string_view value = attribute.value();
  return EqualIgnoringCase(value, "true") || value == "1";
}

// Underlines are single, double, low or error; "none" and "false" are none.
std::optional<bool> UnderlineAttribute(const pugi::xml_node& node) {
  const pugi::xml_attribute attribute = node.attribute("underline");
  if (!attribute) return std::nullopt;
  const std::string_view value = attribute.value();
  // Any word other than "none" or "false", including one not listed above, counts as an underline.
  return !(EqualIgnoringCase(value, "none") || EqualIgnoringCase(value, "false") || value.empty());
}

// The weight attribute overrides bold: a name from semibold up, or a number from 600 up.
std::optional<bool> BoldAttribute(const pugi::xml_node& node) {
  const pugi::xml_attribute weight = node.attribute("weight");
  if (!weight) return BooleanAttribute(node, "bold");
  const std::string_view value = weight.value();
  // An all-digit weight is compared as text: with three digits, "700" >= "600" is true and "500"
  // is false. More than three digits always counts as bold, and fewer never does.
  if (!value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos) {
    return value.size() > 3 || (value.size() == 3 && value >= "600");
  }
  // Once a weight is present it decides, even when bold is also given. Lighter names such as
  // "normal", and unknown names, fall through to false.
  for (const std::string_view heavy : {"semibold", "bold", "ultrabold", "heavy", "ultraheavy"}) {
    if (EqualIgnoringCase(value, heavy)) return true;
  }
  return false;
}

// An attribute is absent only when the element omits it. use-style is empty when missing, and
// FindStyle takes an empty use-style as the end of a chain.
StyleDeclaration ReadStyle(const pugi::xml_node& node) {
  StyleDeclaration style;
  if (const auto value = node.attribute("foreground")) style.foreground = value.value();
  if (const auto value = node.attribute("background")) style.background = value.value();
  style.bold = BoldAttribute(node);
  style.italic = BooleanAttribute(node, "italic");
  style.underline = UnderlineAttribute(node);
  style.strikethrough = BooleanAttribute(node, "strikethrough");
  style.useStyle = node.attribute("use-style").value();
  return style;
}

// Matches ids without case and returns the first match, so the earlier entry in AvailableThemes'
// order wins. The pointer points into the given vector and is valid only while that vector lives.
const ThemeEntry* FindEntry(const std::vector<ThemeEntry>& entries, std::string_view id) {
  for (const ThemeEntry& entry : entries) {
    if (EqualIgnoringCase(entry.id, id)) return &entry;
  }
  return nullptr;
}

// depth counts the parent schemes already followed from the file first asked for; ReadSchemeFile
// starts it at 0.
SchemeDocument ReadSchemeDocument(const std::string& path, int depth) {
  const std::string bytes = ReadSchemeBytes(path);
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    throw ThemeError("cannot read theme '" + path + "': " + parsed.description() + " at byte " +
                     std::to_string(parsed.offset));
  }
  const pugi::xml_node root = xml.child("style-scheme");
  if (!root) throw ThemeError("cannot read theme '" + path + "': it holds no <style-scheme>");
  SchemeDocument document;
  // The parent is read first into document, so the loops below overwrite its colours and styles
  // name by name and add new ones, while names that only the parent has stay.
  if (const std::string_view parent = root.attribute("parent-scheme").value(); !parent.empty()) {
    // No visited files are tracked; the chain is cut after kDeepestReference parents, which also
    // stops a scheme that names itself.
    if (depth >= kDeepestReference) {
      throw ThemeError("cannot read theme '" + path + "': its parent schemes form a loop");
    }
    // Every theme folder is scanned again for each parent. A shipped theme has no file, so a
    // parent naming one is reported as not installed.
    const std::vector<ThemeEntry> entries = AvailableThemes();
    const ThemeEntry* entry = FindEntry(entries, parent);
    if (entry == nullptr || entry->file.empty()) {
      throw ThemeError("cannot read theme '" + path + "': its parent scheme '" +
                       std::string(parent) + "' is not installed");
    }
    document = ReadSchemeDocument(entry->file, depth + 1);
  }
  // The id and name are always this file's own and never inherited; a missing name falls back to
  // _name and then to the id.
  document.id = root.attribute("id").value();
  document.name = root.attribute("name").value();
  if (document.name.empty()) document.name = root.attribute("_name").value();
  if (document.id.empty()) throw ThemeError("cannot read theme '" + path + "': it has no id");
  if (document.name.empty()) document.name = document.id;
  for (const pugi::xml_node color : root.children("color")) {
    document.colors[color.attribute("name").value()] = color.attribute("value").value();
  }
  for (const pugi::xml_node style : root.children("style")) {
    document.styles[style.attribute("name").value()] = ReadStyle(style);
  }
  return document;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the alpha dropped), else nothing.
std::optional<Color> HexColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  for (const char c : text) {
    if (HexDigit(c) < 0) return std::nullopt;
  }
  auto channel = [&text](int index) {
    // Three digits are doubled by multiplying by 17, so "#abc" gives 0xAA, 0xBB and 0xCC.
    // Otherwise each pair of digits is one channel, and digits past the sixth (the alpha) are
    // never read.
    if (text.size() == 3) return HexDigit(text[index]) * 17;
    return HexDigit(text[2 * index]) * 16 + HexDigit(text[2 * index + 1]);
  };
  return Rgb(channel(0), channel(1), channel(2));
}

// The few colour names that schemes give as "#name"; a name not known here, and the
// translucent "#rgba(...)" forms, give no colour, so the page's own shows.
std::optional<Color> NamedColor(std::string_view text) {
  struct Named {
    std::string_view name;
    Color color;
  };
  constexpr Named kNames[] = {
      {"black", kBlack},
      {"white", kWhite},
      {"red", kRed},
      {"green", kGreen},
      {"blue", kBlue},
      {"yellow", kYellow},
      {"magenta", kFuchsia},
      {"cyan", kAqua},
      {"gray", kGray},
      {"grey", kGray},
      {"orange", Rgb(0xFF, 0xA5, 0x00)},
      {"purple", kPurple},
      {"brown", Rgb(0xA5, 0x2A, 0x2A)},
      {"darkred", kMaroon},
      {"beige", Rgb(0xF5, 0xF5, 0xDC)},
  };
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  for (const Named& named : kNames) {
    if (EqualIgnoringCase(named.name, text)) return named.color;
  }
  return std::nullopt;
}

// Follows one level of the scheme's <color> palette: foreground="blue1" with <color name="blue1"
// value="#abc"/> becomes "#abc", which is then read as hex or as a known name. A palette value
// that is itself a palette name is not followed again, and a bare word without '#' gives kNoColor.
Color ResolveColor(const SchemeDocument& document, const std::optional<std::string>& value) {
  if (!value) return kNoColor;
  std::string_view text = *value;
  if (const auto named = document.colors.find(std::string(text)); named != document.colors.end()) {
    text = named->second;
  }
  if (const auto hex = HexColor(text)) return *hex;
  return NamedColor(text).value_or(kNoColor);
}

// The declaration a style name stands for, following use-style; null when the scheme does
// not define it.
const StyleDeclaration* FindStyle(const SchemeDocument& document, std::string_view name) {
  // Each use-style step counts toward kDeepestReference, so a cycle such as a -> b -> a gives null
  // instead of looping. A use-style that names an undefined style also gives null, even when the
  // referring style sets attributes of its own.
  for (int depth = 0; depth < kDeepestReference; ++depth) {
    const auto found = document.styles.find(std::string(name));
    if (found == document.styles.end()) return nullptr;
    if (found->second.useStyle.empty()) return &found->second;
    name = found->second.useStyle;
  }
  return nullptr;
}

ThemeLook LookOfStyle(const SchemeDocument& document, const StyleDeclaration& style) {
  ThemeLook look;
  look.foreground = ResolveColor(document, style.foreground);
  look.background = ResolveColor(document, style.background);
  // Attributes a style leaves out are simply off; they are not inherited from text or from another
  // style.
  if (style.bold.value_or(false)) look.style |= kBold;
  if (style.italic.value_or(false)) look.style |= kItalic;
  if (style.underline.value_or(false)) look.style |= kUnderline;
  if (style.strikethrough.value_or(false)) look.style |= kStrikeOut;
  return look;
}

Theme ThemeOfDocument(const SchemeDocument& document, const std::string& path) {
  Theme theme;
  theme.id = document.id;
  theme.name = document.name;
  theme.file = path;
  // The text style replaces the Theme defaults only where it gives a colour, so a scheme without
  // one keeps black text on white.
  if (const StyleDeclaration* text = FindStyle(document, "text")) {
    const ThemeLook look = LookOfStyle(document, *text);
    if (look.foreground != kNoColor) theme.foreground = look.foreground;
    if (look.background != kNoColor) theme.background = look.background;
  }
  if (const StyleDeclaration* numbers = FindStyle(document, "line-numbers")) {
    const ThemeLook look = LookOfStyle(document, *numbers);
    if (look.foreground != kNoColor) theme.lineNumberForeground = look.foreground;
    // Unlike the foreground, the line-number background is copied even when unset, so kNoColor
    // makes the gutter take the page's background.
    theme.lineNumberBackground = look.background;
  }
  for (const TokenClassInfo& info : TokenClasses()) {
    // schemeStyles holds up to three names, with empty slots after the last. The first name that
    // the scheme defines, through use-style, wins. With no match the class keeps the empty look,
    // e.g. kString in a scheme with neither def:string nor def:constant.
    for (const std::string_view name : info.schemeStyles) {
      if (name.empty()) break;
      if (const StyleDeclaration* style = FindStyle(document, name)) {
        theme.looks[static_cast<std::size_t>(info.tokenClass)] = LookOfStyle(document, *style);
        break;
      }
    }
  }
  return theme;
}

// The id and name of a scheme file without reading its styles or parent; nothing when it is
// not one.
std::optional<ThemeEntry> PeekScheme(const std::string& path) {
  // A file that cannot be read, fails to parse or has no id is skipped quietly, so one broken file
  // does not hide the other schemes.
  try {
    const std::string bytes = ReadSchemeBytes(path);
    pugi::xml_document xml;
    if (!xml.load_buffer(bytes.data(), bytes.size())) return std::nullopt;
    const pugi::xml_node root = xml.child("style-scheme");
    // With no <style-scheme> root, pugixml's empty node gives empty attribute values, and the
    // empty id then rejects the file.
    ThemeEntry entry{root.attribute("id").value(), root.attribute("name").value(), path};
    if (entry.name.empty()) entry.name = root.attribute("_name").value();
    if (entry.id.empty()) return std::nullopt;
    if (entry.name.empty()) entry.name = entry.id;
    return entry;
  } catch (const ThemeError&) {
    return std::nullopt;
  }
}

// A slash anywhere, or a ".xml" ending in any case, marks a path: "dark.XML" is a file, while
// ".xml" alone, only four characters, is looked up as an id.
bool NamesFile(std::string_view idOrFile) {
  return idOrFile.find('/') != std::string_view::npos ||
         (idOrFile.size() > 4 && EqualIgnoringCase(idOrFile.substr(idOrFile.size() - 4), ".xml"));
}

}  // namespace

std::vector<std::string> ThemeFolders() {
  // An unset HOME with no XDG_DATA_HOME leaves the user's folder empty, and the loop below skips
  // it.
  const std::string home = EnvOr("HOME", "");
  std::vector<std::string> dataFolders{
      EnvOr("XDG_DATA_HOME", home.empty() ? std::string() : home + "/.local/share")};
  const std::string systemList = EnvOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  std::string_view systemFolders = systemList;
  // Splits on ':' and keeps each piece. An empty piece, as in "a::b", is skipped below, and a
  // trailing colon ends the loop without adding a piece.
  while (!systemFolders.empty()) {
    const auto colon = systemFolders.find(':');
    dataFolders.emplace_back(systemFolders.substr(0, colon));
    if (colon == std::string_view::npos) break;
    systemFolders.remove_prefix(colon + 1);
  }
  std::vector<std::string> folders;
  for (const std::string& data : dataFolders) {
    if (data.empty()) continue;
    // Within each data folder gtksourceview-5 comes before gtksourceview-4. With the user's folder
    // first, the first-wins rule of AvailableThemes prefers the user's copy, and a version 5 copy
    // over a version 4 one from the same folder.
    folders.push_back(data + "/gtksourceview-5/styles");
    folders.push_back(data + "/gtksourceview-4/styles");
  }
  return folders;
}

std::vector<ThemeEntry> AvailableThemes() {
  std::vector<ThemeEntry> entries;
  // Shipped entries come first, with an empty file, so a scheme file that has a shipped theme's id
  // is never listed.
  for (const Theme& theme : ShippedThemes()) entries.push_back({theme.id, theme.name, ""});
  for (const std::string& folder : ThemeFolders()) {
    for (const std::string& file : SchemeFilesIn(folder)) {
      std::optional<ThemeEntry> entry = PeekScheme(file);
      if (entry && FindEntry(entries, entry->id) == nullptr) entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

Theme ReadSchemeFile(const std::string& path) {
  return ThemeOfDocument(ReadSchemeDocument(path, 0), path);
}

Theme LoadTheme(std::string_view idOrFile) {
  // A path skips the id lookup entirely, even when its file has a shipped theme's id.
  if (NamesFile(idOrFile)) return ReadSchemeFile(std::string(idOrFile));
  // Shipped themes are tried before any folder is scanned, so loading them reads no files.
  for (Theme& theme : ShippedThemes()) {
    if (EqualIgnoringCase(theme.id, idOrFile)) return std::move(theme);
  }
  const std::vector<ThemeEntry> entries = AvailableThemes();
  if (const ThemeEntry* entry = FindEntry(entries, idOrFile)) return ReadSchemeFile(entry->file);
  std::string known;
  for (const ThemeEntry& entry : entries) known += (known.empty() ? "" : ", ") + entry.id;
  throw ThemeError("unknown theme '" + std::string(idOrFile) + "' (known: " + known +
                   "; or give a scheme file)");
}

StyleTable ThemedStyles(const Theme& theme, const StyleTable& languageStyles) {
  // For classic the language's table comes back unchanged. Otherwise the copy keeps everything of
  // each style except its colours and font style.
  if (theme.languageColours) return languageStyles;
  StyleTable styles = languageStyles;
  for (int index = 0; index < styles.Count(); ++index) {
    Style& style = styles[index];
    // An attribute name that ClassOfAttribute does not know maps to kPlain. The kPlain look is no
    // colour and no font style, both in the readable theme and in themes read from schemes.
    const ThemeLook& look = theme.LookOf(ClassOfAttribute(style.name));
    style.foreground = look.foreground;
    style.background = look.background;
    style.fontStyle = look.style;
  }
  return styles;
}

}  // namespace tessaly
