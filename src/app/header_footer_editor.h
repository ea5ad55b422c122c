// The logic of the "Change Header" dialog: two panes edit the header and footer templates;
// "OK" keeps the edits, any other close drops them.
#pragma once

#include "app/desktop.h"
#include "app/text_pane.h"
#include "convert/header_footer_templates.h"

namespace tessaly {

class HeaderFooterEditor {
 public:
  HeaderFooterEditor(HeaderFooterTemplates& templates, TextPane& header, TextPane& footer,
                     Desktop& desktop, Encoding encoding = Encoding::Utf8);

  void ShowTemplates();  // the panes show the templates as they are now
  void Ok();             // the templates take the panes' lines
  // Any close; without OK the templates stay as they were when the dialog was shown.
  void Close();

  void RestoreDefaultHeader();
  void RestoreDefaultFooter();
  void CopyHeader() { CopyPane(header_); }
  void CopyFooter() { CopyPane(footer_); }
  void PasteHeader() { PastePane(header_); }
  void PasteFooter() { PastePane(footer_); }
  void LoadHeader() { LoadPane(header_); }
  void LoadFooter() { LoadPane(footer_); }

  static constexpr const char* kLoadFilter =
      "HTML Files (*.htm;*.html)|*.htm;*.html;*.shtml|All Files (*.*)|*.*";

 private:
  void CopyPane(const TextPane& pane);
  void PastePane(TextPane& pane);
  void LoadPane(TextPane& pane);

  HeaderFooterTemplates& templates_;
  TextPane& header_;
  TextPane& footer_;
  Desktop& desktop_;
  Encoding encoding_;
};

}  // namespace tessaly
