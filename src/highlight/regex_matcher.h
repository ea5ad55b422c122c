// A compiled regular expression that finds its first match in a text from an offset.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_code_8;
struct pcre2_real_match_context_8;

namespace tessaly {

// One compiled expression over PCRE2. In UTF-8 mode a match never splits a character and
// invalid sequences in the text never match; otherwise every byte is a character. Searches
// keep nothing in the matcher, so one matcher serves every thread.
class RegexMatcher {
 public:
  struct Match {
    std::size_t position;
    std::size_t length;
  };

  // Throws std::invalid_argument naming the expression and the fault when it does not compile.
  RegexMatcher(std::string_view pattern, bool caseless, bool utf8);
  RegexMatcher(const RegexMatcher&) = delete;
  RegexMatcher& operator=(const RegexMatcher&) = delete;
  ~RegexMatcher();

  // The first match that starts at or after `offset`, or none. A search that exceeds the
  // backtracking limit counts as no match, so a hostile expression cannot stall a scan.
  std::optional<Match> FindFirst(std::string_view text, std::size_t offset) const;

 private:
  pcre2_real_code_8* code_ = nullptr;
  pcre2_real_match_context_8* matchContext_ = nullptr;
};

}  // namespace tessaly
