/*
 * Lays out the HTML to Other page on a given sheet: an HTML input pane with Paste and Load, a row
 * of five target radio buttons, and an output pane with Copy and Save. HtmlToScriptPage holds the
 * behaviour over both panes. The view forwards presses and checks on the targets to it and
 * unchecks the targets when the logic reports none checked.
 */
#include "ui/html_script_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/code_edit.h"
#include "ui/pane_wiring.h"
#include "ui/widgets.h"

namespace tessaly {
namespace {

// Ties one radio button's object name and caption to the ScriptTarget it sends to the logic.
struct TargetButton {
  const char* name;
  const char* caption;
  ScriptTarget target;
};

// Left to right as on the page; the object names are those of the original form.
constexpr TargetButton kTargetButtons[] = {
    {"RadioButton1", "ASP", ScriptTarget::Asp},
    {"RadioButton2", "Perl", ScriptTarget::Perl},
    {"RadioButton5", "PHP", ScriptTarget::Php},
    {"RadioButton4", "JSP", ScriptTarget::Jsp},
    {"RadioButton6", "JavaScript", ScriptTarget::JavaScript},
};

}  // namespace

HtmlScriptView::HtmlScriptView(QWidget* sheet, Desktop& desktop,
                               Highlighter* htmlHighlighter,
                               HtmlToScriptPage::TargetHighlighters targetHighlighters)
    : QObject(sheet),
      input_(new CodeEdit("CodeEdit1", /*gutter=*/true)),
      output_(new CodeEdit("CodeEdit2")) {
  // logic_ must exist before the connections below, since their lambdas call through it.
  logic_ = std::make_unique<HtmlToScriptPage>(*input_, *output_, desktop, targetHighlighters);
  input_->SetHighlighter(htmlHighlighter);

  auto* layout = new QVBoxLayout(sheet);
  QPushButton* paste = NamedButton("dxButton10", "Paste");
  QPushButton* load = NamedButton("dxButton9", "Load File");
  layout->addLayout(
      EdgeRow({NamedLabel("Label1", "Load HTML file or Paste HTML here:")}, {paste, load}));
  layout->addWidget(input_, 1);

  auto* panel = new QWidget;
  panel->setObjectName("Panel3");
  auto* row = new QHBoxLayout(panel);
  row->addWidget(NamedLabel("Label3", "Convert to:"));
  // targets_ and kTargetButtons both hold five entries, so index i pairs button i with table row
  // i.
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    const TargetButton& spec = kTargetButtons[i];
    targets_[i] = new PressRadioButton(spec.name, spec.caption);
    row->addWidget(targets_[i]);
    // A press reports only whether it was the left button. toggled fires both for the button
    // turned off and for the one turned on, but only the latter is forwarded, so each switch gives
    // one TargetChecked.
    connect(targets_[i], &PressRadioButton::mousePressed, this,
            [this, spec](Qt::MouseButton button) {
              logic_->TargetMouseDown(spec.target, button == Qt::LeftButton);
            });
    connect(targets_[i], &QAbstractButton::toggled, this, [this, spec](bool on) {
      if (on) logic_->TargetChecked(spec.target);
    });
  }
  row->addStretch(1);
  layout->addWidget(panel);
  layout->addWidget(output_, 1);

  QPushButton* copy = NamedButton("dxButton7", "Copy");
  QPushButton* save = NamedButton("dxButton8", "Save File");
  layout->addLayout(
      EdgeRow({NamedLabel("Label4", "Copy to clipboard/save converted:")}, {copy, save}));

  SetTabOrder({paste, load, input_, targets_[0], targets_[1], targets_[2], targets_[3],
               targets_[4], output_, copy, save});

  BindPaneCommands(this, *logic_, input_, output_, {load, paste, copy, save},
                   [this] { ShowChecked(); });
}

HtmlScriptView::~HtmlScriptView() = default;

void HtmlScriptView::ShowChecked() {
  // The logic only ever unchecks on its own; checking is the buttons' own click.
  if (!logic_->checked()) CheckOnly({targets_[0], targets_[1], targets_[2], targets_[3], targets_[4]}, -1);
}

}  // namespace tessaly
