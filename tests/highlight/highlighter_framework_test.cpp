/*
 * Exercises the attribute framework: a THighlighterAttributes holds background, foreground and
 * style and calls its change callback only when a value really changes, while a TCustomHighlighter
 * keeps its attributes sorted by name ignoring case, refuses duplicate names, and passes each
 * attribute change on to its hooked listeners with itself as sender. The tests pin the order of
 * listeners, what an exception or an unhook during a round does, and how Assign copies between
 * highlighters; NamedAttributes builds a highlighter from a list of names.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "named_attributes.h"

namespace tessaly {
namespace {

using test::NamedAttributes;

// A highlighter with the attribute names of a page language.
struct PageAttributes : NamedAttributes {
  // Sorted, these names sit at indices Asp 0, Comment 1, Symbol 2, Text 3, Value 4, which the
  // later tests reach through AttributeAt.
  PageAttributes() : NamedAttributes{"Asp", "Comment", "Symbol", "Text", "Value"} {}
};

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
  // Each setter compares with the stored value first, so writing the current values signals
  // nothing.
  attribute.SetBackground(kNoColor);
  attribute.SetForeground(kNoColor);
  attribute.SetStyle(0);
  EXPECT_EQ(signals, 0);
  attribute.SetBackground(kYellow);
  attribute.SetForeground(kRed);
  attribute.SetStyle(kBold | kItalic);
  attribute.SetStyle(kBold | kItalic);
  // Three changes, three signals: the second equal SetStyle is ignored.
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
  // Name, foreground and style all change, yet Assign signals only once.
  EXPECT_EQ(signals, 1);
  target.Assign(source);  // nothing differs any more
  EXPECT_EQ(signals, 1);
}

TEST(TCustomHighlighter, AttributesSortedByNameIgnoringCase) {
  NamedAttributes highlighter{"beta", "Alpha", "gamma", "Reserved word (PL/SQL)", "Reserved word"};
  // Case is ignored, so "Alpha" sorts before "beta", and a name that is a prefix sorts before its
  // longer form.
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
  // "ALPHA" matched "Alpha" ignoring case, so nothing was added.
  EXPECT_EQ(highlighter.AttributeCount(), 5);
}

// Listeners record their calls here: (context tag, sender).
struct CallLog {
  std::vector<std::pair<int, const TCustomHighlighter*>> calls;
};
struct Listener {
  CallLog* log;
  int tag;
};

// The context is the Listener that was hooked; its tag and the sender are logged.
void Record(void* context, TCustomHighlighter& sender) {
  auto* listener = static_cast<Listener*>(context);
  listener->log->calls.emplace_back(listener->tag, &sender);
}

void Throw(void*, TCustomHighlighter&) {
  throw std::runtime_error("listener failed");
}

TEST(TCustomHighlighter, ListenersCalledInHookingOrderWithHighlighterAsSender) {
  PageAttributes html;
  THighlighterAttributes& text = *html.AttributeAt(3);
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html.HookAttributeChange(Record, &two);
  html.HookAttributeChange(Record, &one);
  html.HookAttributeChange(Record, &two);
  text.SetStyle(kItalic);
  // The same callback and context hooked twice are called twice, in hooking order, and the sender
  // is the highlighter, not the attribute.
  EXPECT_EQ(log.calls, (decltype(log.calls){{2, &html}, {1, &html}, {2, &html}}));

  // Unhooking removes every registration of exactly that callback and context.
  log.calls.clear();
  html.UnhookAttributeChange(Record, &two);
  text.SetStyle(0);
  EXPECT_EQ(log.calls, (decltype(log.calls){{1, &html}}));

  // A value equal to the current one signals nobody.
  log.calls.clear();
  text.SetStyle(0);
  EXPECT_TRUE(log.calls.empty());
}

TEST(TCustomHighlighter, ListenerExceptionEndsNotification) {
  PageAttributes html;
  THighlighterAttributes& symbol = *html.AttributeAt(2);
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html.HookAttributeChange(Record, &one);
  html.HookAttributeChange(Throw, nullptr);
  html.HookAttributeChange(Record, &two);
  EXPECT_THROW(symbol.SetForeground(kRed), std::runtime_error);
  // Throw runs second, so the exception leaves SetForeground before the second Record runs.
  EXPECT_EQ(log.calls, (decltype(log.calls){{1, &html}}));
  EXPECT_EQ(symbol.Foreground(), kRed);  // the value was stored all the same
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
  PageAttributes html;
  CallLog log;
  Listener victim{&log, 7};
  Unhooker unhooker{&html, &victim};
  // Hooked first, so it runs before the victim's turn and removes it within the same round.
  html.HookAttributeChange(UnhookVictim, &unhooker);
  html.HookAttributeChange(Record, &victim);
  html.AttributeAt(1)->SetStyle(kBold);
  EXPECT_TRUE(log.calls.empty());
}

TEST(TCustomHighlighter, AssignCopiesAttributesOfExactlyTheSameName) {
  NamedAttributes source{"asp", "Comment", "Value"};
  source.AttributeAt(0)->SetForeground(kRed);    // "asp": differs in case from "Asp"
  source.AttributeAt(1)->SetForeground(kGreen);  // "Comment"
  source.AttributeAt(1)->SetStyle(kUnderline);
  source.AttributeAt(2)->SetBackground(kSilver);  // "Value"
  PageAttributes html;
  THighlighterAttributes& asp = *html.AttributeAt(0);
  THighlighterAttributes& comment = *html.AttributeAt(1);
  THighlighterAttributes& symbol = *html.AttributeAt(2);
  THighlighterAttributes& value = *html.AttributeAt(4);
  asp.SetForeground(kBlack);
  symbol.SetForeground(0xFF0080);
  value.SetForeground(0xFF8000);
  CallLog log;
  Listener listener{&log, 1};
  html.HookAttributeChange(Record, &listener);
  // Only attributes of exactly the same name are copied: "asp" does not match "Asp", so Asp,
  // Symbol and Text keep their values.
  html.Assign(source);
  EXPECT_EQ(asp.Foreground(), kBlack);
  EXPECT_EQ(comment.Foreground(), kGreen);
  EXPECT_EQ(comment.Style(), kUnderline);
  EXPECT_EQ(value.Background(), kSilver);
  EXPECT_EQ(value.Foreground(), kNoColor);  // copied whole from the namesake
  EXPECT_EQ(symbol.Foreground(), 0xFF0080);
  EXPECT_EQ(log.calls.size(), 2u);  // one signal per attribute that changed
}

}  // namespace
}  // namespace tessaly
