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
#include "langdef/mime_database.h"

namespace tessaly::langdef {

class DefinitionLanguages final : public LanguageProvider {
 public:
  // `warn` receives a lexer's warning about a definition it gave up on, once per lexer. The
  // MIME database tells files of the definitions' MIME types by their names and starts.
  explicit DefinitionLanguages(
      std::vector<std::string> folders = DefinitionCatalog::DefaultFolders(),
      DefinitionLexer::Warn warn = {},
      std::vector<std::string> mimeFolders = MimeDatabase::DefaultFolders());
  ~DefinitionLanguages();

  // Every language with a definition that is not hidden and whose id is not one of ours,
  // by section and then by name.
  std::span<const LanguageInfo* const> All() const override;
  const LanguageInfo* Find(std::string_view nameOrExtension) const override;
  // By the definitions' own file name patterns, then by the patterns of their MIME types.
  const LanguageInfo* ForFile(std::string_view fileName) const override;
  // By the magic of the definitions' MIME types ("#!/bin/sh" is a shell script), then by a
  // "#!" interpreter named as a definition's id ("#!/usr/bin/env ruby").
  const LanguageInfo* ForFirstLine(std::string_view firstLine) const override;

  // Definitions that could not be read, each naming the file, the line and the reason.
  std::vector<std::string> Problems() const;

 private:
  struct Entry;
  const LanguageInfo* EntryOf(const LanguageDefinition& header) const;
  void ListAll() const;
  const LanguageInfo* ForMimeTypes(const std::vector<std::string>& types) const;
  static const Lexer& LexerOf(const LanguageInfo& info);
  static StyleTable StylesOf(const LanguageInfo& info);

  mutable DefinitionCatalog catalog_;
  DefinitionLexer::Warn warn_;
  mutable std::recursive_mutex mutex_;
  mutable std::map<std::string, std::unique_ptr<Entry>> entries_;
  mutable bool listed_ = false;
  mutable std::vector<const LanguageInfo*> all_;
  mutable std::map<std::string, const LanguageInfo*, std::less<>> byMimeType_;
  mutable MimeDatabase mime_;
};

}  // namespace tessaly::langdef
