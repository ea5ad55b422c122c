// A read-only rich text view that shows RTF by converting it with our own RTF engine.
#pragma once

#include <QTextBrowser>
#include <QTimer>
#include <memory>
#include <string>

#include "app/rich_view.h"

namespace tessaly {

class RichTextView : public QTextBrowser, public RichView {
  Q_OBJECT

 public:
  explicit RichTextView(const QString& objectName, QWidget* parent = nullptr);
  ~RichTextView() override;

  void LoadRtfFile(const std::string& fileName) override;
  // A large document is converted beside the window and shown a slice at a time, its top
  // first; Rtf() gives the whole document at once all the same.
  void ShowRtf(const std::string& rtf) override;
  std::string Rtf() const override { return rtf_; }
  void Clear() override;
  // True while a large document is still being converted or put into the view.
  bool Filling() const { return fill_ != nullptr; }

 signals:
  // The user stopped the showing of a large document. The view keeps what it showed, and
  // Rtf() still gives the whole document, for Copy and Save.
  void fillCancelled();

 private:
  struct Fill;

  void FillSlice();
  bool TakeConvertedPage();
  void AppendPiece(const std::string& piece);
  void ReportFillProgress();
  void StopFill();
  void CancelFill();

  std::string rtf_;
  std::unique_ptr<Fill> fill_;
  QTimer fillTimer_;
};

}  // namespace tessaly
