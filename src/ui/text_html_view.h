// The widgets of the page "TXT to HTML", bound to its page logic.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/text_html_page.h"

class QWidget;
class QCheckBox;

namespace tessaly {

class CodeEdit;
class PressRadioButton;

class TextHtmlView : public QObject {
  Q_OBJECT

 public:
  // `changeHeader` shows the header dialog.
  TextHtmlView(QWidget* sheet, Desktop& desktop, HeaderFooterTemplates& templates,
               Highlighter* htmlHighlighter, std::function<void()> changeHeader);
  ~TextHtmlView() override;

  TextToHtmlPage& logic() { return *logic_; }

 private:
  void ShowChecked();

  CodeEdit* input_;
  CodeEdit* output_;
  PressRadioButton* nonBreaking_;
  PressRadioButton* standard_;
  std::unique_ptr<TextToHtmlPage> logic_;
};

}  // namespace tessaly
