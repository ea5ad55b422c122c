// The About box with the version, the legal notice and the version history.
#pragma once

#include <QDialog>

namespace tessaly {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent);

  // The text of the read-only box: title, version, notice, disclaimer and history.
  static QString AboutText();
};

}  // namespace tessaly
