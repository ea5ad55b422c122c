/*
 * Builds the main window: a top band, a navigation column, a menu, and a tab widget of four
 * converter pages, plus a tray icon and dialogs made once. The constructor wraps the given
 * desktop, or a QtDesktop it owns, in a PresetFileDesktop, and every page and dialog works through
 * that wrapper. Pages must be built before the dialogs, because the settings dialogs take the Code
 * Exporter's logic from its page. Shortcuts and OpenFile reach a page's commands by finding its
 * buttons by object name and clicking them. Closing the window deletes the run's temporary files
 * and quits.
 */
#include "ui/main_window.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "app/file_page.h"
#include "app/pane_commands.h"
#include "app/program_folders.h"
#include "ui/about_dialog.h"
#include "ui/code_edit.h"
#include "ui/code_export_view.h"
#include "ui/color_settings_dialog.h"
#include "ui/header_dialog.h"
#include "ui/html_output_settings_dialog.h"
#include "ui/html_script_view.h"
#include "ui/qt_desktop.h"
#include "ui/rtf_view.h"
#include "ui/style.h"
#include "ui/text_html_view.h"
#include "ui/working_dialog.h"

namespace tessaly {

// The buttons each page has for the commands of the keyboard; the RTF page has no Paste.
struct PageButtons {
  // Object names of a page's buttons, found with findChild under the page's sheet; a null name
  // means the page has no such button.
  const char* load;
  const char* paste;
  const char* copy;
  const char* save;
};

namespace {

// Indexed by page, as ShowPage and the shortcuts count: 0 HTML to Other, 1 TXT to HTML, 2 RTF to
// HTML, 3 Code Exporter.
constexpr const char* kPageNames[] = {"WebToolPack", "Options", "Updates", "TabSheet3"};
constexpr const char* kPageTabs[] = {"HTML to Other", "TXT to HTML", "RTF to HTML",
                                     "Code Exporter"};
// One row per page, in the same order as kPageTabs. These must be the names the page views give
// their buttons, or the shortcuts find nothing; the RTF row's null paste makes Ctrl+Shift+V do
// nothing there.
constexpr PageButtons kPageButtons[] = {
    {"dxButton9", "dxButton10", "dxButton7", "dxButton8"},
    {"dxButton3", "dxButton2", "dxButton5", "dxButton6"},
    {"dxButton12", nullptr, "dxButton13", "dxButton14"},
    {"dxButton21", "dxButton20", "dxButton22", "dxButton23"},
};
// Shown by HideToTray, at most once per run.
constexpr const char* kNoTrayNotice =
    "This desktop has no system tray, so the window is minimized to the task bar instead.";
// In page order, so navigation item i shows page i.
constexpr const char* kNavigationItems[] = {"HTML --> Other", "Text --> HTML", "RTF --> HTML",
                                            "Code Exporter"};

// A task bar of the navigation column: a captioned group of link-like buttons.
QGroupBox* TaskBar(const QString& name, const QString& caption) {
  // Returned without a parent; the column layout that adds it makes the panel its parent.
  auto* bar = new QGroupBox(caption);
  bar->setObjectName(name);
  bar->setLayout(new QVBoxLayout);
  return bar;
}

QPushButton* TaskBarItem(QGroupBox* bar, int index, const QString& caption) {
  auto* item = new QPushButton(caption);
  // Names follow the bar and index, e.g. the third item of "dxWinXPBar1" is named
  // "dxWinXPBar1Item2".
  item->setObjectName(bar->objectName() + "Item" + QString::number(index));
  item->setFlat(true);
  item->setCursor(Qt::PointingHandCursor);
  item->setStyleSheet("text-align: left; color: #1f3f8f;");
  bar->layout()->addWidget(item);
  return item;
}

}  // namespace

// With a null desktop the window makes and owns a QtDesktop parented to itself. Either way,
// desktop_ ends up pointing to the PresetFileDesktop wrapper, not to the desktop that was passed
// in.
MainWindow::MainWindow(Desktop* desktop) {
  if (!desktop) {
    ownDesktop_ = std::make_unique<QtDesktop>(this);
    desktop = ownDesktop_.get();
  }
  handedFiles_ = std::make_unique<PresetFileDesktop>(*desktop);
  desktop_ = handedFiles_.get();
  // Made before the pages, which take pointers to these highlighters.
  highlighters_ = MakePaneHighlighters();
  setObjectName("Form1");
  // TESSALY_VERSION is joined to the literal at compile time.
  setWindowTitle("Tessaly HTML Converter " TESSALY_VERSION);
  ApplyFormBackground(this);

  auto* central = new QWidget;
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(BuildTopBand());
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(BuildNavigation());
  auto* spacer = new QWidget;
  spacer->setObjectName("Panel6");
  spacer->setFixedWidth(8);
  row->addWidget(spacer);
  auto* pageArea = new QWidget;
  pageArea->setObjectName("Panel1a");
  pageArea->setAutoFillBackground(true);
  pageArea->setStyleSheet("QWidget#Panel1a { background: white; }");
  auto* pageLayout = new QVBoxLayout(pageArea);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pages_ = new QTabWidget;
  pages_->setObjectName("PageControl1");
  pageLayout->addWidget(pages_);
  // Stretch 1: the page area takes all width left after the 169-pixel navigation and the 8-pixel
  // spacer.
  row->addWidget(pageArea, 1);
  outer->addLayout(row, 1);
  setCentralWidget(central);

  // BuildPages must run before CreateDialogs, which reads codeExport_->logic(). The pages'
  // callbacks reach header_ and the settings dialogs only when clicked, after both exist.
  BuildMenu();
  BuildShortcuts();
  BuildPages();
  BuildTray();
  CreateDialogs();
  // The menu bar's height is added so the area below it stays 493 pixels tall.
  resize(677, 493 + menuBar()->sizeHint().height());
}

// This body runs before highlighters_ is destroyed and before the base class deletes the child
// pages, so pages and highlighters are parted while both still exist.
MainWindow::~MainWindow() { DetachHighlighters(*this); }

QWidget* MainWindow::BuildTopBand() {
  auto* label = new QLabel(
      QStringLiteral("Tessaly HTML Converter " TESSALY_VERSION "  © 2026 The Tessaly developers"));
  label->setObjectName("Label2");
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setFixedHeight(33);
  QFont font = label->font();
  font.setPixelSize(15);
  label->setFont(font);
  label->setStyleSheet("color: blue; padding-right: 8px;");
  return label;
}

QWidget* MainWindow::BuildNavigation() {
  auto* panel = new QWidget;
  panel->setObjectName("Panel2");
  panel->setFixedWidth(169);
  auto* column = new QVBoxLayout(panel);
  QGroupBox* converters = TaskBar("dxWinXPBar1", "Converters");
  // i is captured by value, so each item shows its own page.
  for (int i = 0; i < 4; ++i) {
    connect(TaskBarItem(converters, i, kNavigationItems[i]), &QPushButton::clicked, this,
            [this, i] { ShowPage(i); });
  }
  column->addWidget(converters);
  QGroupBox* help = TaskBar("dxWinXPBar2", "Help ");
  connect(TaskBarItem(help, 0, "Help Info"), &QPushButton::clicked, this, &MainWindow::OpenHelp);
  column->addWidget(help);
  auto* minimize = new QPushButton("Minimize to Tray");
  minimize->setObjectName("dxButton15");
  connect(minimize, &QPushButton::clicked, this, &MainWindow::HideToTray);
  column->addWidget(minimize);
  column->addStretch(1);
  // No access key: Alt+X quit at once, a step away from the menu's access keys; Ctrl+Q is the
  // keyboard's way out.
  auto* exit = new QPushButton("Exit");
  exit->setObjectName("dxButton1");
  // close() leads to closeEvent, which cleans up and quits.
  connect(exit, &QPushButton::clicked, this, &QWidget::close);
  column->addWidget(exit);
  return panel;
}

void MainWindow::BuildMenu() {
  QMenu* converters = menuBar()->addMenu("&Converters");
  const char* names[] = {"HTMLtoPHPASPHSPPerl1", "exttoHTMLConverter1", "RTFtoHTMLConverter1",
                         "CodeExporter1"};
  const char* captions[] = {"HTML to PHP, ASP, HSP, Perl...", "Text to HTML Converter",
                            "RTF to HTML Converter", "Code Exporter"};
  for (int i = 0; i < 4; ++i) {
    QAction* action = converters->addAction(captions[i], this, [this, i] { ShowPage(i); });
    action->setObjectName(names[i]);
  }
  converters->addSeparator();
  QAction* exit = converters->addAction("E&xit", this, &QWidget::close);
  exit->setObjectName("Exit1");
  exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QMenu* help = menuBar()->addMenu("&Help");
  QAction* helpInfo = help->addAction("&Help Info", this, &MainWindow::OpenHelp);
  helpInfo->setObjectName("HelpInfo1");
  helpInfo->setShortcut(QKeySequence(Qt::Key_F1));
  help->addSeparator();
  help->addAction("&About", this, &MainWindow::ShowAbout)->setObjectName("About1");
}

// The keyboard's ways to the pages and to the current page's commands, wherever the focus is
// in the window.
void MainWindow::BuildShortcuts() {
  // run is taken as auto so lambdas of different types can be connected through one helper.
  const auto shortcut = [this](QList<QKeySequence> keys, auto run) {
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
  };
  // Adding count before the modulo keeps the index non-negative: on page 0 of 4, a step of -1
  // gives (0 - 1 + 4) % 4 = 3, the last page.
  const auto turn = [this](int step) {
    const int count = pages_->count();
    ShowPage((pages_->currentIndex() + step + count) % count);
  };
  shortcut({Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown}, [turn] { turn(1); });
  // Backtab is listed since Qt reports Shift+Tab as Backtab.
  shortcut({Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
            Qt::CTRL | Qt::Key_PageUp},
           [turn] { turn(-1); });
  shortcut({Qt::CTRL | Qt::Key_O}, [this] { ClickOnCurrentPage(&PageButtons::load); });
  shortcut({Qt::CTRL | Qt::Key_S}, [this] { ClickOnCurrentPage(&PageButtons::save); });
  shortcut({Qt::CTRL | Qt::SHIFT | Qt::Key_C}, [this] { ClickOnCurrentPage(&PageButtons::copy); });
  shortcut({Qt::CTRL | Qt::SHIFT | Qt::Key_V},
           [this] { ClickOnCurrentPage(&PageButtons::paste); });
}

// command points to a PageButtons member, so one function serves all four commands; on page 2,
// &PageButtons::copy picks "dxButton13".
void MainWindow::ClickOnCurrentPage(const char* PageButtons::*command) {
  const int page = pages_->currentIndex();
  const char* name = kPageButtons[page].*command;
  if (!name) return;
  auto* button = pages_->widget(page)->findChild<QPushButton*>(name);
  // A disabled button is skipped, so a shortcut cannot run a command its page has turned off.
  if (button && button->isEnabled()) button->click();
}

void MainWindow::BuildTray() {
  // Without a tray, tray_ stays null; HideToTray, changeEvent and closeEvent all check for that.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  tray_ = new QSystemTrayIcon(windowIcon(), this);
  tray_->setObjectName("JvTrayIcon1");
  tray_->setToolTip("Corvane WebServer Control Panel");
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    // Only a single or double click restores; other activations are ignored.
    if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick) RestoreFromTray();
  });
  tray_->show();
}

void MainWindow::BuildPages() {
  // The views are built inside these sheets, in the tab order 0 to 3 that kPageButtons and
  // OpenFile's loadFile follow.
  QWidget* sheets[4];
  for (int i = 0; i < 4; ++i) {
    sheets[i] = new QWidget;
    sheets[i]->setObjectName(kPageNames[i]);
    pages_->addTab(sheets[i], kPageTabs[i]);
  }
  htmlScript_ = new HtmlScriptView(sheets[0], *desktop_, highlighters_.html.get(),
                                   highlighters_.TargetPointers());
  // header_ is read only when the callback runs, by which time CreateDialogs has set it.
  textHtml_ = new TextHtmlView(sheets[1], *desktop_, templates_, highlighters_.html.get(),
                               [this] { header_->exec(); });
  rtf_ = new RtfView(sheets[2], *desktop_, highlighters_.html.get());
  codeExport_ = new CodeExportView(
      sheets[3], *desktop_, templates_, [this] { htmlOutputSettings_->exec(); },
      [this] { colorSettings_->exec(); });
}

// The dialogs are made once, in a fixed order, and only hidden when closed, so every
// control keeps its state for the rest of the run.
void MainWindow::CreateDialogs() {
  // Kept only as a child of the window, which owns and deletes it.
  new WorkingDialog(this);
  header_ = new HeaderDialog(this, templates_, *desktop_, highlighters_.html.get());
  about_ = new AboutDialog(this);
  // Needs codeExport_, so BuildPages must have run.
  colorSettings_ = new ColorSettingsDialog(this, *desktop_, codeExport_->logic());
  htmlOutputSettings_ = new HtmlOutputSettingsDialog(this, codeExport_->logic().options(),
                                                     [this] { header_->exec(); });
}

void MainWindow::ShowPage(int index) { pages_->setCurrentIndex(index); }

void MainWindow::OpenFile(const std::string& fileName) {
  // The callbacks that OpenFileOnItsPage uses to pick the page and, for the Code Exporter, the
  // language.
  PageActions actions;
  actions.showPage = [this](MainPage page) { ShowPage(static_cast<int>(page)); };
  actions.chooseLanguage = [this](int index) { codeExport_->ChooseLanguage(index); };
  for (int i = 0; i < 4; ++i) {
    // A click on the page's own button, so that the page follows the load as it always does.
    actions.loadFile[i] = [this, i] {
      pages_->widget(i)->findChild<QPushButton*>(kPageButtons[i].load)->click();
    };
  }
  // handedFiles_ is passed so the page's open dialog can be answered with the handed file instead
  // of asking the user.
  OpenFileOnItsPage(fileName, *handedFiles_, actions);
}

void MainWindow::OpenHelp() {
  OpenHelpFile(HelpFilePath(ExecutableFolder()), *desktop_, SupportAddress());
}

void MainWindow::ShowAbout() { about_->exec(); }

void MainWindow::HideToTray() {
  if (!tray_) {
    // Without a tray the window could never come back, so it is only minimised; the user
    // hears why the first time.
    if (!toldNoTray_) {
      toldNoTray_ = true;
      desktop_->ShowInfo(kNoTrayNotice);
    }
    // Without a tray, changeEvent does not queue HideToTray, so minimising here does not call back
    // in.
    if (!isMinimized()) showMinimized();
    return;
  }
  // The window stays hidden until the tray icon or a second start brings it back.
  hide();
}

void MainWindow::RestoreFromTray() {
  showNormal();
  BringToFront();
}

void MainWindow::BringToFront() {
  // showNormal only when needed, so a visible, maximised window keeps its state.
  if (isMinimized() || !isVisible()) showNormal();
  raise();
  activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // The preview page and the Code Exporter's work file, which stay while the program runs.
  DeletePreviewFile();
  // An empty path means there is no work file to delete.
  if (const std::string work = CodeExportPage::WorkFilePath(); !work.empty()) {
    ::unlink(work.c_str());
  }
  // Hidden here so the icon does not stay in the tray after the window closes.
  if (tray_) tray_->hide();
  QMainWindow::closeEvent(event);
  // Ends the event loop directly, not relying on the last-window-closed rule.
  QApplication::quit();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Queued, so hide() runs after the state change has been handled, not inside it.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && tray_) {
    // Any way of minimising sends the program to the tray, as "Minimize to Tray" does.
    QMetaObject::invokeMethod(this, &MainWindow::HideToTray, Qt::QueuedConnection);
  }
}

}  // namespace tessaly
