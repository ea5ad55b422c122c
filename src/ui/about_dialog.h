// TForm3: the About box with the version, the legal notice and the version history.
#pragma once

#include <QDialog>

namespace tessaly {

class TForm3 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent);

  // The text of the read-only box: title, version, notice, disclaimer and history.
  static QString AboutText();
};

}  // namespace tessaly
