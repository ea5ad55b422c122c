// The "Working..." tool window: a "Please, wait..." panel, made at start-up with the other
// dialogs.
#pragma once

#include <QDialog>

namespace tessaly {

class WorkingDialog : public QDialog {
  Q_OBJECT

 public:
  explicit WorkingDialog(QWidget* parent);
};

}  // namespace tessaly
