/*
 * Edits the header and footer templates through two text panes. ShowTemplates opens an edit and
 * fills the panes, Ok copies the panes back and accepts them, and Close finishes the edit. The
 * remaining handlers only change a pane, so nothing reaches the templates until Ok.
 */
#include "app/header_footer_editor.h"

#include "app/pane_commands.h"

namespace tessaly {

HeaderFooterEditor::HeaderFooterEditor(HeaderFooterTemplates& templates, TextPane& header,
                                       TextPane& footer, Desktop& desktop, Encoding encoding)
    : templates_(templates),
      header_(header),
      footer_(footer),
      desktop_(desktop),
      encoding_(encoding) {}

void HeaderFooterEditor::ShowTemplates() {
  templates_.BeginEditing();
  header_.SetLines(templates_.header());
  footer_.SetLines(templates_.footer());
}

void HeaderFooterEditor::Ok() {
  templates_.header() = header_.Lines();
  templates_.footer() = footer_.Lines();
  templates_.AcceptEdits();
}

void HeaderFooterEditor::Close() { templates_.FinishEditing(); }

// The default header depends on the encoding given at construction; the default footer takes none.
void HeaderFooterEditor::RestoreDefaultHeader() { header_.SetLines(DefaultHeaderLines(encoding_)); }

void HeaderFooterEditor::RestoreDefaultFooter() { footer_.SetLines(DefaultFooterLines()); }

void HeaderFooterEditor::CopyPane(const TextPane& pane) { tessaly::CopyPane(pane, desktop_); }

void HeaderFooterEditor::PastePane(TextPane& pane) { tessaly::PastePane(pane, desktop_); }

void HeaderFooterEditor::LoadPane(TextPane& pane) {
  LoadPaneFromFile(pane, desktop_, kLoadFilter, encoding_);
}

}  // namespace tessaly
