/*
 * Builds the Code Exporter page's widgets on the given sheet and wires each control to the
 * matching call of a CodeExportPage. That logic gets a runner from a BackgroundWork bound to the
 * sheet, so its long work runs off the window's thread. The view keeps only presentation state:
 * which format's options and output are visible, and a language list that is set back to the
 * logic's language whenever the logic may have refused or changed it. Control values come from the
 * exporters through ShowExporterFonts, with signals blocked so that showing a value is not taken
 * as a change.
 */
#include "ui/code_export_view.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "ui/code_edit.h"
#include "ui/rich_text_view.h"
#include "ui/widgets.h"

namespace tessaly {
namespace {

// Wraps a font control and a size control in a borderless row named `name`, so that each format's
// options show and hide as one widget.
QWidget* OptionsPanel(const char* name, QFontComboBox* font, QComboBox* size) {
  auto* panel = new QWidget;
  panel->setObjectName(name);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel("Font:"));
  row->addWidget(font, 1);
  row->addWidget(new QLabel("Size:"));
  row->addWidget(size);
  return panel;
}

}  // namespace

CodeExportView::CodeExportView(QWidget* sheet, Desktop& desktop, HeaderFooterTemplates& templates,
                               std::function<void()> showHtmlOutput,
                               std::function<void()> showColorScheme)
    : QObject(sheet),
      input_(new CodeEdit("CodeEdit8")),
      htmlOutput_(new CodeEdit("CodeEdit9")),
      rtfOutput_(new RichTextView("RichEdit2")),
      language_(new QComboBox),
      format_(new QComboBox),
      htmlFont_(new QFontComboBox),
      htmlSize_(new QComboBox),
      rtfFont_(new QFontComboBox),
      rtfSize_(new QComboBox) {
  // The logic works on the three editors created above, and the runner is handed to it at once.
  logic_ = std::make_unique<CodeExportPage>(*input_, *htmlOutput_, *rtfOutput_, desktop, templates);
  exports_ = std::make_unique<BackgroundWork>(sheet);
  logic_->SetRunner(exports_->Runner());
  language_->setObjectName("ComboBox1");
  // FillLanguageList reads the logic's menu, so logic_ must exist first.
  FillLanguageList();
  format_->setObjectName("ComboBox3");
  format_->addItems({"HTML", "RTF"});
  htmlFont_->setObjectName("JvFontComboBox1");
  rtfFont_->setObjectName("JvFontComboBox2");
  htmlSize_->setObjectName("ComboBox2");
  // A row's index is cast to HtmlFontSize when read and when shown, so these eight items follow
  // that type's order: "1" is 0 and "Default" is 7.
  htmlSize_->addItems({"1", "2", "3", "4", "5", "6", "7", "Default"});
  rtfSize_->setObjectName("ComboBox4");
  // The RTF size is editable text passed on as written, so sizes missing from the list can be
  // typed in.
  rtfSize_->setEditable(true);
  rtfSize_->addItems({"8", "10", "12", "14", "16", "17", "20", "22", "24"});
  rtfOutput_->setLineWrapMode(QTextEdit::NoWrap);

  auto* layout = new QVBoxLayout(sheet);
  QPushButton* paste = NamedButton("dxButton20", "Paste");
  QPushButton* load = NamedButton("dxButton21", "Load File");
  layout->addLayout(
      EdgeRow({new QLabel("Export:"), language_, new QLabel("   To: "), format_}, {paste, load}));
  layout->addWidget(input_, 1);

  auto* middle = new QHBoxLayout;
  auto* htmlOutputButton = NamedButton("dxButton24", "HTML Output");
  htmlOutputButton_ = htmlOutputButton;
  QPushButton* exportButton = NamedButton("dxButton17", "Export");
  SetBold(exportButton);
  exportButton->setMinimumWidth(120);
  QPushButton* colorScheme = NamedButton("dxButton18", "Color Scheme");
  middle->addWidget(htmlOutputButton);
  middle->addWidget(exportButton);
  middle->addWidget(colorScheme);
  QPushButton* preview = NamedButton("dxButton19", "Preview");
  preview_ = preview;
  // The two formats' options take turns in one place; every button keeps its own, so that a
  // change of format moves nothing under the pointer.
  htmlPanel_ = OptionsPanel("Panel1", htmlFont_, htmlSize_);
  rtfPanel_ = OptionsPanel("Panel7", rtfFont_, rtfSize_);
  middle->addWidget(htmlPanel_, 1);
  middle->addWidget(rtfPanel_, 1);
  middle->addWidget(preview);
  layout->addLayout(middle);
  layout->addWidget(htmlOutput_, 1);
  layout->addWidget(rtfOutput_, 1);

  QPushButton* copy = NamedButton("dxButton22", "Copy");
  QPushButton* save = NamedButton("dxButton23", "Save File");
  layout->addLayout(EdgeRow({new QLabel("Copy to clipboard/save converted code: ")}, {copy, save}));

  // The tab order includes both formats' controls, including the hidden ones.
  SetTabOrder({language_, format_, paste, load, input_, htmlOutputButton, exportButton,
               colorScheme, htmlFont_, htmlSize_, rtfFont_, rtfSize_, preview, htmlOutput_,
               rtfOutput_, copy, save});

  connect(language_, &QComboBox::currentIndexChanged, this, [this](int row) {
    // A language that cannot be used leaves the list on the one still in use.
    if (!logic_->LanguageChanged(language_->itemData(row).toInt())) {
      // The blocker keeps the reset from calling this handler again.
      const QSignalBlocker blockLanguage(language_);
      ChooseLanguage(logic_->language());
    }
  });
  connect(format_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // Anything but "HTML" counts as RTF.
    logic_->FormatChanged(text == "HTML");
    ShowFormat(text == "HTML");
  });
  connect(htmlFont_, &QFontComboBox::currentTextChanged, this,
          [this](const QString& name) { logic_->HtmlFontChanged(name.toStdString()); });
  connect(htmlSize_, &QComboBox::currentIndexChanged, this,
          [this](int index) { logic_->HtmlSizeChanged(static_cast<HtmlFontSize>(index)); });
  connect(rtfFont_, &QFontComboBox::currentTextChanged, this,
          [this](const QString& name) { logic_->RtfFontChanged(name.toStdString()); });
  connect(rtfSize_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { logic_->RtfSizeChanged(text.toStdString()); });
  // edited fires only for edits made through the editor, not for the program's own filling or
  // emptying of the input.
  connect(input_, &CodeEdit::edited, this, [this] { logic_->InputChanged(); });
  connect(exportButton, &QPushButton::clicked, this, [this] { logic_->Export(); });
  connect(preview, &QPushButton::clicked, this, [this] { logic_->Preview(); });
  connect(paste, &QPushButton::clicked, this, [this] { logic_->Paste(); });
  connect(load, &QPushButton::clicked, this, [this] {
    logic_->LoadFile();
    // The file may have chosen another language.
    const QSignalBlocker blockLanguage(language_);
    ChooseLanguage(logic_->language());
  });
  connect(copy, &QPushButton::clicked, this, [this] { logic_->Copy(); });
  connect(save, &QPushButton::clicked, this, [this] { logic_->Save(); });
  // The logic is told first, then the dialog opens.
  connect(htmlOutputButton, &QPushButton::clicked, this, [this, showHtmlOutput] {
    logic_->HtmlOutputClicked();
    showHtmlOutput();
  });
  connect(colorScheme, &QPushButton::clicked, this, [this, showColorScheme] {
    logic_->ColorSchemeClicked();
    showColorScheme();
  });
  // The format list already chose HTML when it was filled, before its handler was connected, so
  // the matching widgets are shown here.
  ShowFormat(true);
  ShowExporterFonts();
}

CodeExportView::~CodeExportView() { DetachHighlighters(*this); }

// Our languages, then each section of the syntax definitions under a heading that cannot be
// chosen; each item holds its language's index in the page's list.
void CodeExportView::FillLanguageList() {
  // QComboBox's default model is a QStandardItemModel, where a heading's flags and font can be
  // set.
  auto* model = qobject_cast<QStandardItemModel*>(language_->model());
  for (const CodeExportPage::MenuItem& item : logic_->LanguageMenu()) {
    if (item.language >= 0) {
      language_->addItem(QString::fromStdString(item.text), item.language);
      continue;
    }
    // A separator goes before each heading. The heading holds -1, which no real language index in
    // the list uses, since those are zero or more.
    language_->insertSeparator(language_->count());
    language_->addItem(QString::fromStdString(item.text), -1);
    QStandardItem* heading = model->item(language_->count() - 1);
    // Clearing both flags keeps the heading from being chosen by mouse or keyboard.
    heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
  }
}

void CodeExportView::ChooseLanguage(int language) {
  const int row = language_->findData(language);
  // A language that is not in the list leaves the choice as it was. setCurrentIndex fires the
  // change handler unless the caller blocks it.
  if (row >= 0) language_->setCurrentIndex(row);
}

void CodeExportView::ShowExporterFonts() {
  // The exporters hold the font names as given, whether or not the font is installed.
  const QSignalBlocker blockHtmlFont(htmlFont_);
  const QSignalBlocker blockRtfFont(rtfFont_);
  const QSignalBlocker blockHtmlSize(htmlSize_);
  const QSignalBlocker blockRtfSize(rtfSize_);
  HtmlExporter& html = logic_->exporter().Html();
  RtfExporter& rtf = logic_->exporter().Rtf();
  htmlFont_->setEditText(QString::fromStdString(html.Font().name));
  htmlSize_->setCurrentIndex(static_cast<int>(html.HtmlSize()));
  rtfFont_->setEditText(QString::fromStdString(rtf.Font().name));
  rtfSize_->setEditText(QString::number(rtf.Font().size));
}

void CodeExportView::ShowFormat(bool html) {
  // Panels and output panes swap places, while the HTML-only buttons stay in place but are
  // disabled under RTF, so the middle row keeps its layout.
  htmlPanel_->setVisible(html);
  htmlOutput_->setVisible(html);
  htmlOutputButton_->setEnabled(html);
  preview_->setEnabled(html);
  rtfPanel_->setVisible(!html);
  rtfOutput_->setVisible(!html);
}

}  // namespace tessaly
