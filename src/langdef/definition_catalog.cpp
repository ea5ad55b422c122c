/*
 * Finds syntax definition files in an ordered list of folders and reads them only when asked,
 * caching the results behind one recursive mutex. ScanHeaders reads the header of every .lang file
 * once, keeps the first header per id in folder order, and serves Headers and Problems. FileOf
 * tries the file named after an id before it falls back to that scan. HeaderOf and Load build on
 * FileOf and cache headers, misses included, and whole definitions by id. The public methods take
 * the lock, and FileOf and ScanHeaders run with it already held.
 */
#include "langdef/definition_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace tessaly::langdef {
namespace {

// Ids become file names, so only the characters an id may hold are looked for.
bool IsPlainId(const std::string& id) {
  // Only letters, digits, "-" and "_" pass, so an id such as "../x" never makes a path outside a
  // folder.
  return !id.empty() && id.size() < 128 && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

std::vector<std::string> DefinitionFiles(const std::string& folder) {
  std::vector<std::string> files;
  // With an error code, a missing or unreadable folder yields no files instead of throwing.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".lang") files.push_back(entry.path().string());
  }
  // Sorting means that when two files in one folder share an id, the first by file name is kept.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

DefinitionCatalog::DefinitionCatalog(std::vector<std::string> folders)
    : folders_(std::move(folders)) {}

std::vector<std::string> DefinitionCatalog::DefaultFolders() {
  std::vector<std::string> folders;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string userData;
  // XDG_DATA_HOME wins when it is set and not empty; otherwise HOME=/home/u gives
  // /home/u/.local/share. With neither, only the two system folders are listed.
  if (data && *data) {
    userData = data;
  } else if (home && *home) {
    userData = std::string(home) + "/.local/share";
  }
  if (!userData.empty()) {
    folders.push_back(userData + "/tessaly/language-specs");
    folders.push_back(userData + "/gtksourceview-5/language-specs");
  }
  folders.push_back("/usr/share/gtksourceview-5/language-specs");
  folders.push_back("/usr/share/gtksourceview-4/language-specs");
  return folders;
}

void DefinitionCatalog::ScanHeaders() {
  if (scanned_) return;
  // Set before scanning, so the scan runs once even when files fail, and files added later are
  // never seen.
  scanned_ = true;
  std::set<std::string> seen;
  for (const std::string& folder : folders_) {
    for (const std::string& file : DefinitionFiles(folder)) {
      try {
        LanguageDefinition header = ReadDefinitionHeader(file);
        // Folders are walked in precedence order, so the first header with an id wins and later
        // duplicates are dropped without a problem entry.
        if (seen.insert(header.id).second) headers_.push_back(std::move(header));
      } catch (const DefinitionError& error) {
        problems_.push_back(error.what());
      }
    }
  }
  // The sort comes after the duplicates are removed, so folder order decides which file wins, not
  // id order.
  std::sort(headers_.begin(), headers_.end(),
            [](const auto& a, const auto& b) { return a.id < b.id; });
}

const std::vector<LanguageDefinition>& DefinitionCatalog::Headers() {
  std::lock_guard lock(mutex_);
  ScanHeaders();
  return headers_;
}

const std::vector<std::string>& DefinitionCatalog::Problems() {
  std::lock_guard lock(mutex_);
  ScanHeaders();
  return problems_;
}

// Definitions are usually named after their id, so that file is tried before reading the
// headers of every file.
std::string DefinitionCatalog::FileOf(const std::string& id) {
  // Tries folder/id.lang in precedence order and passes over a file whose header names another id.
  if (IsPlainId(id)) {
    for (const std::string& folder : folders_) {
      const std::string file = folder + "/" + id + ".lang";
      std::error_code error;
      if (!std::filesystem::is_regular_file(file, error)) continue;
      try {
        if (ReadDefinitionHeader(file).id == id) return file;
      } catch (const DefinitionError&) {
        return file;  // reading it whole names the fault
      }
    }
  }
  // Falls back to the full scan, so an id defined in a differently named file is still found.
  ScanHeaders();
  for (const LanguageDefinition& header : headers_) {
    if (header.id == id) return header.fileName;
  }
  // Empty means no readable file defines the id.
  return {};
}

const LanguageDefinition* DefinitionCatalog::HeaderOf(const std::string& id) {
  std::lock_guard lock(mutex_);
  // Misses are cached as null, so an unknown or unreadable id is not looked up again.
  if (const auto found = headerOf_.find(id); found != headerOf_.end()) return found->second.get();
  std::unique_ptr<LanguageDefinition> header;
  if (const std::string file = FileOf(id); !file.empty()) {
    try {
      header = std::make_unique<LanguageDefinition>(ReadDefinitionHeader(file));
    } catch (const DefinitionError&) {
      header = nullptr;
    }
  }
  return headerOf_.emplace(id, std::move(header)).first->second.get();
}

const LanguageDefinition& DefinitionCatalog::Load(const std::string& id) {
  std::lock_guard lock(mutex_);
  // Only successes are cached, so a missing or broken language is searched for, and throws, on
  // every call.
  if (const auto found = loaded_.find(id); found != loaded_.end()) return *found->second;
  const std::string file = FileOf(id);
  if (file.empty()) {
    throw DefinitionError("no syntax definition of the language \"" + id + "\" is installed");
  }
  auto definition = std::make_unique<LanguageDefinition>(ReadDefinitionFile(file));
  // FileOf may return a file whose header failed, so the full read decides, and a file that
  // defines another id is refused rather than cached under this key.
  if (definition->id != id) {
    throw DefinitionError(file + ": defines \"" + definition->id + "\", not \"" + id + "\"");
  }
  // The unique_ptr keeps the definition at one address, so the returned reference outlives later
  // insertions.
  return *loaded_.emplace(id, std::move(definition)).first->second;
}

}  // namespace tessaly::langdef
