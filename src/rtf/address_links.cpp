#include "rtf/address_links.h"

#include <algorithm>

namespace tessaly::rtf {
namespace {

constexpr std::string_view kScheme = "http://";

// Length of the longest end of `text` that could be the start of "http://".
std::size_t PartialSchemeLength(std::string_view text) {
  const std::size_t longest = std::min(text.size(), kScheme.size() - 1);
  for (std::size_t start = text.size() - longest; start < text.size(); ++start) {
    if (text[start] != 'h') continue;
    const std::size_t length = text.size() - start;
    if (text.substr(start) == kScheme.substr(0, length)) return length;
  }
  return 0;
}

// The first "http://" from `from` on, or npos. Text has few colons but many letters h, so the
// colon is searched for.
std::size_t FindScheme(std::string_view text, std::size_t from) {
  constexpr std::size_t kColon = 4;
  for (std::size_t colon = from + kColon; (colon = text.find(':', colon)) != std::string_view::npos;
       ++colon) {
    if (text.substr(colon - kColon, kScheme.size()) == kScheme) return colon - kColon;
  }
  return std::string_view::npos;
}

void AppendLinkTag(std::string_view tag, bool closing, std::string& html,
                   std::vector<TagExtent>& tags) {
  tags.push_back({html.size(), html.size() + tag.size(), closing, true});
  html += tag;
}

}  // namespace

void AddressLinks::WriteHeld(std::string_view text, std::string& html,
                             std::vector<TagExtent>& tags) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (addressOpen_) {
      i = WriteAddress(text, i, html, tags);
    } else if (schemeLength_ > 0) {
      i = ContinueScheme(text, i, html);
    } else {
      i = WriteUntilAddress(text, i, html);
    }
  }
}

// Writes the text up to the first address, or to its end but for a start of "http://" there.
std::size_t AddressLinks::WriteUntilAddress(std::string_view text, std::size_t from,
                                            std::string& html) {
  const std::size_t scheme = FindScheme(text, from);
  if (scheme != std::string_view::npos) {
    html.append(text, from, scheme - from);
    addressOpen_ = true;
    address_.assign(kScheme);
    return scheme + kScheme.size();
  }
  const std::size_t keep = PartialSchemeLength(text.substr(from));
  html.append(text, from, text.size() - from - keep);
  schemeLength_ = keep;
  return text.size();
}

// The start of "http://" that the text so far ended with goes on, or turns out to be text.
std::size_t AddressLinks::ContinueScheme(std::string_view text, std::size_t from,
                                         std::string& html) {
  if (text[from] != kScheme[schemeLength_]) {
    // None of "h" to "http:/" holds a second "h": the scheme can only start anew from here.
    html.append(kScheme.substr(0, schemeLength_));
    schemeLength_ = 0;
    return from;
  }
  if (++schemeLength_ == kScheme.size()) {
    schemeLength_ = 0;
    addressOpen_ = true;
    address_.assign(kScheme);
  }
  return from + 1;
}

std::size_t AddressLinks::WriteAddress(std::string_view text, std::size_t from, std::string& html,
                                       std::vector<TagExtent>& tags) {
  const std::size_t stop = std::min(text.find_first_of(" ,", from), text.size());
  const std::string_view part = text.substr(from, stop - from);
  if (!addressTooLong_ && address_.size() + part.size() > kMaxAddress) {
    addressTooLong_ = true;
    html += address_;
    address_.clear();
  }
  (addressTooLong_ ? html : address_).append(part);
  if (stop < text.size()) EndAddress(html, tags);
  return stop;
}

// The link's target is the address as the page shows it: escaped for text already, so that
// only its double quotes need escaping for the attribute.
void AddressLinks::EndAddress(std::string& html, std::vector<TagExtent>& tags) {
  if (!addressTooLong_) {
    const std::size_t start = html.size();
    html += "<A HREF=\"";
    for (std::size_t from = 0;;) {
      const std::size_t quote = address_.find('"', from);
      html.append(address_, from, quote - from);
      if (quote == std::string::npos) break;
      html += "&quot;";
      from = quote + 1;
    }
    html += "\">";
    tags.push_back({start, html.size(), false, true});
    html += address_;
    AppendLinkTag("</A>", true, html, tags);
  }
  address_.clear();
  addressOpen_ = false;
  addressTooLong_ = false;
}

void AddressLinks::End(std::string& html, std::vector<TagExtent>& tags) {
  if (addressOpen_) EndAddress(html, tags);
  html.append(kScheme.substr(0, schemeLength_));
  schemeLength_ = 0;
}

}  // namespace tessaly::rtf
