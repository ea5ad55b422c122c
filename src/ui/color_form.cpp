/*
 * Provides the highlighter colour dialog: a button that picks a colour from a menu of swatches or
 * from Qt's colour dialog, and TForm4, which edits the foreground, background and font style of
 * each attribute of a highlighter. When shown, TForm4 asks `current_` for the language and working
 * highlighter, passes them to its logic's FormShow, colours the sample text with the logic's
 * instance and lists the returned attribute names. Picking an attribute loads its values into the
 * controls with signals held back; changing a control writes straight into that attribute. OK
 * calls the logic before accepting; Cancel only rejects.
 */
#include "ui/color_form.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "ui/code_edit.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace tessaly {
namespace {

constexpr int kPalette[20][3] = {
    {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {191, 215, 191},
    {0, 0, 0},       {127, 0, 0},     {0, 127, 0},     {0, 0, 127},     {159, 191, 239},
    {191, 191, 191}, {255, 255, 0},   {0, 255, 255},   {255, 0, 255},   {255, 247, 239},
    {127, 127, 127}, {127, 127, 0},   {0, 127, 127},   {127, 0, 127},   {159, 159, 159}};

// Packs red into the low byte, then green, then blue: FromRgb(255, 128, 0) is 0x0080FF.
TColor FromRgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The value passes through ResolveSystemColor, then is unpacked in the same byte order FromRgb
// packs.
QColor ToQColor(TColor color) {
  const TColor rgb = ResolveSystemColor(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// A few lines that show most looks of a language in the preview pane.
constexpr const char* kSample =
    "/* comment */  // comment\n"
    "<tag attr=\"value\">text &amp; entity</tag>\n"
    "if (x == 42) { return \"string\"; } # comment\n"
    "begin writeln('Pascal'); end; SELECT name FROM t;";

}  // namespace

ColorButton::ColorButton(const QString& objectName) {
  setObjectName(objectName);
  setMinimumWidth(80);
  auto* menu = new QMenu(this);
  auto* grid = new QWidget;
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  // The swatches fill a grid four wide, five rows for twenty colours.
  for (int i = 0; i < 20; ++i) {
    const TColor color = FromRgb(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
    auto* swatch = new QPushButton;
    swatch->setFixedSize(22, 22);
    swatch->setStyleSheet(QString("background: %1;").arg(ToQColor(color).name()));
    connect(swatch, &QPushButton::clicked, this, [this, menu, color] {
      menu->close();
      SetColor(color);
    });
    // Swatch i goes to row i / 4, column i % 4; swatch 13 lands at row 3, column 1.
    layout->addWidget(swatch, i / 4, i % 4);
  }
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(grid);
  menu->addAction(action);
  menu->addAction("&Other", this, [this] {
    // With no colour set, the dialog starts on white. A cancelled dialog returns an invalid colour
    // and leaves the button as it was.
    const QColor chosen = QColorDialog::getColor(color_ == clNone ? Qt::white : ToQColor(color_), this);
    if (chosen.isValid()) SetColor(FromRgb(chosen.red(), chosen.green(), chosen.blue()));
  });
  setMenu(menu);
  // The button starts out showing "None" with the default style.
  SetColor(clNone);
}

// colorChanged fires only when the value differs, so setting the same colour twice sends one
// signal. The text and style are refreshed either way.
void ColorButton::SetColor(TColor color) {
  const bool changed = color != color_;
  color_ = color;
  setText(color == clNone ? "None" : QString());
  setStyleSheet(color == clNone ? QString()
                                : QString("background: %1;").arg(ToQColor(color).name()));
  if (changed) emit colorChanged(color);
}

TForm4::TForm4(QWidget* parent, Desktop& desktop,
               std::function<std::pair<const LanguageInfo*, TCustomHighlighter*>()> current)
    : QDialog(parent),
      logic_(desktop),
      current_(std::move(current)),
      attributes_(new QComboBox),
      foreground_(new ColorButton("dfsColorButton1")),
      background_(new ColorButton("dfsColorButton2")),
      editor_(new TCodeEdit("editor")) {
  setObjectName("Form4");
  setWindowTitle("Color Settings");
  resize(689, 414);
  ApplyFormBackground(this);
  attributes_->setObjectName("ComboBox1");
  editor_->setReadOnly(true);
  editor_->SetLines(SplitLines(kSample));

  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(" Colors: ");
  group->setObjectName("XPGroupBox1");
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel("Element / Attribute:"), 0, 0);
  grid->addWidget(attributes_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Color:"), 1, 0);
  grid->addWidget(foreground_, 1, 1);
  QPushButton* clearForeground = NamedButton("Button1", "Clear");
  grid->addWidget(clearForeground, 1, 2);
  grid->addWidget(new QLabel("Background:"), 2, 0);
  grid->addWidget(background_, 2, 1);
  QPushButton* clearBackground = NamedButton("Button2", "Clear");
  grid->addWidget(clearBackground, 2, 2);
  auto* styleGroup = new QGroupBox(" Style ");
  styleGroup->setObjectName("grbAttrStyle");
  auto* styleRow = new QHBoxLayout(styleGroup);
  const char* styleNames[] = {"cbStyleBold", "cbStyleItalic", "cbStyleUnderline",
                              "cbStyleStrikeOut"};
  const char* styleCaptions[] = {"B", "I", "U", "S"};
  // styles_ and the bits arrays in ShowAttribute and StyleBoxPressed share one order: bold,
  // italic, underline, strike-out.
  for (int i = 0; i < 4; ++i) {
    styles_[i] = new QCheckBox(styleCaptions[i]);
    styles_[i]->setObjectName(styleNames[i]);
    styleRow->addWidget(styles_[i]);
    // Pressed and released alike: the attribute ends with the boxes' final state.
    connect(styles_[i], &QCheckBox::pressed, this, &TForm4::StyleBoxPressed);
    connect(styles_[i], &QCheckBox::released, this, &TForm4::StyleBoxPressed);
    connect(styles_[i], &QCheckBox::clicked, this, &TForm4::StyleBoxPressed);
  }
  // The style group spans the three rows at column 3, beside the colour controls.
  grid->addWidget(styleGroup, 0, 3, 3, 1);
  QPushButton* clearAll = NamedButton("dxButton2", "Clear All (colors, bacgrounds && styles)");
  QPushButton* restore = NamedButton("dxButton3", "Restore Defaults");
  QPushButton* load = NamedButton("dxButton9", "Load From File");
  QPushButton* save = NamedButton("dxButton8", "Save To File");
  grid->addWidget(clearAll, 3, 0, 1, 2);
  grid->addWidget(restore, 3, 2);
  grid->addWidget(load, 3, 3);
  grid->addWidget(save, 3, 4);
  layout->addWidget(group);
  layout->addWidget(editor_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  QPushButton* cancel = NamedButton("dxButton1", "Cancel");
  QPushButton* ok = NamedButton("dxButton15", "OK (Apply Changes)");
  bottom->addWidget(cancel);
  bottom->addWidget(ok);
  layout->addLayout(bottom);

  connect(attributes_, &QComboBox::currentIndexChanged, this, &TForm4::ShowAttribute);
  connect(foreground_, &ColorButton::colorChanged, this, [this](TColor color) {
    // A colour is written only to the attribute chosen in the list; with the list empty, at index
    // -1, it is dropped.
    if (attributes_->currentIndex() >= 0) {
      logic_.Attribute(attributes_->currentIndex()).SetForeground(color);
    }
  });
  connect(background_, &ColorButton::colorChanged, this, [this](TColor color) {
    if (attributes_->currentIndex() >= 0) {
      logic_.Attribute(attributes_->currentIndex()).SetBackground(color);
    }
  });
  // Clearing sets clNone through SetColor, so colorChanged carries it to the attribute like any
  // other pick.
  connect(clearForeground, &QPushButton::clicked, this, [this] { foreground_->SetColor(clNone); });
  connect(clearBackground, &QPushButton::clicked, this, [this] { background_->SetColor(clNone); });
  connect(clearAll, &QPushButton::clicked, this, [this] { logic_.ClearAll(); });
  connect(restore, &QPushButton::clicked, this, [this] { logic_.RestoreDefaults(); });
  connect(save, &QPushButton::clicked, this, [this] { logic_.SaveToFile(); });
  connect(load, &QPushButton::clicked, this, [this] { logic_.LoadFromFile(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Ok runs before accept, so the logic gets the changes while the dialog is still open.
  connect(ok, &QPushButton::clicked, this, [this] {
    logic_.Ok();
    accept();
  });
}

void TForm4::showEvent(QShowEvent* event) {
  const auto [language, working] = current_();
  // The dialog is refilled each time it is shown, from whatever current_ gives at that moment. If
  // either pointer is null, the list keeps its earlier contents.
  if (language && working) {
    const std::vector<std::string> names = logic_.FormShow(*language, *working);
    editor_->SetHighlighter(logic_.instance());
    // While signals are blocked, the first added item becomes current without a signal.
    // setCurrentIndex(0) then changes nothing and sends nothing, so ShowAttribute(0) is called
    // directly.
    attributes_->blockSignals(true);
    attributes_->clear();
    for (const std::string& name : names) attributes_->addItem(QString::fromStdString(name));
    attributes_->blockSignals(false);
    attributes_->setCurrentIndex(0);
    ShowAttribute(0);
  }
  QDialog::showEvent(event);
}

void TForm4::ShowAttribute(int index) {
  if (index < 0 || !logic_.instance()) return;
  const THighlighterAttributes& attribute = logic_.Attribute(index);
  // Showing an attribute is no edit of it.
  foreground_->blockSignals(true);
  background_->blockSignals(true);
  foreground_->SetColor(attribute.Foreground());
  background_->SetColor(attribute.Background());
  foreground_->blockSignals(false);
  background_->blockSignals(false);
  const TFontStyles bits[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  // setChecked emits none of pressed, released or clicked, the signals StyleBoxPressed is bound
  // to, so loading the boxes writes nothing back.
  for (int i = 0; i < 4; ++i) styles_[i]->setChecked(attribute.Style() & bits[i]);
}

void TForm4::StyleBoxPressed() {
  if (attributes_->currentIndex() < 0 || !logic_.instance()) return;
  const TFontStyles bits[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
  // The whole style is rebuilt from all four boxes rather than flipping one bit, so whichever
  // signal calls this, the attribute matches the boxes. With B and U checked, it sets fsBold |
  // fsUnderline.
  TFontStyles style = 0;
  for (int i = 0; i < 4; ++i) {
    if (styles_[i]->isChecked()) style |= bits[i];
  }
  logic_.Attribute(attributes_->currentIndex()).SetStyle(style);
}

}  // namespace tessaly
