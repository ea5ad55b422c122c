/*
 * Turns a language definition into a Grammar made of compiled contexts, nodes that place those
 * contexts with a style, regex slot numbers and a style table. GrammarBuilder loads languages on
 * demand through the catalog and indexes every context by id. It then compiles from the main
 * context downward; each definition is compiled once, memoised by its address, so references and
 * loops reuse one context number while each use gets its own node. References resolve through the
 * top language's replacements and may flatten a container's children into the parent. Style names
 * get provisional numbers as they are met, and are renumbered in case-insensitive name order once
 * compilation ends.
 */
#include "langdef/grammar.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <set>

namespace tessaly::langdef {
namespace {

// Contexts one grammar may hold; the largest installed language with all it includes
// needs about two thousand.
constexpr std::size_t kMaxContexts = 20000;
// "name:*" and start-less containers flatten into their parent this deep at most.
constexpr int kMaxFlattenDepth = 32;

std::string Place(const LanguageDefinition& language, int line) {
  return language.fileName + ":" + std::to_string(line);
}

class GrammarBuilder {
 public:
  GrammarBuilder(DefinitionCatalog& catalog, Grammar& grammar)
      : catalog_(catalog), grammar_(grammar) {}

  void Build(const std::string& languageId) {
    const LanguageDefinition& language = Language(languageId);
    grammar_.languageId = language.id;
    grammar_.languageName = language.name;
    // Only the language being built contributes replacements; languages it loads later do not.
    for (const Replacement& replacement : language.replacements) {
      replacements_[replacement.id] = replacement.ref;
    }
    // The main context has the id "lang:lang", such as "c:c" for language c.
    const auto mainId = byId_.find(language.id + ":" + language.id);
    if (mainId == byId_.end()) {
      throw DefinitionError(language.fileName + ": no main context: no <context id=\"" +
                            language.id + "\">");
    }
    const Found main = mainId->second;
    // The root context gets a node like any child, carrying the context's own style; styles are
    // renumbered only after every context, rule and node holds its provisional number.
    const int root = Compile(*main.definition, *main.language);
    grammar_.rootNode = AddNode(root, grammar_.contexts[static_cast<std::size_t>(root)]->style);
    NumberStyles();
  }

 private:
  struct Found {
    const ContextDefinition* definition;
    const LanguageDefinition* language;
  };

  // Each language is indexed once, on first load, and loadOrder_ records the fallback order for
  // FindRegex. Found keeps pointers into the catalog's definitions, so those must stay at fixed
  // addresses while the builder runs.
  const LanguageDefinition& Language(const std::string& id) {
    const LanguageDefinition& language = catalog_.Load(id);
    if (indexed_.insert(&language).second) {
      loadOrder_.push_back(&language);
      Index(language, language.contexts);
    }
    return language;
  }

  // Nested contexts are indexed too, so a context at any depth can be referenced by id; for a
  // duplicate id the first one indexed is kept.
  void Index(const LanguageDefinition& language, const std::vector<ContextDefinition>& contexts) {
    for (const ContextDefinition& context : contexts) {
      if (!context.id.empty()) byId_.emplace(context.id, Found{&context, &language});
      Index(language, context.children);
    }
  }

  Found FindContext(const std::string& id, const LanguageDefinition& from, int line) {
    const auto colon = id.find(':');
    // A qualified id loads its language first, so that language's contexts are in byId_ before the
    // lookup.
    if (colon != std::string::npos) Language(id.substr(0, colon));
    const auto found = byId_.find(id);
    if (found == byId_.end()) {
      throw DefinitionError(Place(from, line) + ": no context \"" + id + "\"");
    }
    return found->second;
  }

  int AddNode(int context, int style) {
    grammar_.nodes.push_back({context, style});
    return static_cast<int>(grammar_.nodes.size() - 1);
  }

  int StyleNumber(const std::string& name) {
    // Provisional numbers follow first sight: the first name gets 0, the next new name gets 1, and
    // a repeated name keeps its old number.
    if (name.empty()) return kNoStyle;
    const auto [it, added] = styleNumbers_.emplace(name, static_cast<int>(styleNumbers_.size()));
    return it->second;
  }

  // A name is looked up in its language, then in the others loaded, as definitions that
  // embed one another use each other's names unqualified.
  std::pair<const RegexText*, std::string> FindRegex(const std::string& languageId,
                                                     const std::string& name) {
    // The owning language's id is returned with the expression, so that references nested inside
    // it resolve against that language.
    const LanguageDefinition& in = Language(languageId);
    for (const langdef::NamedRegex& regex : in.regexes) {
      if (regex.id == name) return {&regex.regex, in.id};
    }
    // Fallback in load order: the first loaded language that defines the name wins.
    for (const LanguageDefinition* other : loadOrder_) {
      for (const langdef::NamedRegex& regex : other->regexes) {
        if (regex.id == name) return {&regex.regex, other->id};
      }
    }
    return {nullptr, {}};
  }

  std::string Expand(const RegexText& regex, const LanguageDefinition& language) {
    // The lookup captures the builder by reference and is used only during this ExpandRegex call.
    const RegexLookup lookup = [&](const std::string& languageId, const std::string& name) {
      return FindRegex(languageId, name);
    };
    return ExpandRegex(regex, language.id, language.keywordCharClass, lookup, language.fileName);
  }

  std::unique_ptr<CompiledRegex> Slotted(std::unique_ptr<CompiledRegex> regex) {
    // Slots number from 0 every regex compiled into the grammar, whether match, start or fixed
    // end; end templates get none here.
    regex->SetSlot(grammar_.regexSlots++);
    return regex;
  }

  std::unique_ptr<CompiledRegex> CompileRegex(const RegexText& regex,
                                              const LanguageDefinition& language) {
    return Slotted(std::make_unique<CompiledRegex>(Expand(regex, language), regex.options,
                                                   Place(language, regex.line)));
  }

  // Joins all keyword groups into one alternation of (?:prefix(?:kw1|kw2)suffix) parts; prefix
  // "\%[", keywords "if" and "else", and suffix "\%]" give "(?:\%[(?:if|else)\%])". Options are
  // taken from each group's first keyword in turn, so the last group's options remain.
  static RegexText KeywordRegex(const ContextDefinition& context) {
    RegexText regex;
    regex.line = context.line;
    for (const KeywordGroup& group : context.keywordGroups) {
      if (!regex.pattern.empty()) regex.pattern += '|';
      regex.pattern += "(?:" + group.prefix.pattern + "(?:";
      for (std::size_t i = 0; i < group.keywords.size(); ++i) {
        if (i > 0) regex.pattern += '|';
        regex.pattern += group.keywords[i].pattern;
      }
      regex.pattern += ")" + group.suffix.pattern + ")";
      regex.options = group.keywords.front().options;
    }
    return regex;
  }

  int Compile(const ContextDefinition& definition, const LanguageDefinition& language) {
    // Memoised per definition address, so a context reached through several references or includes
    // is built once.
    if (const auto done = compiled_.find(&definition); done != compiled_.end()) {
      return done->second;
    }
    // Checked before adding, so a grammar holds at most kMaxContexts contexts.
    if (grammar_.contexts.size() >= kMaxContexts) {
      throw DefinitionError(Place(language, definition.line) + ": more than " +
                            std::to_string(kMaxContexts) + " contexts");
    }
    auto context = std::make_unique<CompiledContext>();
    CompiledContext& compiled = *context;
    // The context is stored and registered in compiled_ before its children are compiled, so a
    // child that refers back to an ancestor gets this number instead of recursing. The reference
    // `compiled` stays valid as the vector grows, because the object lives behind its unique_ptr.
    const int number = static_cast<int>(grammar_.contexts.size());
    grammar_.contexts.push_back(std::move(context));
    compiled_.emplace(&definition, number);

    compiled.place = Place(language, definition.line);
    compiled.container = definition.kind == ContextKind::kContainer;
    compiled.flags = definition.flags;
    compiled.style = StyleNumber(definition.styleRef);
    // The context's single match expression is, in order of precedence, its joined keywords, its
    // match, or its start.
    if (definition.kind == ContextKind::kKeywords) {
      compiled.match = CompileRegex(KeywordRegex(definition), language);
    } else if (definition.hasMatch) {
      compiled.match = CompileRegex(definition.match, language);
    } else if (definition.hasStart) {
      compiled.match = CompileRegex(definition.start, language);
    }
    if (definition.hasEnd) {
      // The end is expanded before compiling because only the expanded text shows whether it
      // refers to the start's captures.
      std::string end = Expand(definition.end, language);
      if (RefersToStart(end)) {
        // Such an end is kept as text with its options, to be completed when its context starts,
        // and it takes no slot now.
        compiled.endTemplate = std::move(end);
        compiled.endOptions = definition.end.options;
      } else {
        compiled.end = Slotted(std::make_unique<CompiledRegex>(
            end, definition.end.options, Place(language, definition.end.line)));
      }
    }
    std::vector<int> children;
    for (const ContextDefinition& child : definition.children) {
      AddChild(child, language, compiled, children, 0);
    }
    grammar_.contexts[static_cast<std::size_t>(number)]->children = std::move(children);
    return number;
  }

  void AddChild(const ContextDefinition& child, const LanguageDefinition& language,
                CompiledContext& parent, std::vector<int>& children, int depth) {
    // Sub-patterns become rules on the parent, references go through AddReference, and start-less
    // containers splice in their children; every other kind gets its own compiled context and a
    // node with that context's style.
    switch (child.kind) {
      case ContextKind::kSubPattern:
        AddSubPattern(child, parent);
        return;
      case ContextKind::kReference:
        AddReference(child, language, children, depth);
        return;
      default:
        if (!child.hasStart && child.kind == ContextKind::kContainer) {
          Flatten(child, language, children, depth);
          return;
        }
        const int context = Compile(child, language);
        children.push_back(
            AddNode(context, grammar_.contexts[static_cast<std::size_t>(context)]->style));
    }
  }

  void AddSubPattern(const ContextDefinition& child, CompiledContext& parent) {
    SubPatternRule rule;
    rule.where = child.where;
    rule.style = StyleNumber(child.styleRef);
    // Up to four digits is read as a group number, such as "2"; anything else, such as "name" or
    // "12345", is kept as a group name.
    if (child.subPattern.find_first_not_of("0123456789") == std::string::npos &&
        child.subPattern.size() <= 4) {
      rule.number = std::stoi(child.subPattern);
    } else {
      rule.group = child.subPattern;
    }
    parent.subPatterns.push_back(std::move(rule));
  }

  // The children of a context stand in its parent's list in its place.
  void Flatten(const ContextDefinition& context, const LanguageDefinition& language,
               std::vector<int>& children, int depth) {
    // Each nested flatten adds one to depth, so a container that includes itself, directly or
    // through "name:*", stops with an error at depth 32.
    if (depth >= kMaxFlattenDepth) {
      throw DefinitionError(Place(language, context.line) +
                            ": contexts include one another in a loop");
    }
    // Sub-patterns of a flattened container are skipped; `ignored` only fills AddChild's parent
    // parameter and is then discarded.
    CompiledContext ignored;
    for (const ContextDefinition& child : context.children) {
      if (child.kind == ContextKind::kSubPattern) continue;
      AddChild(child, language, ignored, children, depth + 1);
    }
  }

  void AddReference(const ContextDefinition& reference, const LanguageDefinition& language,
                    std::vector<int>& children, int depth) {
    std::string id = reference.ref;
    // For "name:*" the suffix is stripped, and the target's children are added in place of a
    // single node.
    const bool allChildren = id.ends_with(":*");
    if (allChildren) id.resize(id.size() - 2);
    if (id.find(':') == std::string::npos) {
      // "name:*": a context of this file, else the main context of the language "name".
      const std::string local = language.id + ":" + id;
      id = byId_.count(local) ? local : id + ":" + id;
    }
    if (!reference.original) {
      // Replacements are followed as a chain of at most 8 hops, so a cycle among them ends; a
      // reference marked original skips them entirely.
      for (int hops = 0; replacements_.count(id) && hops < 8; ++hops) id = replacements_[id];
    }
    const Found target = FindContext(id, language, reference.line);
    // A start-less container target is flattened the same way as when it is written inline.
    if (allChildren ||
        (target.definition->kind == ContextKind::kContainer && !target.definition->hasStart)) {
      Flatten(*target.definition, *target.language, children, depth);
      return;
    }
    const int context = Compile(*target.definition, *target.language);
    int style = grammar_.contexts[static_cast<std::size_t>(context)]->style;
    // The node's style defaults to the context's. A reference's own style replaces it, and
    // ignoreStyle, applied last, removes any style.
    if (!reference.styleRef.empty()) style = StyleNumber(reference.styleRef);
    if (reference.ignoreStyle) style = kNoStyle;
    children.push_back(AddNode(context, style));
  }

  // Styles take their numbers from the order of their names, as the lexer contract asks.
  void NumberStyles() {
    // Example: "c:keyword" met first (0) and "c:comment" second (1) sort to comment, keyword, so
    // renumber maps 0 to 1 and 1 to 0. Names that differ only in case compare equal, and std::sort
    // leaves their order unspecified.
    std::vector<std::string> names;
    for (const auto& [name, number] : styleNumbers_) names.push_back(name);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return ::strcasecmp(a.c_str(), b.c_str()) < 0;
    });
    std::vector<int> renumber(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      renumber[static_cast<std::size_t>(styleNumbers_[names[i]])] = static_cast<int>(i);
    }
    // Every holder of a provisional number is remapped, while kNoStyle stays as it is.
    const auto remap = [&](int& style) {
      if (style != kNoStyle) style = renumber[static_cast<std::size_t>(style)];
    };
    for (auto& context : grammar_.contexts) {
      remap(context->style);
      for (SubPatternRule& rule : context->subPatterns) remap(rule.style);
    }
    for (ContextNode& node : grammar_.nodes) remap(node.style);
    grammar_.styleNames = std::move(names);
    // styles is built parallel to styleNames, so index i describes style number i.
    for (const std::string& name : grammar_.styleNames) {
      StyleSpec look = DefaultLook(MappedDefault(name));
      grammar_.styles.push_back(look);
    }
    // Each look takes the name of the style at the same index.
    for (std::size_t i = 0; i < grammar_.styles.size(); ++i) {
      grammar_.styles[i].name = grammar_.styleNames[i];
    }
  }

  // Follows map-to from a style to the default style it ends in, or empty.
  std::string MappedDefault(std::string style) {
    // Example: "c:comment" mapped to "def:comment", which maps nowhere, returns "def:comment". A
    // name without a colon returns empty, and a chain longer than 16 hops stops at the style it
    // has reached.
    for (int hops = 0; hops < 16; ++hops) {
      const auto colon = style.find(':');
      if (colon == std::string::npos) return {};
      const LanguageDefinition* language = nullptr;
      try {
        language = &Language(style.substr(0, colon));
      } catch (const DefinitionError&) {
        return style;  // def.lang may be absent; its names still say what they mean
      }
      const auto found = std::find_if(language->styles.begin(), language->styles.end(),
                                      [&](const StyleDefinition& s) { return s.id == style; });
      // A style not defined in its language, or one with no map-to, ends the chain.
      if (found == language->styles.end() || found->mapTo.empty()) return style;
      style = found->mapTo;
    }
    return style;
  }

  DefinitionCatalog& catalog_;
  Grammar& grammar_;
  // Languages already indexed, keyed by the address the catalog returned.
  std::set<const LanguageDefinition*> indexed_;
  std::vector<const LanguageDefinition*> loadOrder_;
  // Contexts by id as written in the definitions; lookups here use the qualified lang:id form.
  std::map<std::string, Found> byId_;
  std::map<std::string, std::string> replacements_;
  // Memo from definition address to context number; see Compile.
  std::map<const ContextDefinition*, int> compiled_;
  // Style name to provisional number, until NumberStyles replaces the numbers.
  std::map<std::string, int> styleNumbers_;
};

// Pairs a default style name with the foreground and font styles that DefaultLook returns for it.
struct Look {
  std::string_view style;
  Color foreground;
  FontStyles fontStyle;
};

// Our exporters' looks for GtkSourceView's default styles, in the colours of our own
// lexers: comments green and italic, strings teal, keywords bold.
constexpr Look kDefaultLooks[] = {
    {"def:comment", kGreen, kItalic},
    {"def:string", kTeal, 0},
    {"def:character", kTeal, 0},
    {"def:special-char", kFuchsia, 0},
    {"def:constant", kPurple, 0},
    {"def:number", kPurple, 0},
    {"def:decimal", kPurple, 0},
    {"def:floating-point", kPurple, 0},
    {"def:base-n-integer", kPurple, 0},
    {"def:complex", kPurple, 0},
    {"def:special-constant", kPurple, kBold},
    {"def:boolean", kPurple, kBold},
    {"def:keyword", kNavy, kBold},
    {"def:statement", kNavy, kBold},
    {"def:type", kBlue, kBold},
    {"def:builtin", kBlue, 0},
    {"def:function", kMaroon, 0},
    {"def:preprocessor", kOlive, 0},
    {"def:error", kRed, kUnderline},
    {"def:warning", kRed, 0},
    {"def:note", kRed, kBold},
    {"def:net-address", kBlue, kUnderline},
    {"def:heading", kNavy, kBold},
    {"def:emphasis", kNoColor, kItalic},
    {"def:strong-emphasis", kNoColor, kBold},
    {"def:inline-code", kTeal, 0},
    {"def:insertion", kGreen, 0},
    {"def:deletion", kRed, 0},
    {"def:link-text", kBlue, kUnderline},
    {"def:link-destination", kBlue, 0},
    {"def:underlined", kNoColor, kUnderline},
    {"def:reserved", kNavy, kBold},
};

}  // namespace

// Linear search by exact name; a found look gives its foreground and font styles with kNoColor
// beside them. A name not in the table, including the empty one from MappedDefault, gets a
// default-constructed StyleSpec.
StyleSpec DefaultLook(const std::string& defaultStyle) {
  for (const Look& look : kDefaultLooks) {
    if (look.style == defaultStyle) return {{}, look.foreground, kNoColor, look.fontStyle};
  }
  return {};
}

// The builder writes straight into the new Grammar; a DefinitionError thrown while building
// propagates, and the partly built grammar is freed with its unique_ptr.
std::unique_ptr<Grammar> BuildGrammar(DefinitionCatalog& catalog, const std::string& languageId) {
  auto grammar = std::make_unique<Grammar>();
  GrammarBuilder(catalog, *grammar).Build(languageId);
  return grammar;
}

}  // namespace tessaly::langdef
