/*
 * Lays out the TXT to HTML page and binds its controls to a TextToHtmlPage. At the top are the
 * text pane with Paste and Load File; then the two blank-mode radio buttons with Add Header,
 * Preview and Change Header; then the HTML pane with Copy and Save. The logic decides which mode
 * is checked. After every action that can change that choice, ShowChecked reads the mode back and
 * sets the radio buttons to match, so the buttons only show a state that the logic chose.
 */
#include "ui/text_html_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/code_edit.h"
#include "ui/pane_wiring.h"
#include "ui/widgets.h"

namespace tessaly {

TextHtmlView::TextHtmlView(QWidget* sheet, Desktop& desktop, HeaderFooterTemplates& templates,
                           Highlighter* htmlHighlighter, std::function<void()> changeHeader)
    : QObject(sheet),
      input_(new CodeEdit("CodeEdit4")),
      output_(new CodeEdit("CodeEdit6")),
      nonBreaking_(new PressRadioButton("RadioButton8", "Spaces to &&nbsp;")),
      standard_(new PressRadioButton("RadioButton10", "Standard HTML")) {
  logic_ = std::make_unique<TextToHtmlPage>(*input_, *output_, desktop, templates);
  output_->SetHighlighter(htmlHighlighter);

  auto* layout = new QVBoxLayout(sheet);
  QPushButton* paste = NamedButton("dxButton2", "Paste");
  QPushButton* load = NamedButton("dxButton3", "Load File");
  layout->addLayout(
      EdgeRow({NamedLabel("Label5", "Load text file or paste text:")}, {paste, load}));
  layout->addWidget(input_, 1);

  auto* panel = new QWidget;
  panel->setObjectName("Panel4");
  auto* row = new QHBoxLayout(panel);
  for (PressRadioButton* mode : {nonBreaking_, standard_}) {
    SetBold(mode);
    row->addWidget(mode);
  }
  auto* addHeader = new QCheckBox("Add Header");
  addHeader->setObjectName("CheckBox1");
  row->addWidget(addHeader);
  QPushButton* preview = NamedButton("dxButton4", "Preview");
  row->addWidget(preview);
  QPushButton* change = NamedButton("dxButton16", "Change Header");
  row->addWidget(change);
  row->addStretch(1);
  layout->addWidget(panel);
  layout->addWidget(output_, 1);

  QPushButton* copy = NamedButton("dxButton5", "Copy");
  QPushButton* save = NamedButton("dxButton6", "Save File");
  layout->addLayout(
      EdgeRow({NamedLabel("Label6", "Copy to clipboard/save converted: ")}, {copy, save}));

  SetTabOrder({paste, load, input_, nonBreaking_, standard_, addHeader, preview, change, output_,
               copy, save});

  // Each mode button reports its press, with whether it was the left button, and its toggle to on.
  // A toggle to off is ignored, because the other button's toggle to on carries the same change.
  const auto bindMode = [this](PressRadioButton* button, BlankMode mode) {
    connect(button, &PressRadioButton::mousePressed, this, [this, mode](Qt::MouseButton b) {
      logic_->ModeMouseDown(mode, b == Qt::LeftButton);
    });
    connect(button, &QAbstractButton::toggled, this, [this, mode](bool on) {
      if (on) logic_->SetChecked(mode);
    });
  };
  bindMode(nonBreaking_, BlankMode::NonBreaking);
  bindMode(standard_, BlankMode::Standard);
  connect(addHeader, &QCheckBox::clicked, this, [this](bool checked) {
    logic_->AddHeaderReleased(checked);
    // The release may have changed the logic's mode, so the radio buttons are redrawn from it.
    ShowChecked();
  });
  connect(change, &QPushButton::clicked, this, [this, changeHeader] {
    logic_->ChangeHeaderClicked();
    // The buttons are redrawn from the logic before the header dialog opens.
    ShowChecked();
    changeHeader();
  });
  // Load, paste, copy and save go through the shared pane wiring, which also redraws the mode
  // buttons after its commands.
  BindPaneCommands(this, *logic_, input_, output_, {load, paste, copy, save},
                   [this] { ShowChecked(); });
  connect(preview, &QPushButton::clicked, this, [this] { logic_->Preview(); });
}

TextHtmlView::~TextHtmlView() = default;

void TextHtmlView::ShowChecked() {
  const auto checked = logic_->checked();
  // With no mode, -1 unchecks both buttons; NonBreaking checks index 0 and Standard index 1, in
  // the order of the list.
  CheckOnly({nonBreaking_, standard_},
            !checked ? -1 : (*checked == BlankMode::NonBreaking ? 0 : 1));
}

}  // namespace tessaly
