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
  void Clear() override { clear(); rtf_.clear(); }
  // Shows RTF held in memory.
  void ShowRtf(const std::string& rtf);
  // The RTF last shown, as it was given.
  const std::string& rtf() const { return rtf_; }

 private:
  std::string rtf_;
};

}  // namespace tessaly
