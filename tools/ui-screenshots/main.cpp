// Usage: tessaly-ui-screenshots OUTPUT_FOLDER
// Fills each page of the main window with a small sample, converts it as a user would, and
// saves a picture of the window per page and one of the Color Settings dialog.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "ui/code_edit.h"
#include "ui/code_export_view.h"
#include "ui/color_settings_dialog.h"
#include "ui/main_window.h"
#include "ui/rtf_view.h"

namespace {

const char* kSampleHtml =
    "<html>\n<head><title>Menu</title></head>\n<body>\n"
    "<!-- today's offer -->\n<p class=\"price\">Soup &amp; bread: $4</p>\n</body>\n</html>";
const char* kSampleText = "Dear guests,\n\nsoup & bread cost $4 today.\n  See you <soon>!";
const char* kSampleRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;\\red0\\green96\\blue160;}\n"
    "\\pard\\qc\\f1\\fs36\\b\\cf3 Today's menu\\b0\\cf0\\par\n"
    "\\pard\\f0\\fs24 Our kitchen is open \\i daily\\i0  from 8 to 22.\\par\n"
    "\\pard\\fi-360\\li720{\\pntext\\f0 \\'b7\\tab}Soup & bread: \\b $4\\b0\\par\n"
    "{\\pntext\\f0 \\'b7\\tab}Fish of the day: \\cf2 ask us\\cf0\\par\n"
    "\\pard\\ul Prices include service.\\ulnone\\par\n}\n";
const char* kSampleCode =
    "<?php\n"
    "// Sums the prices of an order\n"
    "function total(array $prices): float {\n"
    "    $sum = 0.0;\n"
    "    foreach ($prices as $price) {\n"
    "        $sum += $price;  /* no discount yet */\n"
    "    }\n"
    "    return $sum;\n"
    "}\n"
    "echo \"<p>Total: \" . total([4.0, 2.5]) . ' EUR</p>';\n"
    "?>";

void Fill(tessaly::MainWindow& window, const char* pane, const char* text) {
  auto* editor = window.findChild<tessaly::CodeEdit*>(pane);
  editor->setFocus();
  editor->ReplaceByEdit(text);
}

void Press(tessaly::MainWindow& window, const char* button) {
  QTest::mouseClick(window.findChild<QRadioButton*>(button), Qt::LeftButton);
}

// The highest PNG compression keeps the pictures in the repository small.
bool Save(QWidget& widget, const QString& folder, const char* name) {
  QApplication::processEvents();
  QTest::qWait(200);
  return widget.grab().save(folder + "/" + name, "PNG", 0);
}

// Selects the language item whose caption is `name` on the Code Exporter page.
bool ChooseLanguage(tessaly::MainWindow& window, const char* name) {
  auto* languages = window.findChild<QComboBox*>("ComboBox1");
  const int index = languages->findText(name);
  if (index < 0) return false;
  languages->setCurrentIndex(index);
  return true;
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
  tessaly::MainWindow window;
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

  window.ShowPage(2);
  // The page's title line names the file, so it lies in a folder of its own.
  QTemporaryDir samples(QDir::temp().filePath("tessaly-sample-XXXXXX"));
  const std::string rtf = samples.filePath("menu.rtf").toStdString();
  std::ofstream(rtf, std::ios::binary) << kSampleRtf;
  window.rtfPage().logic().LoadAndConvert(rtf);
  // The page converts beside the window, so its HTML comes a moment later.
  auto* page = window.findChild<tessaly::CodeEdit*>("CodeEdit7");
  ok &= QTest::qWaitFor([&] { return !page->document()->isEmpty(); });
  ok &= Save(window, folder, "page-rtf-to-html.png");

  window.ShowPage(3);
  ok &= ChooseLanguage(window, "PHP");
  Fill(window, "CodeEdit8", kSampleCode);
  QTest::mouseClick(window.findChild<QPushButton*>("dxButton17"), Qt::LeftButton);
  ok &= Save(window, folder, "page-code-exporter.png");

  tessaly::ColorSettingsDialog& colors = window.colorSettingsDialog();
  colors.show();
  ok &= Save(colors, folder, "dialog-color-settings.png");
  colors.hide();
  if (!ok) std::fprintf(stderr, "tessaly-ui-screenshots: a picture could not be made\n");
  return ok ? 0 : 1;
}
