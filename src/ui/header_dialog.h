// The "Change Header" dialog: the header and footer template panes with their buttons.
#pragma once

#include <QDialog>
#include <memory>

#include "app/header_footer_editor.h"

namespace tessaly {

class CodeEdit;

class HeaderDialog : public QDialog {
  Q_OBJECT

 public:
  HeaderDialog(QWidget* parent, HeaderFooterTemplates& templates, Desktop& desktop,
               Highlighter* htmlHighlighter);
  ~HeaderDialog() override;

  HeaderFooterEditor& logic() { return *logic_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  CodeEdit* header_;
  CodeEdit* footer_;
  std::unique_ptr<HeaderFooterEditor> logic_;
};

}  // namespace tessaly
