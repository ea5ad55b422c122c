// Usage: tessaly-ui-screenshots OUTPUT_FOLDER
// Fills each page of the main window with a small sample, converts it as a user would, and
// saves a picture of the window per page.
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "ui/code_edit.h"
#include "ui/main_window.h"

namespace {

const char* kSampleHtml =
    "<html>\n<head><title>Menu</title></head>\n<body>\n"
    "<!-- today's offer -->\n<p class=\"price\">Soup &amp; bread: $4</p>\n</body>\n</html>";
const char* kSampleText = "Dear guests,\n\nsoup & bread cost $4 today.\n  See you <soon>!";

void Fill(tessaly::TForm1& window, const char* pane, const char* text) {
  auto* editor = window.findChild<tessaly::TCodeEdit*>(pane);
  editor->setFocus();
  editor->ReplaceByEdit(text);
}

void Press(tessaly::TForm1& window, const char* button) {
  QTest::mouseClick(window.findChild<QRadioButton*>(button), Qt::LeftButton);
}

bool Save(tessaly::TForm1& window, const QString& folder, const char* name) {
  QApplication::processEvents();
  return window.grab().save(folder + "/" + name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tessaly-ui-screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  tessaly::TForm1 window;
  window.resize(900, 640);
  window.show();
  bool ok = true;
  Fill(window, "CodeEdit1", kSampleHtml);
  Press(window, "RadioButton5");
  ok &= Save(window, folder, "page-html-to-other.png");
  window.ShowPage(1);
  Fill(window, "CodeEdit4", kSampleText);
  Press(window, "RadioButton10");
  ok &= Save(window, folder, "page-txt-to-html.png");
  return ok ? 0 : 1;
}
