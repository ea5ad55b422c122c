// The "HTML Output Settings" dialog: header and footer wrapping, the replacement scheme and
// "Minimum Code" of the Code Exporter's HTML export. Every change counts at once.
#pragma once

#include <QDialog>
#include <functional>

#include "export/code_export.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tessaly {

class HtmlOutputSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `changeHeader` shows the header dialog.
  HtmlOutputSettingsDialog(QWidget* parent, HtmlOutputOptions& options,
                           std::function<void()> changeHeader);

  // Shows the options as they are (after "Restore Default Options" from elsewhere).
  void ShowOptions();

 private:
  HtmlOutputOptions& options_;
  QCheckBox* header_;
  QRadioButton* optimal_;
  QRadioButton* full_;
  QCheckBox* minimum_;
  QComboBox* markup_;
  QComboBox* theme_;
  QCheckBox* lineNumbers_;
};

}  // namespace tessaly
