// The widgets of the page "Code Exporter", bound to its page logic.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "app/code_export_page.h"
#include "ui/background_work.h"

class QWidget;
class QComboBox;
class QFontComboBox;

namespace tessaly {

class CodeEdit;
class RichTextView;

class CodeExportView : public QObject {
  Q_OBJECT

 public:
  // `showHtmlOutput` and `showColorScheme` open the two dialogs of the page.
  CodeExportView(QWidget* sheet, Desktop& desktop, HeaderFooterTemplates& templates,
                 std::function<void()> showHtmlOutput, std::function<void()> showColorScheme);
  ~CodeExportView() override;

  CodeExportPage& logic() { return *logic_; }
  // Shows the language of that index of the page's list in the language list, as a user's
  // choice would.
  void ChooseLanguage(int language);
  // The start-up values of the font and size controls, taken from the exporters.
  void ShowExporterFonts();

 private:
  void ShowFormat(bool html);
  void FillLanguageList();

  CodeEdit* input_;
  CodeEdit* htmlOutput_;
  RichTextView* rtfOutput_;
  QComboBox* language_;
  QComboBox* format_;
  QFontComboBox* htmlFont_;
  QComboBox* htmlSize_;
  QFontComboBox* rtfFont_;
  QComboBox* rtfSize_;
  QWidget* htmlPanel_;
  QWidget* rtfPanel_;
  QWidget* htmlOutputButton_;
  QWidget* preview_;
  std::unique_ptr<CodeExportPage> logic_;
  // After the logic, so that it is gone, with the endings it still held, before the logic.
  std::unique_ptr<BackgroundWork> exports_;
};

}  // namespace tessaly
