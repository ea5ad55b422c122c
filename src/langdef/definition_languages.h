// The installed syntax definitions as languages of the code commands and the desktop
// program, beside our own.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "highlight/language_registry.h"
#include "langdef/definition_catalog.h"
#include "langdef/definition_lexer.h"

namespace tessaly::langdef {

class DefinitionLanguages final : public LanguageProvider {
 public:
  // `warn` receives a lexer's warning about a definition it gave up on, once per lexer.
  explicit DefinitionLanguages(
      std::vector<std::string> folders = DefinitionCatalog::DefaultFolders(),
      DefinitionLexer::Warn warn = {});
  ~DefinitionLanguages();

  // Every language with a definition that is not hidden and whose id is not one of ours,
  // by section and then by name.
  std::span<const LanguageInfo* const> All() const override;
  const LanguageInfo* Find(std::string_view nameOrExtension) const override;
  const LanguageInfo* ForFile(std::string_view fileName) const override;

  // Definitions that could not be read, each naming the file, the line and the reason.
  std::vector<std::string> Problems() const;

 private:
  struct Entry;
  const LanguageInfo* EntryOf(const LanguageDefinition& header) const;
  void ListAll() const;
  static const Lexer& LexerOf(const LanguageInfo& info);
  static StyleTable StylesOf(const LanguageInfo& info);

  mutable DefinitionCatalog catalog_;
  DefinitionLexer::Warn warn_;
  mutable std::recursive_mutex mutex_;
  mutable std::map<std::string, std::unique_ptr<Entry>> entries_;
  mutable bool listed_ = false;
  mutable std::vector<const LanguageInfo*> all_;
};

}  // namespace tessaly::langdef
