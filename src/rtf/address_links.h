// "http://" addresses in the text of the classic page, made links while the writer writes the
// text. The writer hands over its text as the page shows it (escaped, its blanks spelled) and
// says where its own tags stand; it never looks at what it wrote.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rtf/html_lines.h"

namespace tessaly::rtf {

// An address runs from "http://" up to the next blank, comma or tag, and is held until its end
// is known, so that the link can name it. Text inside a link of the page's own (a field's
// hyperlink, a contents link, an anchor) is not made a link again. One longer than kMaxAddress
// is written as text, so that no address is held whole in memory.
//
// The end is decided from the writer's own tags: where `--optimize` later removes a pair of
// tags that stood inside an address (a look closed and opened again unchanged), the link still
// ends at the pair and the rest of the address follows it as text. No document of the corpus
// has such an address.
class AddressLinks {
 public:
  static constexpr std::size_t kMaxAddress = 4096;

  // Appends the text to `html`, or holds what may be part of an address; a finished address
  // goes into `html` as a link, its tags in `tags`. Text known to hold no colon, which cannot
  // complete an address's start, is given `mayHoldColon` false and not searched.
  void Write(std::string_view text, std::string& html, std::vector<TagExtent>& tags,
             bool mayHoldColon) {
    if (!Holding() && (insideLink_ || !MayBeginAddress(text, mayHoldColon))) {
      html += text;
      return;
    }
    WriteHeld(text, html, tags);
  }
  // A tag follows: an address ends before it, and the start of one is text after all.
  void End(std::string& html, std::vector<TagExtent>& tags);
  // An address or the start of one is under way (an overlong address is, until it ends), and
  // whether any of its text is held back.
  bool Holding() const { return addressOpen_ || schemeLength_ > 0; }
  bool HoldsText() const { return (addressOpen_ && !addressTooLong_) || schemeLength_ > 0; }
  // Whether the page's own tags have a link open: a tag that opens a link or an anchor, and
  // the tag that closes it.
  void SetInsideLink(bool inside) { insideLink_ = inside; }
  bool insideLink() const { return insideLink_; }

 private:
  // Whether the text holds a colon or ends with a letter that "http://" has.
  static bool MayBeginAddress(std::string_view text, bool mayHoldColon) {
    if (text.empty()) return false;
    const char last = text.back();
    return last == 'h' || last == 't' || last == 'p' || last == ':' || last == '/' ||
           (mayHoldColon && std::memchr(text.data(), ':', text.size()) != nullptr);
  }
  void WriteHeld(std::string_view text, std::string& html, std::vector<TagExtent>& tags);
  std::size_t WriteUntilAddress(std::string_view text, std::size_t from, std::string& html);
  std::size_t ContinueScheme(std::string_view text, std::size_t from, std::string& html);
  std::size_t WriteAddress(std::string_view text, std::size_t from, std::string& html,
                           std::vector<TagExtent>& tags);
  void EndAddress(std::string& html, std::vector<TagExtent>& tags);

  bool insideLink_ = false;
  // How many characters of "http://" the text so far ends with, held back (1 to 6), or 0.
  std::size_t schemeLength_ = 0;
  bool addressOpen_ = false;
  // The address grew beyond kMaxAddress: the rest of it goes out as text.
  bool addressTooLong_ = false;
  std::string address_;
};

}  // namespace tessaly::rtf
