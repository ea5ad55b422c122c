// Feeds arbitrary text to the colour scheme loader of a language (the first byte picks the
// language), then saves the styles into that text and loads them into a fresh table: what
// was saved must load back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ini_file.h"
#include "highlight/language_registry.h"
#include "highlight/style_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto languages = tessaly::Languages();
  const tessaly::LanguageInfo& language = languages[data[0] % languages.size()];
  tessaly::IniFile file =
      tessaly::IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  tessaly::StyleTable loaded = language.defaultStyles();
  loaded.Load(file);
  loaded.Save(file);
  tessaly::StyleTable reloaded = language.defaultStyles();
  if (!reloaded.Load(tessaly::IniFile::Parse(file.Text()))) std::abort();
  if (!(reloaded == loaded)) std::abort();
  return 0;
}
