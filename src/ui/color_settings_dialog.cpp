/*
 * Builds the Color Settings dialog and its colour-picker buttons. Each ColorButton holds one
 * packed colour and reports user picks through colorChanged. The dialog turns those signals, the
 * four style boxes and the bulk buttons into calls on its ColorSettings logic, keyed by the
 * attribute combo's current index. Every show reloads the language from the page, points the
 * preview editor at the logic's instance and refills the attribute list. After any change to the
 * whole instance the controls re-read the chosen attribute, and nothing is handed on until OK
 * calls logic_.Ok().
 */
#include "ui/color_settings_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "highlight/theme.h"
#include "ui/code_edit.h"
#include "ui/style.h"
#include "ui/widgets.h"

namespace tessaly {
namespace {

// Twenty red, green, blue triples, which the button lays out as five rows of four swatches: row i
// / 4, column i % 4.
constexpr int kPalette[20][3] = {
    {255, 255, 255}, {255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {191, 215, 191},
    {0, 0, 0},       {127, 0, 0},   {0, 127, 0},   {0, 0, 127},   {159, 191, 239},
    {191, 191, 191}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 247, 239},
    {127, 127, 127}, {127, 127, 0}, {0, 127, 127}, {127, 0, 127}, {159, 159, 159}};

// Packs red into the low byte, green into the next and blue into the third, so FromRgb(1, 2, 3)
// gives 0x030201.
Color FromRgb(int r, int g, int b) {
  return r | (g << 8) | (b << 16);
}

// Reverses FromRgb's byte order on whatever ResolveSystemColor returns, so 0x030201 comes back as
// QColor(1, 2, 3) when it resolves to itself.
QColor ToQColor(Color color) {
  const Color rgb = ResolveSystemColor(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QString SwatchStyle(const QColor& color) {
  return QString("background: %1; border: 1px solid gray;").arg(color.name());
}

}  // namespace

// The whole picker is one panel held by a QWidgetAction in the button's menu: the palette grid,
// "&Other" and a grid of custom slots. Each pick closes the menu first and then sets the colour.
ColorButton::ColorButton(const QString& objectName) {
  setObjectName(objectName);
  setMinimumWidth(80);
  auto* menu = new QMenu(this);
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setSpacing(4);
  auto* palette = new QGridLayout;
  palette->setSpacing(2);
  for (int i = 0; i < 20; ++i) {
    const Color color = FromRgb(kPalette[i][0], kPalette[i][1], kPalette[i][2]);
    palette->addWidget(Swatch(color, menu), i / 4, i % 4);
  }
  column->addLayout(palette);
  auto* other = new QPushButton("&Other");
  other->setObjectName("Other");
  connect(other, &QPushButton::clicked, this, [this, menu] {
    menu->close();
    ChooseOther();
  });
  column->addWidget(other);
  // The custom colours are the colour dialog's 16 slots, white until "&Other" sets them.
  auto* custom = new QGridLayout;
  custom->setSpacing(2);
  // Slots follow QColorDialog::customCount() and are placed eight to a row (i / 8, i % 8), so 16
  // slots make two rows. Their swatches are painted only when the menu opens.
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    auto* slot = new QPushButton;
    slot->setFixedSize(16, 16);
    connect(slot, &QPushButton::clicked, this, [this, menu, i] {
      menu->close();
      const QColor chosen = QColorDialog::customColor(i);
      SetColor(FromRgb(chosen.red(), chosen.green(), chosen.blue()));
    });
    custom->addWidget(slot, i / 8, i % 8);
    customSlots_.push_back(slot);
  }
  column->addLayout(custom);
  auto* action = new QWidgetAction(menu);
  action->setDefaultWidget(panel);
  menu->addAction(action);
  // Repaints the custom slots each time the menu opens, so colours stored by an earlier "&Other"
  // dialog show up.
  connect(menu, &QMenu::aboutToShow, this, &ColorButton::ShowCustomColors);
  setMenu(menu);
  // color_ starts as kNoColor, so this call emits nothing and only sets the "None" caption.
  SetColor(kNoColor);
}

// Each swatch captures its packed colour by value. A click closes the menu and calls SetColor,
// which emits only if the colour differs.
QWidget* ColorButton::Swatch(Color color, QWidget* menu) {
  auto* swatch = new QPushButton;
  swatch->setFixedSize(22, 22);
  swatch->setStyleSheet(SwatchStyle(ToQColor(color)));
  connect(swatch, &QPushButton::clicked, this, [this, menu, color] {
    menu->close();
    SetColor(color);
  });
  return swatch;
}

// The colour dialog starts at white when there is no colour. A cancelled dialog returns an invalid
// QColor and leaves the colour as it was.
void ColorButton::ChooseOther() {
  const QColor start = color_ == kNoColor ? QColor(Qt::white) : ToQColor(color_);
  const QColor chosen = QColorDialog::getColor(start, this);
  if (chosen.isValid()) SetColor(FromRgb(chosen.red(), chosen.green(), chosen.blue()));
}

void ColorButton::ShowCustomColors() {
  for (int i = 0; i < static_cast<int>(customSlots_.size()); ++i) {
    customSlots_[static_cast<std::size_t>(i)]->setStyleSheet(
        SwatchStyle(QColorDialog::customColor(i)));
  }
}

// The colour and its look are stored even when unchanged, but the signal fires only on a real
// change. Choosing the current colour again therefore writes nothing to the logic.
void ColorButton::SetColor(Color color) {
  const bool changed = color != color_;
  color_ = color;
  // "None" stands for no colour: the token then keeps the pane's own colour.
  setText(color == kNoColor ? "None" : QString());
  setStyleSheet(color == kNoColor ? QString()
                                  : QString("background: %1;").arg(ToQColor(color).name()));
  if (changed) emit colorChanged(color);
}

// Runs before logic_ and the child widgets, editor_ among them, are destroyed, so both still exist
// during this call.
ColorSettingsDialog::~ColorSettingsDialog() {
  DetachHighlighters(*this);
}

ColorSettingsDialog::ColorSettingsDialog(QWidget* parent, Desktop& desktop, CodeExportPage& page)
    : QDialog(parent),
      logic_(desktop),
      page_(page),
      attributes_(new QComboBox),
      themes_(new QComboBox),
      foreground_(new ColorButton("dfsColorButton1")),
      background_(new ColorButton("dfsColorButton2")),
      editor_(new CodeEdit("editor")) {
  setObjectName("Form4");
  setWindowTitle("Color Settings");
  resize(689, 414);
  ApplyFormBackground(this);
  attributes_->setObjectName("ComboBox1");
  editor_->setReadOnly(true);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(13);
  editor_->setFont(font);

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
  for (int i = 0; i < 4; ++i) {
    styles_[i] = new QCheckBox(styleCaptions[i]);
    styles_[i]->setObjectName(styleNames[i]);
    styleRow->addWidget(styles_[i]);
    // Pressed and released alike: the attribute ends with the boxes' final state.
    connect(styles_[i], &QCheckBox::pressed, this, &ColorSettingsDialog::StyleBoxPressed);
    connect(styles_[i], &QCheckBox::released, this, &ColorSettingsDialog::StyleBoxPressed);
  }
  grid->addWidget(styleGroup, 0, 3, 3, 1);
  QPushButton* clearAll = NamedButton("dxButton2", "Clear All (colors, backgrounds && styles)");
  QPushButton* restore = NamedButton("dxButton3", "Restore Defaults");
  QPushButton* load = NamedButton("dxButton9", "Load From File");
  QPushButton* save = NamedButton("dxButton8", "Save To File");
  grid->addWidget(clearAll, 3, 0, 1, 2);
  grid->addWidget(restore, 3, 2);
  grid->addWidget(load, 3, 3);
  grid->addWidget(save, 3, 4);
  // Each theme item keeps its id as item data. "Start From Theme" passes that id, not the shown
  // name.
  themes_->setObjectName("ThemeCombo");
  for (const ThemeEntry& entry : AvailableThemes()) {
    themes_->addItem(QString::fromStdString(entry.name), QString::fromStdString(entry.id));
  }
  QPushButton* startFromTheme = NamedButton("ThemeButton", "Start From Theme");
  grid->addWidget(new QLabel("Theme:"), 4, 0);
  grid->addWidget(themes_, 4, 1, 1, 2);
  grid->addWidget(startFromTheme, 4, 3);
  layout->addWidget(group);
  layout->addWidget(editor_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  QPushButton* cancel = NamedButton("dxButton1", "Cancel");
  QPushButton* ok = NamedButton("dxButton15", "OK (Apply Changes)");
  bottom->addWidget(cancel);
  bottom->addWidget(ok);
  layout->addLayout(bottom);

  SetTabOrder({attributes_, foreground_, clearForeground, background_, clearBackground,
               styles_[0], styles_[1], styles_[2], styles_[3], clearAll, restore, load, save,
               editor_, cancel, ok});

  connect(attributes_, &QComboBox::currentIndexChanged, this, &ColorSettingsDialog::ShowAttribute);
  // currentIndex is -1 while the combo is empty, before the first show. The guard keeps a pick
  // from being written to no attribute.
  connect(foreground_, &ColorButton::colorChanged, this, [this](Color color) {
    if (attributes_->currentIndex() >= 0) {
      logic_.SetForeground(attributes_->currentIndex(), color);
    }
  });
  connect(background_, &ColorButton::colorChanged, this, [this](Color color) {
    if (attributes_->currentIndex() >= 0) {
      logic_.SetBackground(attributes_->currentIndex(), color);
    }
  });
  // Clearing goes through SetColor, so the usual colorChanged path writes kNoColor into the logic,
  // and only if a colour was set.
  connect(clearForeground, &QPushButton::clicked, this,
          [this] { foreground_->SetColor(kNoColor); });
  connect(clearBackground, &QPushButton::clicked, this,
          [this] { background_->SetColor(kNoColor); });
  // ClearAll, RestoreDefaults, LoadFromFile and StartFromTheme change the whole instance, so each
  // is followed by ShowChosenAttribute to refresh the controls. Saving changes nothing and needs
  // no refresh.
  connect(clearAll, &QPushButton::clicked, this, [this] {
    logic_.ClearAll();
    ShowChosenAttribute();
  });
  connect(restore, &QPushButton::clicked, this, [this] {
    logic_.RestoreDefaults();
    ShowChosenAttribute();
  });
  connect(save, &QPushButton::clicked, this, [this] { logic_.SaveToFile(); });
  connect(startFromTheme, &QPushButton::clicked, this, [this] {
    logic_.StartFromTheme(themes_->currentData().toString().toStdString());
    ShowChosenAttribute();
  });
  connect(load, &QPushButton::clicked, this, [this] {
    logic_.LoadFromFile();
    ShowChosenAttribute();
  });
  // Cancel skips logic_.Ok(), so edits made since the show are not handed on.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, [this] {
    logic_.Ok();
    accept();
  });
}

// Re-reads the page's language and working highlighter on every show, so the dialog edits
// whichever is current at that moment.
void ColorSettingsDialog::showEvent(QShowEvent* event) {
  const std::vector<std::string> names =
      logic_.ShowLanguage(page_.language(), page_.WorkingHighlighter());
  // Points the preview at the instance the dialog edits, then fills it with the language's sample
  // text.
  editor_->SetHighlighter(&logic_.instance());
  const std::string_view sample = logic_.PreviewSample();
  editor_->SetLines(SplitLines(sample));
  {
    // The blocker keeps clear(), addItem() and setCurrentIndex() from calling ShowAttribute on a
    // half-filled list. ShowAttribute(0) is then called by hand, since its signal was blocked.
    const QSignalBlocker block(attributes_);
    attributes_->clear();
    for (const std::string& name : names) attributes_->addItem(QString::fromStdString(name));
    attributes_->setCurrentIndex(0);
  }
  ShowAttribute(0);
  QDialog::showEvent(event);
}

void ColorSettingsDialog::ShowAttribute(int index) {
  if (index < 0) return;
  const Style& style = logic_.Attribute(index);
  // Showing an attribute is no edit of it.
  foreground_->blockSignals(true);
  background_->blockSignals(true);
  foreground_->SetColor(style.foreground);
  background_->SetColor(style.background);
  foreground_->blockSignals(false);
  background_->blockSignals(false);
  // Same order as styles_: bold, italic, underline, strike-out. setChecked emits neither pressed
  // nor released, so showing the styles writes nothing back.
  const FontStyles bits[] = {kBold, kItalic, kUnderline, kStrikeOut};
  for (int i = 0; i < 4; ++i) styles_[i]->setChecked(style.fontStyle & bits[i]);
}

void ColorSettingsDialog::ShowChosenAttribute() {
  ShowAttribute(attributes_->currentIndex());
}

// Rebuilds the whole mask from the four boxes rather than flipping one bit. With B and U checked
// it stores kBold | kUnderline. The press call stores the state before the box toggles and the
// release call the state after.
void ColorSettingsDialog::StyleBoxPressed() {
  if (attributes_->currentIndex() < 0) return;
  const FontStyles bits[] = {kBold, kItalic, kUnderline, kStrikeOut};
  FontStyles style = 0;
  for (int i = 0; i < 4; ++i) {
    if (styles_[i]->isChecked()) style |= bits[i];
  }
  logic_.SetFontStyle(attributes_->currentIndex(), style);
}

}  // namespace tessaly
