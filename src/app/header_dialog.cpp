/*
 * Shows the header and footer templates in two panes, writes the panes back on OK and ends the
 * template edit on any close. The other handlers only refill a pane from the defaults, the
 * clipboard or a file.
 */
#include "app/header_dialog.h"

#include "app/pane_commands.h"

namespace tessaly {

HeaderDialog::HeaderDialog(HeaderFooterTemplates& templates, TextPane& header, TextPane& footer,
                           Desktop& desktop, Encoding encoding)
    : templates_(templates),
      header_(header),
      footer_(footer),
      desktop_(desktop),
      encoding_(encoding) {}

// FormShow starts the edit before filling the panes, and FormClose ends it; only Ok accepts
// anything in between.
void HeaderDialog::FormShow() {
  templates_.BeginEditing();
  header_.SetLines(templates_.header());
  footer_.SetLines(templates_.footer());
}

void HeaderDialog::Ok() {
  // Both templates are assigned before AcceptEdits, so that the accepted state holds the panes'
  // lines.
  templates_.header() = header_.Lines();
  templates_.footer() = footer_.Lines();
  templates_.AcceptEdits();
}

void HeaderDialog::FormClose() { templates_.FinishEditing(); }

void HeaderDialog::RestoreDefaultHeader() { header_.SetLines(DefaultHeaderLines(encoding_)); }

void HeaderDialog::RestoreDefaultFooter() { footer_.SetLines(DefaultFooterLines()); }

void HeaderDialog::CopyPane(const TextPane& pane) { tessaly::CopyPane(pane, desktop_); }

void HeaderDialog::PastePane(TextPane& pane) { tessaly::PastePane(pane, desktop_); }

void HeaderDialog::LoadPane(TextPane& pane) {
  LoadPaneFromFile(pane, desktop_, kLoadFilter, encoding_);
}

}  // namespace tessaly
