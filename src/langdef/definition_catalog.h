// Where syntax definition files are found, read only when a language is asked for.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "langdef/definition.h"

namespace tessaly::langdef {

class DefinitionCatalog {
 public:
  // Folders in order of precedence: a language in an earlier one hides the same id later.
  explicit DefinitionCatalog(std::vector<std::string> folders);

  // The user's folders, then the system's GtkSourceView 5 and 4 folders.
  static std::vector<std::string> DefaultFolders();

  // The header of every definition found, one per id, sorted by id; a file that cannot be
  // read is left out and its error kept for Problems().
  const std::vector<LanguageDefinition>& Headers();
  const std::vector<std::string>& Problems();

  // The header of one language, reading only its file when that is named after it; null
  // when no readable file defines it.
  const LanguageDefinition* HeaderOf(const std::string& id);

  // The whole definition of a language, read once. Throws DefinitionError when no file
  // defines it or its file is broken.
  const LanguageDefinition& Load(const std::string& id);

 private:
  std::string FileOf(const std::string& id);
  void ScanHeaders();

  std::vector<std::string> folders_;
  std::recursive_mutex mutex_;
  bool scanned_ = false;
  std::vector<LanguageDefinition> headers_;
  std::vector<std::string> problems_;
  std::map<std::string, std::unique_ptr<LanguageDefinition>> loaded_;
  std::map<std::string, std::unique_ptr<LanguageDefinition>> headerOf_;
};

}  // namespace tessaly::langdef
