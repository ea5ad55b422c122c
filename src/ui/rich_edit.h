// TRichEdit: a read-only rich text view that shows RTF by converting it with our own RTF
// engine.
#pragma once

#include <QTextBrowser>
#include <string>

#include "app/rich_view.h"

namespace tessaly {

class TRichEdit : public QTextBrowser, public RichView {
  Q_OBJECT

 public:
  explicit TRichEdit(const QString& objectName, QWidget* parent = nullptr);

  void LoadRtfFile(const std::string& fileName) override;
  void ShowRtf(const std::string& rtf) override;
  std::string Rtf() const override { return rtf_; }
  void Clear() override {
    clear();
    rtf_.clear();
  }

 private:
  std::string rtf_;
};

}  // namespace tessaly
