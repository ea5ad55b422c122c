// A language's contexts compiled from its definition and those it refers to: every
// reference resolved, every expression compiled, styles numbered in the lexer's order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "highlight/lexer.h"
#include "langdef/definition.h"
#include "langdef/definition_catalog.h"
#include "langdef/definition_regex.h"

namespace tessaly::langdef {

struct SubPatternRule {
  std::string group;  // a name, when number is -1
  int number = -1;
  Where where = Where::kMatch;
  int style = kNoStyle;
};

struct CompiledContext {
  bool container = false;
  std::unique_ptr<CompiledRegex> match;  // the match, or a container's start (may be null)
  std::unique_ptr<CompiledRegex> end;    // null when none or when it refers to the start
  std::string endTemplate;               // an end that refers to the start, to fill in
  RegexOptions endOptions;
  ContextFlags flags;
  int style = kNoStyle;
  std::vector<int> children;  // nodes
  std::vector<SubPatternRule> subPatterns;
  std::string place;  // "file:line", for messages
};

// A context as included at one place, with the style that inclusion gives it.
struct ContextNode {
  int context = 0;
  int style = kNoStyle;
};

struct Grammar {
  std::string languageId;
  std::string languageName;
  std::vector<std::unique_ptr<CompiledContext>> contexts;
  std::vector<ContextNode> nodes;
  int rootNode = 0;
  int regexSlots = 0;  // expressions of the contexts, each with its Slot()
  // Qualified style names ("def:comment") sorted without regard to case, with the look each
  // maps to; a token's style indexes both.
  std::vector<std::string> styleNames;
  std::vector<StyleSpec> styles;
};

// Builds the grammar of a language from the catalog. Throws DefinitionError naming the file,
// the line and the reason.
std::unique_ptr<Grammar> BuildGrammar(DefinitionCatalog& catalog, const std::string& languageId);

// The look a default style ("def:comment") starts with in our exporters.
StyleSpec DefaultLook(const std::string& defaultStyle);

}  // namespace tessaly::langdef
