// The wiring that the two converter pages with mode buttons share: their pane commands, and
// the reset that follows an edit of the input or a cancelled fill.
#pragma once

#include <QPushButton>
#include <functional>

#include "ui/code_edit.h"

namespace tessaly {

// The buttons of a page's pane commands.
struct PaneButtons {
  QPushButton* load;
  QPushButton* paste;
  QPushButton* copy;
  QPushButton* save;
};

// Binds the page's pane commands to its buttons, for as long as `context` lives. An edit of
// the input resets the page, and so does a cancelled fill of either pane: that pane is then
// empty, so whatever was converted no longer matches. `showChecked` brings the mode buttons
// in line with the page after each reset or load.
template <typename Page>
void BindPaneCommands(QObject* context, Page& page, CodeEdit* input, CodeEdit* output,
                      const PaneButtons& buttons, std::function<void()> showChecked) {
  QObject::connect(input, &CodeEdit::edited, context, [&page, showChecked] {
    page.InputChanged();
    showChecked();
  });
  for (CodeEdit* pane : {input, output}) {
    QObject::connect(pane, &CodeEdit::fillCancelled, context, [&page, showChecked] {
      page.Reset();
      showChecked();
    });
  }
  QObject::connect(buttons.load, &QPushButton::clicked, context, [&page, showChecked] {
    page.LoadFile();
    showChecked();
  });
  QObject::connect(buttons.paste, &QPushButton::clicked, context, [&page] { page.Paste(); });
  QObject::connect(buttons.copy, &QPushButton::clicked, context, [&page] { page.Copy(); });
  QObject::connect(buttons.save, &QPushButton::clicked, context, [&page] { page.Save(); });
}

}  // namespace tessaly
