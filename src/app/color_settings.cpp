/*
 * Edits colour styles for one language at a time on a private copy of a working highlighter, so
 * the preview can change without touching the highlighter in use. ShowLanguage must come first: it
 * records the language and the working highlighter, makes the copy for that language if there is
 * none yet, and fills it with the working highlighter's encoding and styles. The per-style
 * setters, ClearAll, RestoreDefaults, StartFromTheme and LoadFromFile all change the copy's
 * styles. Only Ok writes them back to the working highlighter. Scheme files are saved and loaded
 * through dialogs that start in schemeFolder_.
 */
#include "app/color_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <utility>

#include "app/program_folders.h"
#include "highlight/theme.h"

namespace tessaly {
namespace {

// Uses XDG_DATA_HOME when it is set and non-empty; otherwise falls back to HOME, or to "." when
// HOME is unset or empty. For example, HOME=/home/u with no XDG_DATA_HOME gives
// /home/u/.local/share/tessaly.
std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::string(data) + "/tessaly";
  }
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tessaly";
}

// Used by LoadFromFile: 1 << 20 is 1048576 bytes, and a file of exactly that size still passes.
constexpr off_t kMaxSchemeBytes = 1 << 20;

// False for a missing path, for a file that is not a directory, or for a folder the process may
// not write to.
bool IsWritableFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), W_OK) == 0;
}

// Short samples per language id that bring out most of its attributes in the preview.
constexpr std::pair<std::string_view, std::string_view> kSamples[] = {
    {"html",
     "<!-- comment -->\n<p class=\"note\">Fish &amp; chips</p>\n<% Response.Write(\"asp\") %>"},
    {"perl", "# comment\nuse strict;\nmy $name = \"world\";\nprint \"Hello $name\\n\" if 1 == 1;"},
    {"php", "<?php\n// comment\n$total = 42 + 1;\necho \"Total: $total\";\n?>"},
    {"javascript", "// comment\nfunction greet(name) {\n  return \"Hello \" + name + 1;\n}"},
    {"java",
     "/** Documentation */\npublic class Hello {\n  // comment\n  int count = 42;\n"
     "  String text = \"Hello\";\n}"},
    {"asp", "' comment\nDim total\ntotal = 42 + 1\nResponse.Write \"Total: \" & total"},
    {"css",
     "/* comment */\nbody {\n  color: #336699;\n  font-family: \"Courier New\";\n"
     "  margin: 10px;\n}"},
    {"xml",
     "<?xml version=\"1.0\"?>\n<!DOCTYPE note>\n<!-- comment -->\n"
     "<note xmlns:x=\"urn:x\" lang=\"en\">Fish &amp; chips<![CDATA[ raw ]]></note>"},
    {"sql", "-- comment\nSELECT name, COUNT(*) FROM users\nWHERE id = 42 AND name = 'Ann';"},
    {"cpp",
     "#include <stdio.h>\n// comment\nint main(void) {\n  printf(\"%d\\n\", 42);\n  return 0;\n}"},
    {"python", "# comment\ndef greet(name):\n    return \"Hello \" + name * 2"},
    {"basic", "' comment\nDim Total As Integer\nTotal = 42 + 1\nPrint \"Total: \"; Total"},
    {"pascal",
     "{ comment }\nprocedure Greet;\nbegin\n  WriteLn('Hello', 42);\n  asm nop end;\nend;"},
};

}  // namespace

// One empty copy slot per language; ShowLanguage fills a slot the first time that language is
// shown.
ColorSettings::ColorSettings(Desktop& desktop, std::string schemeFolder)
    : desktop_(desktop), schemeFolder_(std::move(schemeFolder)), copies_(languages_.size()) {}

std::vector<std::string> ColorSettings::ShowLanguage(int language, Highlighter& working) {
  language_ = language;
  working_ = &working;
  // The working instance's lexer is the language's, so the copy is made from it without
  // building anything again.
  if (!copies_[language])
    copies_[language] = std::make_unique<Highlighter>(working.lexer(), working.styles());
  // An existing copy may still hold edits that were never confirmed with Ok; setting the working
  // styles again drops them.
  Highlighter& copy = instance();
  copy.SetEncoding(working.encoding());
  copy.SetStyles(working.styles());
  // Names come in style-table order, so a name's position is the index that SetForeground,
  // SetBackground and SetFontStyle expect.
  std::vector<std::string> names;
  for (const Style& style : working.styles()) names.push_back(style.name);
  return names;
}

template <class Change>
void ColorSettings::ChangeStyle(int index, Change change) {
  // The change is made on a copy of the table and then set whole, so the highlighter receives it
  // through SetStyles.
  StyleTable styles = instance().styles();
  // An index outside the table, such as -1 or Count(), changes nothing and reports no error.
  if (index < 0 || index >= styles.Count()) return;
  change(styles[index]);
  instance().SetStyles(std::move(styles));
}

void ColorSettings::SetForeground(int index, Color color) {
  ChangeStyle(index, [color](Style& style) { style.foreground = color; });
}

void ColorSettings::SetBackground(int index, Color color) {
  ChangeStyle(index, [color](Style& style) { style.background = color; });
}

void ColorSettings::SetFontStyle(int index, FontStyles fontStyle) {
  ChangeStyle(index, [fontStyle](Style& style) { style.fontStyle = fontStyle; });
}

std::string_view ColorSettings::PreviewSample() const {
  // Any language id without an entry in kSamples gets an empty sample.
  for (const auto& [id, sample] : kSamples) {
    if (id == language().id) return sample;
  }
  return {};
}

void ColorSettings::ClearAll() {
  StyleTable styles = instance().styles();
  for (int i = 0; i < styles.Count(); ++i) {
    // kNoColor and a font style of 0 strip every attribute of its colours and styles, unlike
    // RestoreDefaults.
    styles[i].foreground = kNoColor;
    styles[i].background = kNoColor;
    styles[i].fontStyle = 0;
  }
  instance().SetStyles(std::move(styles));
}

void ColorSettings::RestoreDefaults() {
  instance().SetStyles(language().defaultStyles());
}

void ColorSettings::StartFromTheme(const std::string& themeId) {
  try {
    // If the theme cannot be loaded, only ThemeError is caught and the copy keeps its styles;
    // other exceptions propagate.
    instance().SetStyles(ThemedStyles(LoadTheme(themeId), language().defaultStyles()));
  } catch (const ThemeError& error) {
    desktop_.ShowError(error.what());
  }
}

void ColorSettings::Ok() {
  // Does nothing until ShowLanguage has set working_.
  if (working_) working_->SetStyles(instance().styles());
}

std::string ColorSettings::SchemeFolderPath() {
  // The folder beside the executable is preferred only when it already exists and is writable; the
  // fallback folder may not exist yet.
  const std::string beside = ExecutableFolder() + "/ColorSchemes";
  if (IsWritableFolder(beside)) return beside;
  return UserDataFolder() + "/ColorSchemes";
}

FileDialogRequest ColorSettings::SchemeDialog(const std::string& title) const {
  // A folder that cannot be made is no error: the dialog then opens wherever it likes.
  std::error_code ignored;
  // Uses the error_code overload, so a failure is ignored instead of thrown.
  std::filesystem::create_directories(schemeFolder_, ignored);
  const std::string item(language().item);
  const std::string extension(language().schemeExtension);
  return {.title = title,
          .filter = item + " Color Scheme|*." + extension + "|All Files (*.*)|*.*",
          .defaultExtension = extension,
          .initialFolder = IsWritableFolder(schemeFolder_) ? schemeFolder_ : std::string()};
}

void ColorSettings::SaveToFile() {
  const std::string item(language().item);
  const auto name =
      desktop_.ChooseFileToSave(SchemeDialog("Save " + item + " Color Scheme to File"));
  if (!name) return;
  try {
    instance().styles().SaveToFile(*name);
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
  }
}

void ColorSettings::LoadFromFile() {
  const std::string item(language().item);
  const auto name =
      desktop_.ChooseFileToOpen(SchemeDialog("Load " + item + " Color Scheme to File"));
  if (!name) return;
  // A scheme holds a few lines per attribute; anything far larger is some other file, which
  // is not read into memory whole.
  struct stat info {};
  // The size check is skipped when stat fails or the path is not a regular file; the read below
  // then reports its own error.
  if (::stat(name->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size > kMaxSchemeBytes) {
    desktop_.ShowError("cannot open '" + *name + "': larger than 1 MiB, not a colour scheme");
    return;
  }
  // A missing file or one without this language's sections changes nothing, silently; only
  // a file that exists but cannot be read is worth a message.
  try {
    // Loading into a copy and setting it only after LoadFromFile returns means a read that throws
    // leaves the shown styles unchanged.
    StyleTable styles = instance().styles();
    styles.LoadFromFile(*name);
    instance().SetStyles(std::move(styles));
  } catch (const std::exception& error) {
    desktop_.ShowError(error.what());
  }
}

}  // namespace tessaly
