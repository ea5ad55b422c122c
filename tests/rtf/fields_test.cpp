// The targets of HYPERLINK field instructions, and which targets a page may link to.
#include "rtf/fields.h"

#include <gtest/gtest.h>

namespace tessaly::rtf {
namespace {

// The first word must be HYPERLINK, whole and in any case. The target is the first argument,
// quoted or not, followed by "#" and the \l argument, and the \o, \t, \m and \n switches are
// passed over. An unclosed quote runs to the end, and a missing or empty argument gives no target.
TEST(HyperlinkTarget, ReadsTheAddressAndThePlaceInTheDocument) {
  const struct {
    const char* instruction;
    const char* target;  // nullptr: no link
  } cases[] = {
      {"HYPERLINK \"http://example.com/a b\"", "http://example.com/a b"},
      {" hyperlink http://x.org/ ", "http://x.org/"},
      {"HYPERLINK \"mailto:a@b.c\" \\o \"Write to us\"", "mailto:a@b.c"},
      {"HYPERLINK \\l \"_Toc123\"", "#_Toc123"},
      {"HYPERLINK \"other.doc\" \\l \"part\" \\t \"_blank\"", "other.doc#part"},
      {"HYPERLINK \\m \\n \"docs/a.html\"", "docs/a.html"},
      {"HYPERLINK", nullptr},
      {"HYPERLINK \"\"", nullptr},
      {"HYPERLINKS \"http://x\"", nullptr},
      {"PAGE \\* MERGEFORMAT", nullptr},
      {"HYPERLINK \"http://unclosed", "http://unclosed"},
  };
  for (const auto& c : cases) {
    const auto target = HyperlinkTarget(c.instruction);
    if (c.target == nullptr) {
      EXPECT_FALSE(target) << c.instruction;
    } else {
      // value_or puts "(none)" in the failure message when a target was expected but none came.
      EXPECT_EQ(target.value_or("(none)"), c.target) << c.instruction;
    }
  }
}

// Only http, https, mailto and ftp pass, in any case, along with scheme-less references, even ones
// with a colon after "/", "#" or "?". A scheme disguised by space, tab, a control byte or an HTML
// entity is refused, as is a target with a line break or an empty one.
TEST(IsSafeLinkTarget, AllowsWebAndMailAddressesAndReferencesWithoutScheme) {
  const struct {
    const char* target;
    bool safe;
  } cases[] = {
      {"http://a.org", true},
      {"HTTPS://a.org/x?y=1#z", true},
      {"mailto:a@b.c", true},
      {"ftp://f.org/file", true},
      {"docs/a:b.html", true},
      {"#sec:1", true},
      {"other.doc#part", true},
      {"?q=a:b", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {" javascript:alert(1)", false},
      {"java script:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"\x01javascript:alert(1)", false},
      {"jav&#x61;script:alert(1)", false},
      {"javascript&colon;alert(1)", false},
      {"vbscript:msgbox(1)", false},
      {"data:text/html,x", false},
      {"file:///etc/passwd", false},
      {"http://a.org/\nx", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeLinkTarget(c.target), c.safe) << c.target;
}

}  // namespace
}  // namespace tessaly::rtf
