#include "highlight/html_highlighter.h"

#include <gtest/gtest.h>

namespace tessaly {
namespace {

using H = THTMLHighlighter;

// A line given up after its text token leaves the found entity waiting; it must not be
// applied to the "&" of another line or at another place.
TEST(THTMLHighlighter, WaitingEntityBelongsToItsPlace) {
  H html;
  html.ResetRange();
  html.SetLine("ab&middot;", 1);
  EXPECT_EQ(html.TokenText(), "ab");
  EXPECT_EQ(html.GetRange(), H::rsAmpersand);

  html.SetLine("&x", 2);  // still in range rsAmpersand
  std::string seen;
  while (!html.AtLineEnd()) {
    ASSERT_LE(static_cast<std::size_t>(html.TokenStart()) + html.TokenText().size(), 2u);
    seen += html.TokenText();
    html.Next();
  }
  EXPECT_EQ(seen, "&x");

  html.SetRange(H::rsText);
  html.SetLine("a&lt;", 3);
  html.SetRange(H::rsComment);  // a client moves the scan elsewhere before the entity
  html.Next();
  EXPECT_EQ(html.TokenText(), "&lt;");
  EXPECT_EQ(html.TokenKind(), H::tkComment);
}

// An "&" that starts a line inside a tag gives an empty token, which must not be taken for
// the end of the line.
TEST(THTMLHighlighter, AmpersandOpeningALineInsideATagKeepsTheLine) {
  H html;
  html.SetRange(H::rsTag);
  html.SetLine("&x>", 1);
  EXPECT_FALSE(html.AtLineEnd());
  EXPECT_EQ(html.TokenText(), "");
  EXPECT_EQ(html.TokenKind(), H::tkText);
  html.Next();
  EXPECT_EQ(html.TokenText(), "&x>");
}

TEST(THTMLHighlighter, TokenAttributeFollowsKind) {
  H html;
  html.ResetRange();
  html.SetLine("<p a=\"v\" \"s\">t", 1);
  std::vector<THighlighterAttributes*> attributes;
  for (; !html.AtLineEnd(); html.Next()) attributes.push_back(html.TokenAttribute());
  EXPECT_EQ(attributes, (std::vector<THighlighterAttributes*>{
                            html.SymbolAttri, html.KeyAttri, html.SpaceAttri, html.IdentifierAttri,
                            html.SymbolAttri, html.ValueAttri, html.SpaceAttri, html.ValueAttri,
                            html.SymbolAttri, html.TextAttri}));
  EXPECT_EQ(html.TokenAttribute(), nullptr);
}

}  // namespace
}  // namespace tessaly
