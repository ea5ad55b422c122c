// The main window with its navigation, menu, four pages, tray icon and the dialogs
// that it creates once at start-up and keeps until exit.
#pragma once

#include <QMainWindow>
#include <memory>

#include "app/desktop.h"
#include "app/highlighter_instances.h"
#include "convert/header_footer_templates.h"

class QTabWidget;
class QSystemTrayIcon;
class QDialog;

namespace tessaly {

class HtmlScriptView;
class TextHtmlView;
class HeaderDialog;
class RtfView;
class CodeExportView;
class HtmlOutputSettingsDialog;
class ColorSettingsDialog;
class PresetFileDesktop;
struct PageButtons;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `desktop` replaces the Qt dialogs and clipboard (tests pass a fake); null uses Qt's.
  explicit MainWindow(Desktop* desktop = nullptr);
  ~MainWindow() override;

  QTabWidget* pages() const { return pages_; }
  RtfView& rtfPage() { return *rtf_; }
  CodeExportView& codeExportPage() { return *codeExport_; }
  ColorSettingsDialog& colorSettingsDialog() { return *colorSettings_; }

  void ShowPage(int index);
  // Opens a file handed over on the command line or by a second start, on the page that
  // fits it, as that page's "Load File" would.
  void OpenFile(const std::string& fileName);
  void OpenHelp();
  void ShowAbout();
  void HideToTray();
  void RestoreFromTray();
  // Brings the window forward; a second start of the program asks for this.
  void BringToFront();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QWidget* BuildTopBand();
  QWidget* BuildNavigation();
  void BuildMenu();
  void BuildShortcuts();
  // Clicks the current page's button for a command of PageButtons, if the page has one.
  void ClickOnCurrentPage(const char* PageButtons::*command);
  void BuildTray();
  void BuildPages();
  void CreateDialogs();

  std::unique_ptr<Desktop> ownDesktop_;
  // Every page works through this one, so that a handed file can answer a page's dialog.
  std::unique_ptr<PresetFileDesktop> handedFiles_;
  Desktop* desktop_;
  PaneHighlighters highlighters_;
  HeaderFooterTemplates templates_;
  HtmlScriptView* htmlScript_ = nullptr;
  TextHtmlView* textHtml_ = nullptr;
  RtfView* rtf_ = nullptr;
  CodeExportView* codeExport_ = nullptr;
  HtmlOutputSettingsDialog* htmlOutputSettings_ = nullptr;
  ColorSettingsDialog* colorSettings_ = nullptr;
  HeaderDialog* header_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QDialog* about_ = nullptr;
  bool toldNoTray_ = false;
};

}  // namespace tessaly
