/*
 * Reads one XML syntax definition into a LanguageDefinition: the language's attributes, its
 * metadata (file name patterns and MIME types), then its styles, default expression options,
 * keyword character class and the nested definitions and contexts. Reader is the single pass over
 * a document: ReadLanguageAttributes must run first because it sets the language id that Qualify
 * prefixes to every local style and context id, and the default options are set before any
 * definition's expression is read. Every error throws DefinitionError naming the file and the line
 * found from a byte offset. ReadDefinitionHeader parses only the part before the styles and
 * definitions, falling back to the whole file when that part does not parse.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "langdef/definition.h"

namespace tessaly::langdef {
namespace {

// A definition file larger than this is not a syntax definition: the installed ones are
// below 200 KiB.
constexpr std::size_t kMaxFileBytes = 8u << 20;
// Contexts nest in the file as deep as this; deeper is hostile, not a language.
constexpr int kMaxNesting = 64;

// Holds the text and file name by reference, so it must not outlive them; its language id and
// default options are filled in during Read and used by the helpers after that.
class Reader {
 public:
  Reader(const std::string& text, const std::string& fileName) : text_(text), fileName_(fileName) {}

  // With headerOnly the result has only the id, name, section, hidden flag, globs and MIME types;
  // styles, options and contexts stay empty.
  LanguageDefinition Read(bool headerOnly) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text_.data(), text_.size(), pugi::parse_default);
    if (!parsed) {
      // pugixml reports the byte offset where parsing failed; Fail turns it into a line number.
      Fail(static_cast<std::ptrdiff_t>(parsed.offset), parsed.description());
    }
    const pugi::xml_node root = document.child("language");
    if (!root) Fail(0, "no <language> element");
    LanguageDefinition language;
    language.fileName = fileName_;
    ReadLanguageAttributes(root, language);
    ReadMetadata(root.child("metadata"), language);
    if (headerOnly) return language;
    for (pugi::xml_node style : root.child("styles").children("style")) {
      language.styles.push_back({Qualify(Required(style, "id")), NameOf(style),
                                 Qualify(style.attribute("map-to").value())});
    }
    if (const pugi::xml_node options = root.child("default-regex-options")) {
      language.defaultOptions = ReadOptions(options, {});
    }
    // Kept so that every expression read below starts from the file's defaults, which its own
    // attributes then override.
    defaults_ = language.defaultOptions;
    if (const pugi::xml_node charClass = root.child("keyword-char-class")) {
      language.keywordCharClass = Text(charClass);
    }
    const pugi::xml_node definitions = root.child("definitions");
    if (!definitions) Fail(root, "no <definitions> element");
    ReadDefinitions(definitions, language, 0);
    return language;
  }

 private:
  [[noreturn]] void Fail(std::ptrdiff_t offset, const std::string& reason) const {
    throw DefinitionError(fileName_ + ":" + std::to_string(LineAt(offset)) + ": " + reason);
  }
  [[noreturn]] void Fail(pugi::xml_node node, const std::string& reason) const {
    Fail(node.offset_debug(), reason);
  }

  int LineAt(std::ptrdiff_t offset) const {
    const auto end = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text_.size())));
    return 1 + static_cast<int>(std::count(text_.begin(),
                                           text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  }

  // A missing attribute and an empty one fail alike.
  std::string Required(pugi::xml_node node, const char* attribute) const {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value || !*value.value()) {
      Fail(node, std::string("<") + node.name() + "> without the attribute " + attribute);
    }
    return value.value();
  }

  // Falls back to "_name"; empty when the node has neither attribute.
  static std::string NameOf(pugi::xml_node node) {
    if (const pugi::xml_attribute name = node.attribute("name")) return name.value();
    return node.attribute("_name").value();
  }

  // A style or context id written without a language is the file's own.
  std::string Qualify(const std::string& id) const {
    // In a language "c", "comment" becomes "c:comment", while "def:comment" and an empty id are
    // returned unchanged.
    if (id.empty() || id.find(':') != std::string::npos) return id;
    return languageId_ + ":" + id;
  }

  // An absent attribute gives the fallback; only these six spellings are accepted, and any other
  // value fails.
  bool Flag(pugi::xml_node node, const char* attribute, bool fallback) const {
    const pugi::xml_attribute value = node.attribute(attribute);
    if (!value) return fallback;
    const std::string text = value.value();
    if (text == "true" || text == "TRUE" || text == "1") return true;
    if (text == "false" || text == "FALSE" || text == "0") return false;
    Fail(node,
         std::string("the attribute ") + attribute + " is \"" + text + "\", not true or false");
  }

  RegexOptions ReadOptions(pugi::xml_node node, RegexOptions options) const {
    // The file speaks of case sensitivity and the options of caselessness, so the fallback and the
    // result are both negated: with caseless set and no attribute, Flag returns false and caseless
    // stays set.
    options.caseless = !Flag(node, "case-sensitive", !options.caseless);
    options.extended = Flag(node, "extended", options.extended);
    options.dupnames = Flag(node, "dupnames", options.dupnames);
    return options;
  }

  // All the text of an element, CDATA included.
  static std::string Text(pugi::xml_node node) {
    std::string text;
    for (pugi::xml_node part : node.children()) {
      if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
        text += part.value();
      }
    }
    return text;
  }

  // An expression is written bare, or as /expression/options to keep blanks at its ends or
  // to set options; "//" and "/\*" stay bare expressions, as no option letter follows.
  RegexText ReadRegex(pugi::xml_node node) const {
    RegexText regex{Text(node), ReadOptions(node, defaults_), LineAt(node.offset_debug())};
    std::string& pattern = regex.pattern;
    const auto lastSlash = pattern.rfind('/');
    // Slashed form: a leading '/', a later last '/', and only letters i, x, s or '-' after it. For
    // "/ a /i" the letters are "i" and the pattern " a " keeps its blanks; "//" is too short,
    // "/\*" has no later slash and "/a/" has no letter, so all three are read bare.
    if (pattern.size() > 2 && pattern.front() == '/' && lastSlash > 0 &&
        lastSlash + 1 < pattern.size() &&
        pattern.find_first_not_of("ixs-", lastSlash + 1) == std::string::npos) {
      ApplyLetters(std::string_view(pattern).substr(lastSlash + 1), regex.options);
      pattern = pattern.substr(1, lastSlash - 1);
      return regex;
    }
    // A bare expression is trimmed of blanks at both ends; one of blanks only becomes empty.
    const auto first = pattern.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
      pattern.clear();
    } else {
      pattern = pattern.substr(first, pattern.find_last_not_of(" \t\r\n") - first + 1);
    }
    return regex;
  }

  // Letters before a '-' switch an option on, letters after it switch it off: "i-x" sets caseless
  // and clears extended; other characters are ignored.
  static void ApplyLetters(std::string_view letters, RegexOptions& options) {
    bool on = true;
    for (const char letter : letters) {
      if (letter == '-') on = false;
      if (letter == 'i') options.caseless = on;
      if (letter == 'x') options.extended = on;
      if (letter == 's') options.dotAll = on;
    }
  }

  // Splits at any of the separator characters, trims each item and drops empty ones: "*.c; ;*.h"
  // on ";" gives "*.c" and "*.h".
  static std::vector<std::string> SplitList(std::string_view text, const char* separators) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    while (begin < text.size()) {
      const std::size_t end = std::min(text.find_first_of(separators, begin), text.size());
      std::string_view item = text.substr(begin, end - begin);
      while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front())))
        item.remove_prefix(1);
      while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())))
        item.remove_suffix(1);
      if (!item.empty()) items.emplace_back(item);
      // When no separator remains, end is the size and this steps past it, ending the loop.
      begin = end + 1;
    }
    return items;
  }

  void ReadLanguageAttributes(pugi::xml_node root, LanguageDefinition& language) {
    language.id = Required(root, "id");
    // Must be set before any Qualify call below or in the definitions.
    languageId_ = language.id;
    language.name = NameOf(root);
    if (language.name.empty()) Fail(root, "<language> without the attribute name");
    language.section = root.attribute("section") ? root.attribute("section").value()
                                                 : root.attribute("_section").value();
    language.hidden = Flag(root, "hidden", false);
  }

  static void ReadMetadata(pugi::xml_node metadata, LanguageDefinition& language) {
    // Unknown properties are ignored; a repeated "globs" or "mimetypes" replaces the earlier list.
    for (pugi::xml_node property : metadata.children("property")) {
      const std::string name = property.attribute("name").value();
      if (name == "globs") language.globs = SplitList(Text(property), ";");
      if (name == "mimetypes") language.mimeTypes = SplitList(Text(property), ";");
    }
  }

  void ReadDefinitions(pugi::xml_node parent, LanguageDefinition& language, int depth) {
    for (pugi::xml_node node : parent.children()) {
      if (node.type() != pugi::node_element) continue;
      const std::string name = node.name();
      if (name == "define-regex") {
        // Expression ids are stored as written, unlike replacement ids, which are qualified.
        language.regexes.push_back({Required(node, "id"), ReadRegex(node)});
      } else if (name == "context") {
        language.contexts.push_back(ReadContext(node, language, depth));
      } else if (name == "replace") {
        language.replacements.push_back(
            {Qualify(Required(node, "id")), Qualify(Required(node, "ref"))});
      } else {
        Fail(node, "unexpected <" + name + "> among the definitions");
      }
    }
  }

  // depth grows by one per <include>, so contexts nested more than 64 includes deep fail here.
  ContextDefinition ReadContext(pugi::xml_node node, LanguageDefinition& language, int depth) {
    if (depth > kMaxNesting) Fail(node, "contexts nested too deep");
    ContextDefinition context;
    context.line = LineAt(node.offset_debug());
    context.id = Qualify(node.attribute("id").value());
    context.styleRef = Qualify(node.attribute("style-ref").value());
    // Every flag defaults to false except extend-parent, which defaults to true.
    context.flags.extendParent = Flag(node, "extend-parent", true);
    context.flags.endAtLineEnd = Flag(node, "end-at-line-end", false);
    context.flags.endParent = Flag(node, "end-parent", false);
    context.flags.firstLineOnly = Flag(node, "first-line-only", false);
    context.flags.onceOnly = Flag(node, "once-only", false);
    context.flags.styleInside = Flag(node, "style-inside", false);
    context.classes = SplitList(node.attribute("class").value(), " \t");
    context.classesDisabled = SplitList(node.attribute("class-disabled").value(), " \t");
    // A reference is complete with its target and flags; anything inside the element is not read.
    if (node.attribute("ref")) {
      context.kind = ContextKind::kReference;
      context.ref = QualifyReference(node.attribute("ref").value());
      context.ignoreStyle = Flag(node, "ignore-style", false);
      context.original = Flag(node, "original", false);
      return context;
    }
    if (node.attribute("sub-pattern")) {
      context.kind = ContextKind::kSubPattern;
      context.subPattern = node.attribute("sub-pattern").value();
      // An absent where keeps the default set by ContextDefinition, which ReadContextBody checks
      // for sub-patterns of containers.
      const std::string where = node.attribute("where").value();
      if (where == "start") {
        context.where = Where::kStart;
      } else if (where == "end") {
        context.where = Where::kEnd;
      } else if (!where.empty()) {
        Fail(node, "the attribute where is \"" + where + "\", not start or end");
      }
      return context;
    }
    ReadContextBody(node, context, language, depth);
    return context;
  }

  // "id", "lang:id", "id:*", "lang:id:*" and "lang:*". A bare "name:*" is either a context
  // of this file or another language's main context, which only the whole set of loaded
  // definitions can tell, so it stays unqualified.
  std::string QualifyReference(std::string ref) const {
    // "c:string:*" keeps its qualified "c:string" and gets ":*" back; "foo:*" is returned as it
    // is; a plain "string" becomes "<id>:string". A ref of just ":*" is too short to count as
    // all-children.
    const bool allChildren = ref.size() > 2 && ref.ends_with(":*");
    if (allChildren) ref.resize(ref.size() - 2);
    if (allChildren && ref.find(':') == std::string::npos) return ref + ":*";
    std::string qualified = Qualify(ref);
    return allChildren ? qualified + ":*" : qualified;
  }

  void ReadContextBody(pugi::xml_node node, ContextDefinition& context,
                       LanguageDefinition& language, int depth) {
    // The current keyword group, starting with a default prefix and suffix; keywords collect in it
    // until a <prefix> or <suffix> follows them.
    KeywordGroup group{{"\\%[", defaults_, 0}, {"\\%]", defaults_, 0}, {}};
    bool hasKeywords = false;
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string name = child.name();
      if (name == "match") {
        context.hasMatch = true;
        context.match = ReadRegex(child);
      } else if (name == "start") {
        context.hasStart = true;
        context.start = ReadRegex(child);
      } else if (name == "end") {
        context.hasEnd = true;
        context.end = ReadRegex(child);
      } else if (name == "prefix" || name == "suffix") {
        // A new prefix or suffix closes a group that already has keywords; the other of the pair
        // carries over, so prefix A, keyword k1, suffix B, keyword k2 yields {A, default, k1} and
        // {A, B, k2}.
        if (!group.keywords.empty()) {
          context.keywordGroups.push_back(group);
          group.keywords.clear();
        }
        (name == "prefix" ? group.prefix : group.suffix) = ReadRegex(child);
      } else if (name == "keyword") {
        hasKeywords = true;
        group.keywords.push_back(ReadRegex(child));
      } else if (name == "include") {
        ReadInclude(child, context, language, depth);
      } else {
        Fail(child, "unexpected <" + name + "> in a context");
      }
    }
    // The group still open at the end is kept only if it holds keywords.
    if (!group.keywords.empty()) context.keywordGroups.push_back(group);
    // Keywords decide the kind before <match>; a context with neither is a container, which needs
    // a <start> or an id.
    if (hasKeywords) {
      context.kind = ContextKind::kKeywords;
    } else if (context.hasMatch) {
      context.kind = ContextKind::kSimple;
    } else {
      context.kind = ContextKind::kContainer;
      if (context.hasEnd && !context.hasStart) Fail(node, "a context with <end> but no <start>");
      if (!context.hasStart && context.id.empty()) {
        Fail(node, "a context with neither <match>, <start> nor keywords needs an id");
      }
    }
    if (context.hasMatch && (context.hasStart || hasKeywords)) {
      Fail(node, "a context with <match> and also <start> or keywords");
    }
    // Only a container's sub-patterns must say whether they apply to the start or the end match.
    for (const ContextDefinition& child : context.children) {
      if (child.kind == ContextKind::kSubPattern && context.kind == ContextKind::kContainer &&
          child.where == Where::kMatch) {
        Fail(node, "a sub-pattern of a container context without where=\"start\" or \"end\"");
      }
    }
  }

  // The included contexts are one level deeper; expressions defined here join the language-wide
  // list.
  void ReadInclude(pugi::xml_node include, ContextDefinition& context, LanguageDefinition& language,
                   int depth) {
    for (pugi::xml_node child : include.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string name = child.name();
      if (name == "context") {
        context.children.push_back(ReadContext(child, language, depth + 1));
      } else if (name == "define-regex") {
        language.regexes.push_back({Required(child, "id"), ReadRegex(child)});
      } else {
        Fail(child, "unexpected <" + name + "> in <include>");
      }
    }
  }

  const std::string& text_;
  const std::string& fileName_;
  std::string languageId_;
  RegexOptions defaults_;
};

// Reads in 64 KiB chunks; the last partial chunk fails the read but still has a gcount, so it is
// appended. Reading stops once the text passes the limit, so at most one chunk beyond 8 MiB is
// held.
std::string ReadWholeFile(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw DefinitionError(fileName + ": cannot open the file: " + std::strerror(errno));
  std::string text;
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) {
      throw DefinitionError(fileName + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
                            " MiB, not a syntax definition");
    }
  }
  // Tells a read error from the normal end of the file, which leaves bad unset.
  if (file.bad()) throw DefinitionError(fileName + ": cannot read the file");
  return text;
}

}  // namespace

LanguageDefinition ReadDefinition(const std::string& text, const std::string& fileName) {
  return Reader(text, fileName).Read(false);
}

LanguageDefinition ReadDefinitionFile(const std::string& fileName) {
  return ReadDefinition(ReadWholeFile(fileName), fileName);
}

// The header is what comes before the styles and the definitions, a tenth of the file or
// less: listing the languages reads only that much of each file. Where the cut does not give
// a document (a comment that names an element, say), the whole file is read.
LanguageDefinition ReadDefinitionHeader(const std::string& fileName) {
  // A file that cannot be opened reads as empty here, so it reaches ReadWholeFile below, which
  // throws the open error.
  std::ifstream file(fileName, std::ios::binary);
  std::string text;
  char buffer[16384];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) break;
    // Searches the whole text read so far, so a tag split across two chunks is found after the
    // next one; the min works because npos is the largest value.
    const std::size_t cut = std::min(text.find("<styles"), text.find("<definitions"));
    if (cut == std::string::npos) continue;
    text.resize(cut);
    // Closing the root after the cut makes a complete document of what precedes the styles or
    // definitions.
    text += "</language>";
    try {
      return Reader(text, fileName).Read(true);
    } catch (const DefinitionError&) {
      break;
    }
  }
  // Fallback for a cut that did not parse, for a file with neither element, and for a header past
  // the limit; ReadWholeFile then throws for that size.
  text = ReadWholeFile(fileName);
  return Reader(text, fileName).Read(true);
}

}  // namespace tessaly::langdef
