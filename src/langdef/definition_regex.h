// The expressions of syntax definitions: their extensions expanded into plain PCRE2, and
// compiled once with JIT into a form that any thread may search.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "langdef/definition.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;

namespace tessaly::langdef {

// Finds a named expression by language id and name: the expression and the id of the
// language it was found in, or null.
using RegexLookup = std::function<std::pair<const RegexText*, std::string>(
    const std::string& language, const std::string& name)>;

// Expands \%{name} and \%{lang:name} (each in a group that keeps its own options), \%[ and
// \%] (word boundaries over the keyword class, or \b). \%{n@start} stays for the end
// expression to fill in when its context starts. Throws DefinitionError naming file and
// line for an unknown name or a loop.
std::string ExpandRegex(const RegexText& regex, const std::string& language,
                        const std::string& keywordCharClass, const RegexLookup& lookup,
                        const std::string& fileName);

// Whether an end expression refers to the match of its start.
bool RefersToStart(std::string_view pattern);

// The text to match a start's capture literally inside an expression.
std::string QuoteForRegex(std::string_view text);

// The places of a match: the whole match and each group, -1 where a group took no part.
struct MatchSpans {
  std::vector<std::ptrdiff_t> offsets;  // start, end pairs
  std::size_t Start() const { return static_cast<std::size_t>(offsets[0]); }
  std::size_t End() const { return static_cast<std::size_t>(offsets[1]); }
};

enum class SearchResult { kFound, kNone, kTooCostly };

// Per-thread scratch for searches.
class SearchScratch {
 public:
  SearchScratch();
  SearchScratch(const SearchScratch&) = delete;
  SearchScratch& operator=(const SearchScratch&) = delete;
  ~SearchScratch();

 private:
  friend class CompiledRegex;
  pcre2_real_match_data_8* data_;
  pcre2_real_match_context_8* context_;
};

class CompiledRegex {
 public:
  // Throws DefinitionError with `where` and PCRE2's reason when it does not compile.
  CompiledRegex(const std::string& pattern, const RegexOptions& options, const std::string& where);
  CompiledRegex(const CompiledRegex&) = delete;
  CompiledRegex& operator=(const CompiledRegex&) = delete;
  ~CompiledRegex();

  // The first match at or after `from`; notEmptyAtStart refuses an empty match at `from`.
  // A search that passes the backtracking limit reports kTooCostly.
  SearchResult Search(std::string_view line, std::size_t from, bool notEmptyAtStart,
                      SearchScratch& scratch, MatchSpans& spans) const;
  // The group number of a name or number, or -1.
  int GroupNumber(const std::string& nameOrNumber) const;

  // Its place among a grammar's expressions, where a scan remembers its last search on the
  // line; -1 for none.
  int Slot() const { return slot_; }
  void SetSlot(int slot) { slot_ = slot; }

 private:
  pcre2_real_code_8* code_;
  int slot_ = -1;
};

}  // namespace tessaly::langdef
