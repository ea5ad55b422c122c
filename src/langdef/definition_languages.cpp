/*
 * Offers the languages of syntax definition files as LanguageInfo entries, leaving out any id
 * already in Languages(). EntryOf builds one Entry per id from a catalog header, and that Entry
 * holds the strings its LanguageInfo is given. ListAll orders the entries and indexes them by mime
 * type. Find, ForFile and ForFirstLine look a language up by name, file name or first line.
 * LexerOf builds an entry's lexer on first use and reaches the catalog through the entry's owner.
 */
#include "langdef/definition_languages.h"

#include <fnmatch.h>
#include <strings.h>

#include <algorithm>

#include "highlight/language_detector.h"

namespace tessaly::langdef {

// The static LexerOf and StylesOf receive only the LanguageInfo, so owner gives them the catalog
// and the warning callback.
struct DefinitionLanguages::Entry : LanguageInfo {
  const DefinitionLanguages* owner = nullptr;
  std::string name, id, extensions, scheme, section, globs, mimeTypes;
  std::vector<std::string> globList;
  // Guards the single lexer build; when it fails, error keeps the message that each later use
  // throws.
  std::once_flag built;
  std::unique_ptr<DefinitionLexer> lexer;
  std::string error;
};

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first, so "go" does not match "golang" as a prefix.
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool OneOfOurs(std::string_view id) {
  for (const LanguageInfo& ours : Languages()) {
    if (ours.id == id) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    // Space separated: {"*.c", "*.h"} gives "*.c *.h".
    if (!out.empty()) out += ' ';
    out += item;
  }
  return out;
}

// "*.go" gives the extension "go"; patterns of other shapes ("Makefile") give none.
std::string ExtensionsOf(const std::vector<std::string>& globs) {
  std::vector<std::string> extensions;
  for (const std::string& glob : globs) {
    // What follows "*." must hold no wildcard: "*.tar.gz" gives "tar.gz", while "*.[ch]" gives
    // nothing.
    if (glob.starts_with("*.") && glob.find_first_of("*?[", 2) == std::string::npos) {
      extensions.push_back(glob.substr(2));
    }
  }
  return Joined(extensions);
}

}  // namespace

DefinitionLanguages::DefinitionLanguages(std::vector<std::string> folders,
                                         DefinitionLexer::Warn warn,
                                         std::vector<std::string> mimeFolders)
    : catalog_(std::move(folders)), warn_(std::move(warn)), mime_(std::move(mimeFolders)) {}

DefinitionLanguages::~DefinitionLanguages() = default;

const LanguageInfo* DefinitionLanguages::EntryOf(const LanguageDefinition& header) const {
  // Hidden definitions and ids already in Languages() get no entry, and the caller sees null.
  if (header.hidden || OneOfOurs(header.id)) return nullptr;
  std::lock_guard lock(mutex_);
  // The first header seen for an id makes the entry, and later calls return that same pointer.
  // ListAll calls this with mutex_ held, so the mutex must allow the same thread to lock it again.
  auto& entry = entries_[header.id];
  if (entry) return entry.get();
  entry = std::make_unique<Entry>();
  entry->owner = this;
  entry->name = header.name;
  entry->id = header.id;
  entry->extensions = ExtensionsOf(header.globs);
  // For the id "go" the scheme is "csgo".
  entry->scheme = "cs" + header.id;
  entry->section = header.section;
  entry->globs = Joined(header.globs);
  entry->globList = header.globs;
  entry->mimeTypes = Joined(header.mimeTypes);
  // The LanguageInfo part is filled last, from the entry's own strings once they are set.
  LanguageInfo& info = *entry;
  info = LanguageInfo{entry->name, entry->id,      entry->extensions, entry->scheme,   &LexerOf,
                      &StylesOf,   entry->section, entry->globs,      entry->mimeTypes};
  return entry.get();
}

void DefinitionLanguages::ListAll() const {
  std::lock_guard lock(mutex_);
  if (listed_) return;
  // Set at once, so only the first call fills all_ and byMimeType_.
  listed_ = true;
  for (const LanguageDefinition& header : catalog_.Headers()) {
    const LanguageInfo* info = EntryOf(header);
    if (!info) continue;
    all_.push_back(info);
    // emplace keeps the first language named for a mime type, and headers arrive sorted by id.
    for (const std::string& type : header.mimeTypes) byMimeType_.emplace(type, info);
  }
  // Ordered by section, then by name without regard to case; the sort is stable, so equal names
  // keep id order.
  std::stable_sort(all_.begin(), all_.end(), [](const LanguageInfo* a, const LanguageInfo* b) {
    if (a->section != b->section) return a->section < b->section;
    return ::strcasecmp(std::string(a->item).c_str(), std::string(b->item).c_str()) < 0;
  });
}

std::span<const LanguageInfo* const> DefinitionLanguages::All() const {
  ListAll();
  return all_;
}

std::vector<std::string> DefinitionLanguages::Problems() const {
  return catalog_.Problems();
}

const LanguageInfo* DefinitionLanguages::Find(std::string_view nameOrExtension) const {
  if (nameOrExtension.empty()) return nullptr;
  // An id is found from its own file, without reading every definition.
  if (const LanguageDefinition* header = catalog_.HeaderOf(std::string(nameOrExtension))) {
    if (header->id == nameOrExtension) return EntryOf(*header);
  }
  // Next come id or name without regard to case, so "GO" finds "go", and then an extension glob,
  // so "py" finds a language with "*.py".
  for (const LanguageInfo* info : All()) {
    if (EqualIgnoringCase(info->id, nameOrExtension) ||
        EqualIgnoringCase(info->item, nameOrExtension)) {
      return info;
    }
  }
  for (const LanguageInfo* info : All()) {
    // Every pointer in all_ comes from EntryOf, so it points at an Entry.
    for (const std::string& glob : static_cast<const Entry*>(info)->globList) {
      if (glob.starts_with("*.") && EqualIgnoringCase(glob.substr(2), nameOrExtension)) {
        return info;
      }
    }
  }
  return nullptr;
}

const LanguageInfo* DefinitionLanguages::ForFile(std::string_view fileName) const {
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept; "-"
  // names no file.
  const std::string name(fileName.substr(fileName.rfind('/') + 1));
  if (name.empty() || name == "-") return nullptr;
  for (const LanguageInfo* info : All()) {
    for (const std::string& glob : static_cast<const Entry*>(info)->globList) {
      // With no flags, fnmatch matches with case. The first language in All's order with a
      // matching glob wins, before any mime lookup.
      if (::fnmatch(glob.c_str(), name.c_str(), 0) == 0) return info;
    }
  }
  std::lock_guard lock(mutex_);
  // A name that no glob matches falls back to the mime types of the name, looked up under the
  // lock.
  return ForMimeTypes(mime_.TypesOfName(name));
}

const LanguageInfo* DefinitionLanguages::ForFirstLine(std::string_view firstLine) const {
  if (firstLine.empty()) return nullptr;
  // ListAll fills byMimeType_, which ForMimeTypes reads, and it runs before this lock is taken.
  ListAll();
  std::lock_guard lock(mutex_);
  if (const LanguageInfo* info = ForMimeTypes(mime_.TypesOfStart(firstLine))) return info;
  // Mime types guessed from the line's start win; only after that is the interpreter compared,
  // exactly, with each id.
  const std::string_view program = InterpreterOf(firstLine);
  if (program.empty()) return nullptr;
  for (const LanguageInfo* info : all_) {
    if (info->id == program) return info;
  }
  return nullptr;
}

// The first type, in the order given, that a definition names.
const LanguageInfo* DefinitionLanguages::ForMimeTypes(const std::vector<std::string>& types) const {
  // Types are tried in the order given, so the earliest type that a definition names decides.
  for (const std::string& type : types) {
    if (const auto found = byMimeType_.find(type); found != byMimeType_.end()) {
      return found->second;
    }
  }
  return nullptr;
}

// A definition's lexer is built when its language is first used; one that cannot be built
// throws its error at every use.
const Lexer& DefinitionLanguages::LexerOf(const LanguageInfo& info) {
  // Entries come in as const LanguageInfo, so const is cast away to build the lexer inside the
  // entry.
  auto& entry = const_cast<Entry&>(static_cast<const Entry&>(info));
  // call_once builds the lexer at most once, even across threads. A DefinitionError is kept as
  // text, while any other exception leaves the flag unset so the build runs again on the next
  // call.
  std::call_once(entry.built, [&entry] {
    try {
      entry.lexer =
          std::make_unique<DefinitionLexer>(entry.owner->catalog_, entry.id, entry.owner->warn_);
    } catch (const DefinitionError& error) {
      entry.error = error.what();
    }
  });
  // A failed build leaves lexer null, so every call throws the same message.
  if (!entry.lexer) throw DefinitionError(entry.error);
  return *entry.lexer;
}

StyleTable DefinitionLanguages::StylesOf(const LanguageInfo& info) {
  // Builds the lexer when needed, so it throws just as LexerOf does.
  return StyleTable(LexerOf(info).Styles());
}

}  // namespace tessaly::langdef
