// TForm12 "Working...": the second, hidden front end of the RTF converter, which follows the
// file last loaded on the RTF page and converts the chosen file beside itself.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QListWidget;

namespace tessaly {

class TForm12 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm12(QWidget* parent);

  // Points the folder list at the file's folder and the file list at the file.
  void PointAt(const std::string& fileName);
  // ConvBtn: converts the selected file into the same name ending in "htm".
  void ConvertSelected();
  QString folder() const { return folder_; }
  QString selectedFile() const;

 private:
  void ShowFolder(const QString& folder);

  QComboBox* drives_;
  QListWidget* folders_;
  QListWidget* files_;
  QString folder_;
};

}  // namespace tessaly
