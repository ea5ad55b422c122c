/*
 * Builds the Change Header dialog: two CodeEdit panes for the header and footer templates, each
 * with a row of four buttons, plus Cancel and OK. A HeaderFooterEditor holds the behaviour and
 * works on both panes by reference. The dialog only forwards clicks to it and calls ShowTemplates
 * on each show, Ok on OK and Close however the dialog ends.
 */
#include "ui/header_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/code_edit.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace tessaly {
namespace {

// Wraps one pane in a titled, named group box.
QGroupBox* PaneGroup(const QString& name, const QString& caption, CodeEdit* pane) {
  auto* group = new QGroupBox(caption);
  group->setObjectName(name);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(pane);
  return group;
}

}  // namespace

HeaderDialog::HeaderDialog(QWidget* parent, HeaderFooterTemplates& templates, Desktop& desktop,
                           Highlighter* htmlHighlighter)
    : QDialog(parent), header_(new CodeEdit("CodeEdit4")), footer_(new CodeEdit("CodeEdit1")) {
  setObjectName("Form2");
  setWindowTitle("Change Header");
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(542, 405);
  ApplyFormBackground(this);
  // logic_ is made after both panes exist, since it takes them by reference. It must also come
  // before buttonRow runs, since each button lambda captures a reference to it.
  logic_ = std::make_unique<HeaderFooterEditor>(templates, *header_, *footer_, desktop);
  header_->SetHighlighter(htmlHighlighter);
  footer_->SetHighlighter(htmlHighlighter);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PaneGroup("XPGroupBox1", " BEFORE converted code (header): ", header_), 1);
  // forHeader picks the header or footer member of each pair. The buttons run Restore Default,
  // Copy, Paste and Load File in that order, matching buttons[0] to buttons[3].
  const auto buttonRow = [&](const char* panel, const char* restore, const char* copy,
                             const char* paste, const char* load, bool forHeader) {
    auto* row = new QWidget;
    row->setObjectName(panel);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    QPushButton* buttons[] = {NamedButton(restore, "Restore Default"), NamedButton(copy, "Copy"),
                              NamedButton(paste, "Paste"), NamedButton(load, "Load File")};
    for (QPushButton* b : buttons) h->addWidget(b);
    h->addStretch(1);
    HeaderFooterEditor& d = *logic_;
    connect(buttons[0], &QPushButton::clicked, this,
            [&d, forHeader] { forHeader ? d.RestoreDefaultHeader() : d.RestoreDefaultFooter(); });
    connect(buttons[1], &QPushButton::clicked, this,
            [&d, forHeader] { forHeader ? d.CopyHeader() : d.CopyFooter(); });
    connect(buttons[2], &QPushButton::clicked, this,
            [&d, forHeader] { forHeader ? d.PasteHeader() : d.PasteFooter(); });
    connect(buttons[3], &QPushButton::clicked, this,
            [&d, forHeader] { forHeader ? d.LoadHeader() : d.LoadFooter(); });
    return row;
  };
  layout->addWidget(buttonRow("Panel1b", "dxButton3", "dxButton4", "dxButton6", "dxButton7", true));
  layout->addWidget(PaneGroup("XPGroupBox2", " AFTER converted code (footer): ", footer_), 1);
  layout->addWidget(buttonRow("Panel2", "dxButton1", "dxButton5", "dxButton2", "dxButton9", false));
  QPushButton* cancel = NamedButton("dxButton10", "Cancel");
  QPushButton* ok = NamedButton("dxButton8", "OK");
  SetBold(ok);
  layout->addLayout(EdgeRow({}, {cancel, ok}));
  // findChild finds the row buttons by object name only once the rows sit in this dialog's layout,
  // so the tab order must be set after them.
  const auto button = [this](const char* name) { return findChild<QPushButton*>(name); };
  SetTabOrder({header_, button("dxButton3"), button("dxButton4"), button("dxButton6"),
               button("dxButton7"), footer_, button("dxButton1"), button("dxButton5"),
               button("dxButton2"), button("dxButton9"), cancel, ok});
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] {
    logic_->Ok();
    accept();
  });
}

HeaderDialog::~HeaderDialog() = default;

void HeaderDialog::showEvent(QShowEvent* event) {
  logic_->ShowTemplates();
  QDialog::showEvent(event);
}

// accept() and reject() both end here, as does closing the window. Close therefore runs after Ok
// on the OK path and on its own otherwise.
void HeaderDialog::done(int result) {
  logic_->Close();
  QDialog::done(result);
}

}  // namespace tessaly
