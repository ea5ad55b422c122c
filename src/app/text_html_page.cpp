/*
 * Converts the input pane's lines into HTML in the output pane with the pressed mode and the
 * header setting. checked_ remembers the mode shown, and Reset empties the output and forgets that
 * mode whenever the input or the header changes.
 */
#include "app/text_html_page.h"

#include "app/pane_commands.h"

namespace tessaly {

TextToHtmlPage::TextToHtmlPage(TextPane& input, TextPane& output, Desktop& desktop,
                               HeaderFooterTemplates& templates, Encoding encoding)
    : input_(input),
      output_(output),
      desktop_(desktop),
      templates_(templates),
      encoding_(encoding) {}

void TextToHtmlPage::Convert(BlankMode mode) {
  const TextToHtmlOptions options{.blanks = mode, .addHeader = addHeader_, .encoding = encoding_};
  LineList html =
      ConvertTextToHtml(input_.Lines(), options, templates_.header(), templates_.footer());
  html.writeLfOnly = true;  // a converted pane is saved with the platform's line end
  output_.SetLines(html);
}

void TextToHtmlPage::ModeMouseDown(BlankMode mode, bool leftButton) {
  Convert(mode);
  // A right-button press converts but leaves the checked mode as it was.
  if (leftButton) checked_ = mode;
}

void TextToHtmlPage::AddHeaderReleased(bool checked) {
  addHeader_ = checked;
  // Saved first, because Reset forgets it.
  const std::optional<BlankMode> mode = checked_;
  Reset();
  if (!mode) return;
  Convert(*mode);
  checked_ = mode;
}

void TextToHtmlPage::LoadFile() {
  // Only a file that was read empties the output.
  if (LoadPaneFromFile(input_, desktop_, kLoadFilter, encoding_)) Reset();
}

void TextToHtmlPage::Paste() { PastePane(input_, desktop_); }

void TextToHtmlPage::Copy() { CopyPane(output_, desktop_); }

void TextToHtmlPage::Save() { SavePaneToFile(output_, desktop_, "htm", kSaveFilter); }

void TextToHtmlPage::Preview() { PreviewLines(output_.Lines(), desktop_); }

void TextToHtmlPage::Reset() {
  checked_.reset();
  output_.Clear();
}

}  // namespace tessaly
