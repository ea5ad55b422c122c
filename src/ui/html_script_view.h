// The widgets of the page "HTML to Other", bound to its page logic.
#pragma once

#include <QObject>
#include <memory>

#include "app/html_script_page.h"

class QWidget;

namespace tessaly {

class CodeEdit;
class PressRadioButton;

class HtmlScriptView : public QObject {
  Q_OBJECT

 public:
  HtmlScriptView(QWidget* sheet, Desktop& desktop, Highlighter* htmlHighlighter,
                 HtmlToScriptPage::TargetHighlighters targetHighlighters);
  ~HtmlScriptView() override;

  HtmlToScriptPage& logic() { return *logic_; }

 private:
  void ShowChecked();

  CodeEdit* input_;
  CodeEdit* output_;
  std::array<PressRadioButton*, 5> targets_{};
  std::unique_ptr<HtmlToScriptPage> logic_;
};

}  // namespace tessaly
