// A syntax definition file as read: the language's metadata, its styles, its named regular
// expressions and its tree of contexts, with every reference still a name.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaly::langdef {

// A definition that cannot be used; the message names the file, the line and the reason.
class DefinitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options of one expression, on top of the language's defaults.
struct RegexOptions {
  bool caseless = false;
  bool extended = false;
  bool dupnames = false;
  bool dotAll = false;
};

struct RegexText {
  std::string pattern;
  RegexOptions options;
  int line = 0;
};

struct StyleDefinition {
  std::string id;     // qualified, "c:preprocessor"
  std::string name;   // shown to the user
  std::string mapTo;  // qualified, or empty
};

// The prefix and suffix in force for a run of keywords.
struct KeywordGroup {
  RegexText prefix;
  RegexText suffix;
  std::vector<RegexText> keywords;
};

// The attributes of a context that say how it starts, ends and paints, as written.
struct ContextFlags {
  bool extendParent = true;
  bool endAtLineEnd = false;
  bool endParent = false;
  bool firstLineOnly = false;
  bool onceOnly = false;
  bool styleInside = false;
};

enum class ContextKind { kSimple, kContainer, kKeywords, kSubPattern, kReference };
enum class Where { kMatch, kStart, kEnd };

struct ContextDefinition {
  ContextKind kind = ContextKind::kContainer;
  std::string id;        // qualified, or empty for an anonymous context
  std::string styleRef;  // qualified, or empty
  int line = 0;

  bool hasMatch = false, hasStart = false, hasEnd = false;
  RegexText match, start, end;
  std::vector<KeywordGroup> keywordGroups;

  ContextFlags flags;
  std::vector<std::string> classes;
  std::vector<std::string> classesDisabled;

  // Sub-pattern contexts.
  std::string subPattern;
  Where where = Where::kMatch;

  // Reference contexts: the qualified id, with ":*" kept when all children are meant.
  std::string ref;
  bool ignoreStyle = false;
  bool original = false;

  std::vector<ContextDefinition> children;
};

struct Replacement {
  std::string id;   // qualified
  std::string ref;  // qualified
};

struct NamedRegex {
  std::string id;
  RegexText regex;
};

struct LanguageDefinition {
  std::string fileName;
  std::string id;
  std::string name;
  std::string section;
  bool hidden = false;
  std::vector<std::string> globs;
  std::vector<std::string> mimeTypes;
  std::vector<StyleDefinition> styles;
  RegexOptions defaultOptions;
  std::string keywordCharClass;  // empty: word boundaries are \b
  std::vector<NamedRegex> regexes;
  std::vector<ContextDefinition> contexts;
  std::vector<Replacement> replacements;
};

// Reads a definition from its text; fileName only names it in errors. Throws DefinitionError.
LanguageDefinition ReadDefinition(const std::string& text, const std::string& fileName);
// Reads a definition file; throws DefinitionError, also when the file cannot be read.
LanguageDefinition ReadDefinitionFile(const std::string& fileName);
// Only the language element's attributes and the metadata, for lists and detection.
LanguageDefinition ReadDefinitionHeader(const std::string& fileName);

}  // namespace tessaly::langdef
