// The widgets of the page "RTF to HTML", bound to its page logic.
#pragma once

#include <QObject>
#include <memory>

#include "app/rtf_page.h"
#include "ui/background_work.h"

class QWidget;

namespace tessaly {

class CodeEdit;
class RichTextView;

class RtfView : public QObject {
  Q_OBJECT

 public:
  RtfView(QWidget* sheet, Desktop& desktop, Highlighter* htmlHighlighter);
  ~RtfView() override;

  RtfPage& logic() { return *logic_; }

 private:
  RichTextView* input_;
  CodeEdit* output_;
  std::unique_ptr<RtfPage> logic_;
  // After the logic, so that it is gone, with the endings it still held, before the logic.
  BackgroundWork conversions_;
};

}  // namespace tessaly
