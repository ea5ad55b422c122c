// TForm2 "Change Header": the header and footer template panes with their buttons.
#pragma once

#include <QDialog>
#include <memory>

#include "app/header_dialog.h"

namespace tessaly {

class TCodeEdit;

class TForm2 : public QDialog {
  Q_OBJECT

 public:
  TForm2(QWidget* parent, HeaderFooterTemplates& templates, Desktop& desktop,
         TCustomHighlighter* htmlHighlighter);
  ~TForm2() override;

  HeaderDialog& logic() { return *logic_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  TCodeEdit* header_;
  TCodeEdit* footer_;
  std::unique_ptr<HeaderDialog> logic_;
};

}  // namespace tessaly
