// Feeds arbitrary text to the settings file loader of a highlighter (the first byte picks the
// language), then saves the attributes into that text and loads them into a fresh
// highlighter: what was saved must load back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ini_file.h"
#include "highlight/highlighter.h"
#include "highlight/language_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto& languages = tessaly::Languages();
  const tessaly::LanguageInfo& language = languages[data[0] % languages.size()];
  tessaly::IniFile file =
      tessaly::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  auto loaded = language.create();
  loaded->LoadFromFile(file);
  loaded->SaveToFile(file);
  auto reloaded = language.create();
  if (!reloaded->LoadFromFile(tessaly::IniFile::Parse(file.Text()))) std::abort();
  for (int i = 0; i < loaded->AttributeCount(); ++i) {
    const tessaly::THighlighterAttributes& a = *loaded->AttributeAt(i);
    const tessaly::THighlighterAttributes& b = *reloaded->AttributeAt(i);
    if (a.Background() != b.Background() || a.Foreground() != b.Foreground() ||
        a.Style() != b.Style()) {
      std::abort();
    }
  }
  return 0;
}
