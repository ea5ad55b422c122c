/*
 * TForm12 keeps a folder and file browser on a dialog that only shows its Please, wait... label.
 * The combo box, both lists and the two buttons are made but hidden. ShowFolder fills the lists
 * from folder_, and PointAt selects a file in them. ConvertSelected turns the selected file into
 * the page that ConvertedPageName names, shows any error in a message box, and then reloads the
 * folder so the new file appears.
 */
#include "ui/working_form.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "app/rtf_page.h"
#include "rtf/r2hconv.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace tessaly {

TForm12::TForm12(QWidget* parent)
    : QDialog(parent),
      drives_(new QComboBox),
      folders_(new QListWidget),
      files_(new QListWidget) {
  setObjectName("Form12");
  setWindowTitle("Working...");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
  ApplyFormBackground(this);
  auto* layout = new QVBoxLayout(this);
  QLabel* wait = NamedLabel("Panel1c", "Please, wait...");
  QFont bold = wait->font();
  bold.setBold(true);
  bold.setPixelSize(13);
  wait->setFont(bold);
  wait->setAlignment(Qt::AlignCenter);
  wait->setFixedSize(253, 77);
  layout->addWidget(wait);
  // Beyond the visible area, as on the original form.
  drives_->setObjectName("DriveComboBox1");
  // Added before the connections below, so it does not run ShowFolder here; the constructor's last
  // line shows the current folder instead.
  drives_->addItem(QDir::rootPath());
  folders_->setObjectName("DirectoryListBox1");
  files_->setObjectName("FileListBox1");
  QPushButton* convert = NamedButton("ConvBtn", "OK");
  QPushButton* exit = NamedButton("ExitBtn", "Close");
  for (QWidget* hidden : {static_cast<QWidget*>(drives_), static_cast<QWidget*>(folders_),
                          static_cast<QWidget*>(files_), static_cast<QWidget*>(convert),
                          static_cast<QWidget*>(exit)}) {
    hidden->setParent(this);
    hidden->hide();
  }
  connect(drives_, &QComboBox::currentTextChanged, this, &TForm12::ShowFolder);
  connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // Item texts are names relative to folder_, including ".." because NoDot keeps it; cleanPath
    // in ShowFolder then folds it away.
    ShowFolder(QDir(folder_).absoluteFilePath(item->text()));
  });
  connect(files_, &QListWidget::itemDoubleClicked, this, &TForm12::ConvertSelected);
  connect(convert, &QPushButton::clicked, this, &TForm12::ConvertSelected);
  connect(exit, &QPushButton::clicked, this, &QDialog::close);
  ShowFolder(QDir::currentPath());
}

void TForm12::ShowFolder(const QString& folder) {
  // Cleaned, so that a path ending in "/.." names its parent and item paths built from folder_
  // stay short.
  folder_ = QDir::cleanPath(folder);
  const QDir dir(folder_);
  folders_->clear();
  folders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDot, QDir::Name));
  files_->clear();
  files_->addItems(dir.entryList(QDir::Files, QDir::Name));
}

void TForm12::PointAt(const std::string& fileName) {
  const QFileInfo info(QString::fromStdString(fileName));
  ShowFolder(info.absolutePath());
  const auto found = files_->findItems(info.fileName(), Qt::MatchExactly);
  // If the name is not in the list, this line selects no item.
  if (!found.isEmpty()) files_->setCurrentItem(found.first());
}

QString TForm12::selectedFile() const {
  const QListWidgetItem* item = files_->currentItem();
  return item ? QDir(folder_).absoluteFilePath(item->text()) : QString();
}

void TForm12::ConvertSelected() {
  const std::string file = selectedFile().toStdString();
  if (file.empty()) return;
  try {
    // A failed conversion is shown, not passed on; the folder is reloaded either way.
    rtf::ConvertRtfToHtml(file, ConvertedPageName(file), {""});
  } catch (const std::exception& error) {
    QMessageBox::critical(this, "Error", QString::fromStdString(error.what()));
  }
  ShowFolder(folder_);
}

}  // namespace tessaly
