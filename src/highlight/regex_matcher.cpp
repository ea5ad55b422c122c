#define PCRE2_CODE_UNIT_WIDTH 8
#include "highlight/regex_matcher.h"

#include <pcre2.h>

#include <stdexcept>

namespace tessaly {
namespace {

// Enough for any sensible mark expression, small enough that a pathological one gives up
// within milliseconds on a long line.
constexpr std::uint32_t kMatchLimit = 200000;
constexpr std::uint32_t kDepthLimit = 10000;

// Each thread's room for the bounds of a whole match; sub-expressions are not reported.
class ThreadMatchData {
 public:
  ThreadMatchData() : data_(pcre2_match_data_create(1, nullptr)) {
    if (data_ == nullptr) throw std::bad_alloc();
  }
  ThreadMatchData(const ThreadMatchData&) = delete;
  ThreadMatchData& operator=(const ThreadMatchData&) = delete;
  ~ThreadMatchData() { pcre2_match_data_free(data_); }
  pcre2_match_data* get() const { return data_; }

 private:
  pcre2_match_data* data_;
};

pcre2_match_data* MatchData() {
  thread_local const ThreadMatchData data;
  return data.get();
}

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  pcre2_get_error_message(code, buffer, sizeof buffer);
  return reinterpret_cast<const char*>(buffer);
}

}  // namespace

RegexMatcher::RegexMatcher(std::string_view pattern, bool caseless, bool utf8) {
  std::uint32_t options = caseless ? PCRE2_CASELESS : 0;
  if (utf8) options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                        &error, &errorOffset, nullptr);
  if (code_ == nullptr) {
    throw std::invalid_argument("invalid regular expression \"" + std::string(pattern) +
                                "\" at offset " + std::to_string(errorOffset) + ": " +
                                ErrorText(error));
  }
  matchContext_ = pcre2_match_context_create(nullptr);
  if (matchContext_ == nullptr) {
    pcre2_code_free(code_);
    throw std::bad_alloc();
  }
  pcre2_set_match_limit(matchContext_, kMatchLimit);
  pcre2_set_depth_limit(matchContext_, kDepthLimit);
}

RegexMatcher::~RegexMatcher() {
  pcre2_match_context_free(matchContext_);
  pcre2_code_free(code_);
}

std::optional<RegexMatcher::Match> RegexMatcher::FindFirst(std::string_view text,
                                                           std::size_t offset) const {
  if (offset > text.size()) return std::nullopt;
  pcre2_match_data* data = MatchData();
  // A result of 0 is a match whose sub-expressions found no room, which is all the same here.
  const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                 offset, 0, data, matchContext_);
  if (result < 0) return std::nullopt;
  const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
  // A \K inside a lookbehind can report an end before the start; such a match marks nothing.
  if (vector[1] < vector[0]) return std::nullopt;
  return Match{vector[0], vector[1] - vector[0]};
}

}  // namespace tessaly
