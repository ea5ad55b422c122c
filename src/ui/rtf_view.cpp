/*
 * Builds the RTF to HTML page and wires each control to an RtfPage, which holds the page's
 * behaviour. A rich text view for the loaded RTF sits above a panel with the HTML5 check box and
 * Preview, and a code editor for the HTML sits below. The constructor makes the logic over the two
 * panes and gives it the runner of the page's background work, so conversions can run beside the
 * window.
 */
#include "ui/rtf_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/code_edit.h"
#include "ui/rich_text_view.h"
#include "ui/widgets.h"

namespace tessaly {

// input_ and output_ are made without a parent; adding them to the sheet's layout gives them one.
RtfView::RtfView(QWidget* sheet, Desktop& desktop, Highlighter* htmlHighlighter)
    : QObject(sheet),
      input_(new RichTextView("RichEdit1")),
      output_(new CodeEdit("CodeEdit7")),
      conversions_(sheet) {
  logic_ = std::make_unique<RtfPage>(*input_, *output_, desktop);
  logic_->SetRunner(conversions_.Runner());
  output_->SetHighlighter(htmlHighlighter);

  auto* layout = new QVBoxLayout(sheet);
  QPushButton* load = NamedButton("dxButton12", "Load File");
  layout->addLayout(EdgeRow({NamedLabel("Label8", "Load Rich Text File:")}, {load}));
  layout->addWidget(input_, 1);

  auto* panel = new QWidget;
  panel->setObjectName("Panel5");
  auto* row = new QHBoxLayout(panel);
  QLabel* caption = NamedLabel("Panel5Caption", "RTF (Rich Text Format) to HTML");
  SetBold(caption);
  row->addWidget(caption);
  row->addStretch(1);
  auto* html5 = new QCheckBox("HTML5 with CSS");
  html5->setObjectName("Html5Check");
  html5->setToolTip(
      "Write the page as HTML5 with CSS: paragraphs, headings, lists and tables "
      "laid out as in the document");
  row->addWidget(html5);
  QPushButton* preview = NamedButton("dxButton11", "Preview");
  row->addWidget(preview);
  layout->addWidget(panel);
  layout->addWidget(output_, 1);

  QPushButton* copy = NamedButton("dxButton13", "Copy");
  QPushButton* save = NamedButton("dxButton14", "Save File");
  layout->addLayout(
      EdgeRow({NamedLabel("Label9", "Copy to clipboard/save converted: ")}, {copy, save}));

  // Both panes sit in the chain between the buttons, so Tab also reaches the text in them.
  SetTabOrder({load, input_, html5, preview, output_, copy, save});

  connect(load, &QPushButton::clicked, this, [this] { logic_->LoadFile(); });
  // Only changes of the check box reach the logic; the box starts unchecked, and its state is not
  // read back from the page.
  connect(html5, &QCheckBox::toggled, this, [this](bool on) { logic_->SetHtml5(on); });
  connect(preview, &QPushButton::clicked, this, [this] { logic_->Preview(); });
  connect(copy, &QPushButton::clicked, this, [this] { logic_->Copy(); });
  connect(save, &QPushButton::clicked, this, [this] { logic_->Save(); });
}

RtfView::~RtfView() = default;

}  // namespace tessaly
