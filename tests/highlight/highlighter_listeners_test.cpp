// A highlighter tells its listeners of every change of its styles: editor panes colour
// themselves again through them, so the order, the exceptions and unhooking during a round
// must behave.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "highlight/highlighter.h"
#include "highlight/language_registry.h"

namespace tessaly {
namespace {

using CallLog = std::vector<std::pair<int, const Highlighter*>>;

struct Listener {
  CallLog* log;
  int id;
};

// The context is the Listener hooked with this callback; its id and the sender are logged.
void Record(void* context, Highlighter& sender) {
  auto* listener = static_cast<Listener*>(context);
  listener->log->emplace_back(listener->id, &sender);
}

void Throw(void*, Highlighter&) { throw std::runtime_error("listener failed"); }

// Assumes the registry knows "html"; a missing entry would be dereferenced.
std::unique_ptr<Highlighter> HtmlHighlighter() { return NewHighlighter(*FindLanguage("html")); }

TEST(HighlighterListeners, CalledInHookingOrderWithTheHighlighterAsSender) {
  const auto html = HtmlHighlighter();
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html->HookStyleChange(Record, &two);
  html->HookStyleChange(Record, &one);
  html->HookStyleChange(Record, &two);
  // Storing the current table again still starts a round, so every registration is called,
  // duplicates included.
  html->SetStyles(html->styles());
  EXPECT_EQ(log, (CallLog{{2, html.get()}, {1, html.get()}, {2, html.get()}}));

  // Unhooking removes every registration of exactly that callback and context.
  log.clear();
  html->UnhookStyleChange(Record, &two);
  html->SetStyles(html->styles());
  EXPECT_EQ(log, (CallLog{{1, html.get()}}));
}

TEST(HighlighterListeners, AnExceptionEndsTheRoundAfterTheStylesAreStored) {
  const auto html = HtmlHighlighter();
  CallLog log;
  Listener one{&log, 1}, two{&log, 2};
  html->HookStyleChange(Record, &one);
  html->HookStyleChange(Throw, nullptr);
  html->HookStyleChange(Record, &two);
  StyleTable styles = html->styles();
  styles[0].foreground = kRed;
  // Throw sits between the two Records, so only the first runs and the exception leaves SetStyles.
  EXPECT_THROW(html->SetStyles(styles), std::runtime_error);
  EXPECT_EQ(log, (CallLog{{1, html.get()}}));
  // The new table was stored before the listeners were called.
  EXPECT_EQ(html->styles()[0].foreground, kRed);
}

struct Unhooker {
  Highlighter* highlighter;
  Listener* victim;
};

void UnhookVictim(void* context, Highlighter&) {
  auto* unhooker = static_cast<Unhooker*>(context);
  unhooker->highlighter->UnhookStyleChange(Record, unhooker->victim);
}

TEST(HighlighterListeners, OneUnhookedDuringARoundIsNotCalled) {
  const auto html = HtmlHighlighter();
  CallLog log;
  Listener victim{&log, 7};
  Unhooker unhooker{html.get(), &victim};
  // Hooked first, so it unhooks the victim before the victim's turn in the same round.
  html->HookStyleChange(UnhookVictim, &unhooker);
  html->HookStyleChange(Record, &victim);
  html->SetStyles(html->styles());
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace tessaly
