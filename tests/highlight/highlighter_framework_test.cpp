#include <gtest/gtest.h>

#include <stdexcept>

#include "highlight/html_highlighter.h"
#include "named_attributes.h"

namespace tessaly {
namespace {

using test::NamedAttributes;

std::vector<std::string> Names(const TCustomHighlighter& highlighter) {
  std::vector<std::string> names;
  for (int i = 0; i < highlighter.AttributeCount(); ++i) {
    names.push_back(highlighter.AttributeAt(i)->Name());
  }
  return names;
}

TEST(THighlighterAttributes, SignalsOnlyRealChanges) {
  THighlighterAttributes attribute("Comment");
  EXPECT_EQ(attribute.Background(), kNoColor);
  EXPECT_EQ(attribute.Foreground(), kNoColor);
  EXPECT_EQ(attribute.Style(), 0);
  int signals = 0;
  attribute.SetOnChange([&](THighlighterAttributes& sender) {
    EXPECT_EQ(&sender, &attribute);
    ++signals;
  });
  attribute.SetBackground(kNoColor);
  attribute.SetForeground(kNoColor);
  attribute.SetStyle(0);
  EXPECT_EQ(signals, 0);
  attribute.SetBackground(kYellow);
  attribute.SetForeground(kRed);
  attribute.SetStyle(kBold | kItalic);
  attribute.SetStyle(kBold | kItalic);
  EXPECT_EQ(signals, 3);
}

TEST(THighlighterAttributes, AssignCopiesNameAndSignalsOnce) {
  THighlighterAttributes source("Source");
  source.SetForeground(kRed);
  source.SetStyle(kBold);
  THighlighterAttributes target("Target");
  int signals = 0;
  target.SetOnChange([&](THighlighterAttributes&) { ++signals; });
  target.Assign(source);
  EXPECT_EQ(target.Name(), "Source");
  EXPECT_EQ(target.Foreground(), kRed);
  EXPECT_EQ(target.Style(), kBold);
  EXPECT_EQ(signals, 1);
  target.Assign(source);  // nothing differs any more
  EXPECT_EQ(signals, 1);
}

TEST(TCustomHighlighter, AttributesSortedByNameIgnoringCase) {
  NamedAttributes highlighter{"beta", "Alpha", "gamma", "Reserved word (PL/SQL)", "Reserved word"};
  EXPECT_EQ(Names(highlighter), (std::vector<std::string>{"Alpha", "beta", "gamma", "Reserved word",
                                                          "Reserved word (PL/SQL)"}));
  EXPECT_EQ(highlighter.AttributeAt(-1), nullptr);
  EXPECT_EQ(highlighter.AttributeAt(highlighter.AttributeCount()), nullptr);
  try {
    highlighter.AddAttribute(std::make_unique<THighlighterAttributes>("ALPHA"));
    FAIL() << "a duplicate name was added";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "String list does not allow duplicates");
  }
  EXPECT_EQ(highlighter.AttributeCount(), 5);
}

TEST(TCustomHighlighter, HtmlAttributesAndDefaults) {
  THTMLHighlighter html;
  EXPECT_EQ(Names(html), (std::vector<std::string>{"Asp", "Comment", "Escape ampersand",
                                                   "Identifier", "Reserved word", "Space", "Symbol",
                                                   "Text", "Unknown word", "Value"}));
  const struct {
    THighlighterAttributes* attribute;
    Color foreground, background;
    FontStyles style;
  } expected[] = {
      {html.ASPAttri, kBlack, kYellow, 0},
      {html.CommentAttri, kNoColor, kNoColor, 0},
      {html.AndAttri, kLime, kNoColor, kBold},
      {html.IdentifierAttri, kNoColor, kNoColor, kBold},
      {html.KeyAttri, 0xFF0080, kNoColor, kBold},
      {html.SpaceAttri, kNoColor, kNoColor, 0},
      {html.SymbolAttri, kNoColor, kNoColor, kBold},
      {html.TextAttri, kNoColor, kNoColor, 0},
      {html.UndefKeyAttri, kRed, kNoColor, kBold},
      {html.ValueAttri, 0xFF8000, kNoColor, 0},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.attribute->Name());
    EXPECT_EQ(e.attribute->Foreground(), e.foreground);
    EXPECT_EQ(e.attribute->Background(), e.background);
    EXPECT_EQ(e.attribute->Style(), e.style);
    EXPECT_EQ(e.attribute->DefaultForeground(), e.foreground);
    EXPECT_EQ(e.attribute->DefaultBackground(), e.background);
    EXPECT_EQ(e.attribute->DefaultStyle(), e.style);
  }
  // A form setting applied after construction is a change against the recorded default.
  html.KeyAttri->SetForeground(kBlue);
  EXPECT_EQ(html.KeyAttri->DefaultForeground(), 0xFF0080);

  EXPECT_EQ(html.DefaultAttribute(0), html.CommentAttri);
  EXPECT_EQ(html.DefaultAttribute(1), html.IdentifierAttri);
  EXPECT_EQ(html.DefaultAttribute(2), html.KeyAttri);
  EXPECT_EQ(html.DefaultAttribute(3), nullptr);
  EXPECT_EQ(html.DefaultAttribute(4), html.SpaceAttri);
  EXPECT_EQ(html.DefaultAttribute(5), html.SymbolAttri);
  EXPECT_EQ(html.DefaultAttribute(6), nullptr);
  EXPECT_EQ(html.DefaultAttribute(-1), nullptr);
  EXPECT_EQ(html.LanguageName(), "HTML Document");
  EXPECT_EQ(html.DefaultFilter(), "HTML Document (*.htm,*.html)|*.htm;*.html");
  const CharSet chars = html.IdentifierChars();
  for (int c : std::initializer_list<int>{'0', '9', 'A', 'Z', '_', 'a', 'z', 192, 214, 216, 246,
                                          248, 255}) {
    EXPECT_TRUE(chars[static_cast<std::size_t>(c)]) << c;
  }
  for (int c : std::initializer_list<int>{'/', ':', '@', '[', '`', '{', '-', 191, 215, 247}) {
    EXPECT_FALSE(chars[static_cast<std::size_t>(c)]) << c;
  }
}

// Listeners record their calls here: (context tag, sender).
struct CallLog {
  std::vector<std::pair<int, const TCustomHighlighter*>> calls;
};
struct Listener {
  CallLog* log;
  int tag;
};

void Record(void* context, TCustomHighlighter& sender) {
  auto* listener = static_cast<Listener*>(context);
  listener->log->calls.emplace_back(listener->tag, &sender);
}

void Throw(void*, TCustomHighlighter&) {
  throw std::runtime_error("listener failed");
}

TEST(TCustomHighlighter, ListenersCalledInHookingOrderWithHighlighterAsSender) {
  THTMLHighlighter html;
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html.HookAttributeChange(Record, &two);
  html.HookAttributeChange(Record, &one);
  html.HookAttributeChange(Record, &two);
  html.TextAttri->SetStyle(kItalic);
  EXPECT_EQ(log.calls, (decltype(log.calls){{2, &html}, {1, &html}, {2, &html}}));

  // Unhooking removes every registration of exactly that callback and context.
  log.calls.clear();
  html.UnhookAttributeChange(Record, &two);
  html.TextAttri->SetStyle(0);
  EXPECT_EQ(log.calls, (decltype(log.calls){{1, &html}}));

  // A value equal to the current one signals nobody.
  log.calls.clear();
  html.TextAttri->SetStyle(0);
  EXPECT_TRUE(log.calls.empty());
}

TEST(TCustomHighlighter, ListenerExceptionEndsNotification) {
  THTMLHighlighter html;
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html.HookAttributeChange(Record, &one);
  html.HookAttributeChange(Throw, nullptr);
  html.HookAttributeChange(Record, &two);
  EXPECT_THROW(html.SymbolAttri->SetForeground(kRed), std::runtime_error);
  EXPECT_EQ(log.calls, (decltype(log.calls){{1, &html}}));
  EXPECT_EQ(html.SymbolAttri->Foreground(), kRed);  // the value was stored all the same
}

struct Unhooker {
  TCustomHighlighter* highlighter;
  Listener* victim;
};

void UnhookVictim(void* context, TCustomHighlighter&) {
  auto* unhooker = static_cast<Unhooker*>(context);
  unhooker->highlighter->UnhookAttributeChange(Record, unhooker->victim);
}

TEST(TCustomHighlighter, ListenerUnhookedDuringNotificationIsNotCalled) {
  THTMLHighlighter html;
  CallLog log;
  Listener victim{&log, 7};
  Unhooker unhooker{&html, &victim};
  html.HookAttributeChange(UnhookVictim, &unhooker);
  html.HookAttributeChange(Record, &victim);
  html.CommentAttri->SetStyle(kBold);
  EXPECT_TRUE(log.calls.empty());
}

TEST(TCustomHighlighter, AssignCopiesAttributesOfExactlyTheSameName) {
  NamedAttributes source{"asp", "Comment", "Value"};
  source.AttributeAt(0)->SetForeground(kRed);    // "asp": differs in case from "Asp"
  source.AttributeAt(1)->SetForeground(kGreen);  // "Comment"
  source.AttributeAt(1)->SetStyle(kUnderline);
  source.AttributeAt(2)->SetBackground(kSilver);  // "Value"
  THTMLHighlighter html;
  CallLog log;
  Listener listener{&log, 1};
  html.HookAttributeChange(Record, &listener);
  html.Assign(source);
  EXPECT_EQ(html.ASPAttri->Foreground(), kBlack);
  EXPECT_EQ(html.CommentAttri->Foreground(), kGreen);
  EXPECT_EQ(html.CommentAttri->Style(), kUnderline);
  EXPECT_EQ(html.ValueAttri->Background(), kSilver);
  EXPECT_EQ(html.ValueAttri->Foreground(), kNoColor);  // copied whole from the namesake
  EXPECT_EQ(html.KeyAttri->Foreground(), 0xFF0080);
  EXPECT_EQ(log.calls.size(), 2u);  // one signal per attribute that changed
}

}  // namespace
}  // namespace tessaly
