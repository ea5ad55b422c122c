// Rewrites the extended syntax of definition expressions into plain PCRE2 text, and wraps PCRE2
// compilation and matching. Expander walks a pattern once. It replaces \%[ and \%] with boundaries
// over the keyword class, and replaces \%{name} with the named expression's own expansion inside
// an option group, recursing through the lookup callback. Ends that refer to a start capture keep
// their \%{n@start} text: RefersToStart detects them, and QuoteForRegex escapes the captured text
// to splice in. A CompiledRegex is compiled once, then searched with a caller-owned SearchScratch
// that carries the match data and the backtracking limits.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "langdef/definition_regex.h"

#include <pcre2.h>

#include <cctype>

namespace tessaly::langdef {
namespace {

// Named expressions nest this deep at most; deeper is a loop.
constexpr int kMaxExpansionDepth = 32;
// Backtracking steps one search may take; real definitions need a few thousand at most.
constexpr std::uint32_t kMatchLimit = 200000;
// Nesting limit for backtracking; like kMatchLimit, passing it makes Search report kTooCostly.
constexpr std::uint32_t kDepthLimit = 10000;
// Groups whose places a search keeps.
constexpr std::uint32_t kMaxGroups = 128;

// Opens a group that sets the target's own options whatever surrounds it. Caseless on with
// extended and dotAll off gives "(?i-xs:", and all three on gives "(?ixs:" with no minus part; the
// caller closes the group.
std::string OptionPrefix(const RegexOptions& options) {
  std::string on, off;
  (options.caseless ? on : off) += 'i';
  (options.extended ? on : off) += 'x';
  (options.dotAll ? on : off) += 's';
  return "(?" + on + (off.empty() ? "" : "-" + off) + ":";
}

class Expander {
 public:
  Expander(const std::string& charClass, const RegexLookup& lookup, const std::string& fileName)
      : charClass_(charClass), lookup_(lookup), fileName_(fileName) {}

  std::string Expand(const RegexText& regex, const std::string& language, int depth) {
    // Depth starts at 0 for the top expression and rises by one per nested reference, so a name
    // that reaches itself fails once depth passes 32 instead of recursing without end.
    if (depth > kMaxExpansionDepth) Fail(regex, "\\%{...} references nest too deep or loop");
    const std::string& in = regex.pattern;
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      // Any character other than a backslash is copied as is, and so is a backslash that ends the
      // pattern.
      if (in[i] != '\\' || i + 1 >= in.size()) {
        out += in[i];
        continue;
      }
      // A backslash escape other than \% is copied as a pair and skipped, so an escaped backslash
      // followed by % is not read as an extension.
      if (in[i + 1] != '%') {
        out.append(in, i, 2);
        ++i;
        continue;
      }
      // NUL marks a \% at the very end of the pattern, which falls through to the plain \% branch.
      const char what = i + 2 < in.size() ? in[i + 2] : '\0';
      if (what == '[') {
        // Start of a word: not preceded by a keyword character, and followed by one. With no
        // keyword class set, it falls back to \b.
        out += charClass_.empty() ? "\\b" : "(?<!" + charClass_ + ")(?=" + charClass_ + ")";
        i += 2;
      } else if (what == ']') {
        out += charClass_.empty() ? "\\b" : "(?<=" + charClass_ + ")(?!" + charClass_ + ")";
        i += 2;
      } else if (what == '{') {
        // The search starts after "\%{", so the name runs from i+3 up to the first closing brace;
        // i then moves to that brace, and the loop's ++i steps past it.
        const std::size_t close = in.find('}', i + 3);
        if (close == std::string::npos) Fail(regex, "\\%{ without }");
        const std::string name = in.substr(i + 3, close - i - 3);
        // A reference to a start capture such as \%{1@start} can only be resolved against a live
        // match, so it is left as written for RefersToStart to find.
        if (name.find('@') != std::string::npos) {
          out.append(in, i, close - i + 1);  // filled in when the context starts
        } else {
          out += Reference(regex, language, name, depth);
        }
        i = close;
      } else {
        // Any other \% is emitted as the two characters \% and consumes only the backslash and the
        // percent sign.
        out += "\\%";  // an escaped percent sign, as in Perl
        ++i;
      }
    }
    return out;
  }

 private:
  // A name without a language is looked up in the language of the expression naming it,
  // which for a nested reference is the language of the outer one's target.
  std::string Reference(const RegexText& regex, const std::string& from, const std::string& name,
                        int depth) {
    // A qualified name such as "c:ident" splits at the first colon into language c and id ident;
    // an unqualified one uses the current language.
    const auto colon = name.find(':');
    const std::string language = colon == std::string::npos ? from : name.substr(0, colon);
    const std::string id = colon == std::string::npos ? name : name.substr(colon + 1);
    // The owner, not the requested language, is passed down, because the lookup may find the name
    // in a different language.
    const auto [target, owner] = lookup_(language, id);
    if (!target) Fail(regex, "\\%{" + name + "} names no <define-regex>");
    // In extended mode a comment runs to the line end, so the group closes on a new line.
    return OptionPrefix(target->options) + Expand(*target, owner, depth + 1) +
           (target->options.extended ? "\n)" : ")");
  }

  // The message names the definition file and the line of the expression at this level of
  // expansion.
  [[noreturn]] void Fail(const RegexText& regex, const std::string& reason) const {
    throw DefinitionError(fileName_ + ":" + std::to_string(regex.line) + ": " + reason);
  }

  // These are references to ExpandRegex's arguments, so an Expander must not outlive that call.
  const std::string& charClass_;
  const RegexLookup& lookup_;
  const std::string& fileName_;
};

}  // namespace

std::string ExpandRegex(const RegexText& regex, const std::string& language,
                        const std::string& keywordCharClass, const RegexLookup& lookup,
                        const std::string& fileName) {
  return Expander(keywordCharClass, lookup, fileName).Expand(regex, language, 0);
}

// Only the \%{...} form counts. Other escapes are skipped in pairs, so "\%{1@start}" gives true,
// while "\\%{1@start}" gives false because its escaped backslash is skipped first. A pattern
// shorter than three characters is never checked.
bool RefersToStart(std::string_view pattern) {
  for (std::size_t i = 0; i + 2 < pattern.size(); ++i) {
    if (pattern[i] == '\\' && pattern[i + 1] != '%') {
      ++i;
    } else if (pattern[i] == '\\' && pattern[i + 2] == '{') {
      const std::size_t close = pattern.find('}', i);
      if (close != std::string_view::npos &&
          pattern.substr(i, close - i).find("@start") != std::string_view::npos) {
        return true;
      }
    }
  }
  return false;
}

std::string QuoteForRegex(std::string_view text) {
  std::string quoted;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII punctuation, spaces and control characters get a backslash so they match literally,
    // while letters, digits and bytes of 0x80 and above pass through unchanged; for example, "a.b"
    // becomes "a\.b".
    if (byte < 0x80 && !std::isalnum(byte)) {
      if (c == '\n') {
        quoted += "\\n";
        continue;
      }
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted;
}

// The match data holds kMaxGroups offset pairs; a match with more groups still succeeds but
// reports only those.
SearchScratch::SearchScratch()
    : data_(pcre2_match_data_create(kMaxGroups, nullptr)),
      context_(pcre2_match_context_create(nullptr)) {
  pcre2_set_match_limit(context_, kMatchLimit);
  pcre2_set_depth_limit(context_, kDepthLimit);
}

SearchScratch::~SearchScratch() {
  pcre2_match_context_free(context_);
  pcre2_match_data_free(data_);
}

CompiledRegex::CompiledRegex(const std::string& pattern, const RegexOptions& options,
                             const std::string& where) {
  // PCRE2_MATCH_INVALID_UTF lets lines with broken UTF-8 be searched instead of failing with a UTF
  // error.
  std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  if (options.caseless) flags |= PCRE2_CASELESS;
  if (options.extended) flags |= PCRE2_EXTENDED;
  if (options.dupnames) flags |= PCRE2_DUPNAMES;
  if (options.dotAll) flags |= PCRE2_DOTALL;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                        &errorOffset, nullptr);
  if (!code_) {
    // PCRE2 truncates a longer message to this buffer; the error quotes the expanded pattern and
    // PCRE2's offset into it.
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw DefinitionError(where + ": the expression \"" + pattern +
                          "\" does not compile: " + reinterpret_cast<const char*>(message) +
                          " at offset " + std::to_string(errorOffset));
  }
  pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // without JIT it still matches, slower
}

CompiledRegex::~CompiledRegex() {
  pcre2_code_free(code_);
}

SearchResult CompiledRegex::Search(std::string_view line, std::size_t from, bool notEmptyAtStart,
                                   SearchScratch& scratch, MatchSpans& spans) const {
  const int rc =
      pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), from,
                  notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0, scratch.data_, scratch.context_);
  if (rc == PCRE2_ERROR_NOMATCH) return SearchResult::kNone;
  // Any other negative code is reported as kTooCostly, including the match and depth limits set in
  // the scratch context.
  if (rc < 0) return SearchResult::kTooCostly;
  // Zero means the match data had too few pairs, so all kMaxGroups pairs are copied; otherwise rc
  // is the highest group that took part plus one.
  const std::uint32_t pairs = rc == 0 ? kMaxGroups : static_cast<std::uint32_t>(rc);
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(scratch.data_);
  spans.offsets.resize(2 * pairs);
  for (std::uint32_t i = 0; i < 2 * pairs; ++i) {
    spans.offsets[i] = ovector[i] == PCRE2_UNSET ? -1 : static_cast<std::ptrdiff_t>(ovector[i]);
  }
  // \K may put the start after the end; the engine takes such a match as empty.
  if (spans.offsets[0] > spans.offsets[1]) spans.offsets[0] = spans.offsets[1];
  return SearchResult::kFound;
}

// A number of up to four digits is parsed directly: "007" gives 7, and "0" gives the whole match.
// Five or more digits give -1. Anything else, the empty string included, goes to PCRE2's name
// table, and its negative error code for an unknown name is returned as is.
int CompiledRegex::GroupNumber(const std::string& nameOrNumber) const {
  if (!nameOrNumber.empty() && nameOrNumber.find_first_not_of("0123456789") == std::string::npos) {
    return nameOrNumber.size() > 4 ? -1 : std::stoi(nameOrNumber);
  }
  return pcre2_substring_number_from_name(code_,
                                          reinterpret_cast<PCRE2_SPTR>(nameOrNumber.c_str()));
}

}  // namespace tessaly::langdef
