/*
 * Builds a fixed-size tool window that shows the program's name, version, notice and history in a
 * read-only text box, with a version label and an OK button beneath it. AboutText builds the box's
 * text, and the constructor lays out all three widgets. The label turns red on hover and goes back
 * to blue when the pointer leaves.
 */
#include "ui/about_dialog.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/style.h"

namespace tessaly {
namespace {

// Used both in AboutText and in the label, so a change here reaches both.
constexpr const char* kNotice = "Copyright (C) 2026 The Tessaly developers.";

// Blue and bold, red while the pointer is over it.
class HoverLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Replaces the whole style sheet, so the bold weight must be repeated. The base call keeps
  // QLabel's own handling of the event.
  void enterEvent(QEnterEvent* event) override {
    setStyleSheet("color: red; font-weight: bold;");
    QLabel::enterEvent(event);
  }
  // Must match the style the constructor sets, or the label would look different after its first
  // hover.
  void leaveEvent(QEvent* event) override {
    setStyleSheet("color: blue; font-weight: bold;");
    QLabel::leaveEvent(event);
  }
};

}  // namespace

QString AboutDialog::AboutText() {
  // TESSALY_VERSION must expand to a string literal, since it is joined to its neighbours at
  // compile time; lines end in CRLF.
  return QStringLiteral(
             "Tessaly HTML Converter\r\n"
             "Version " TESSALY_VERSION " \r\n") +
         kNotice +
         QStringLiteral(
             "\r\n\r\n"
             "This program is distributed in the hope that it will be useful, but WITHOUT ANY "
             "WARRANTY; without even the implied warranty of MERCHANTABILITY or FITNESS FOR A "
             "PARTICULAR PURPOSE.\r\n\r\n"
             "Version history\r\n"
             "3.0 (December 2026)\r\n"
             "    HTML to ASP, Perl, PHP, JSP and JavaScript programs that print the page "
             "exactly, dollar signs, backslashes and closing tags included.\r\n"
             "    Text to HTML with kept or non-breaking blanks and editable header and "
             "footer.\r\n"
             "    RTF to HTML keeping fonts, sizes, colours, styles, alignment, lists, contents "
             "links and tables; Unicode text of any script.\r\n"
             "    Code export of thirteen languages to coloured HTML or RTF, with colour "
             "schemes kept in files.\r\n"
             "    The tessaly command: every converter in scripts and pipes.\r\n"
             "    UTF-8 throughout, with Windows-1252 files read and converted.\r\n");
}

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  setWindowTitle("About Tessaly HTML Converter");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(433, 324);
  ApplyFormBackground(this);
  // The widgets are created without a parent; adding them to the layout makes the dialog their
  // parent, which then deletes them.
  auto* layout = new QVBoxLayout(this);
  auto* memo = new QPlainTextEdit(AboutText());
  memo->setObjectName("Memo1");
  memo->setReadOnly(true);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(memo);
  auto* label = new HoverLabel(QStringLiteral("Version " TESSALY_VERSION " - ") + kNotice);
  label->setObjectName("JvAppearingLabel1");
  label->setStyleSheet("color: blue; font-weight: bold;");
  layout->addWidget(label);
  auto* ok = new QPushButton("OK");
  ok->setObjectName("dxButton8");
  // accept closes the dialog with the Accepted result.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace tessaly
