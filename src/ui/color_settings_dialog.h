// The "Color Settings" dialog: colours and styles of the Code Exporter's current language.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <vector>

#include "app/code_export_page.h"
#include "app/color_settings.h"

class QComboBox;
class QCheckBox;

namespace tessaly {

class CodeEdit;

// A button that shows a colour and drops down the 20-colour palette, "&Other" and the 16
// custom colours; it reports a colour change only when the value differs.
class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorButton(const QString& objectName);
  void SetColor(Color color);

 signals:
  void colorChanged(Color color);

 private:
  QWidget* Swatch(Color color, QWidget* menu);
  void ChooseOther();
  void ShowCustomColors();

  Color color_ = kNoColor;
  std::vector<QPushButton*> customSlots_;
};

class ColorSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // Edits the working highlighter of the page's current language each time it is shown.
  ColorSettingsDialog(QWidget* parent, Desktop& desktop, CodeExportPage& page);
  ~ColorSettingsDialog() override;

  ColorSettings& logic() { return logic_; }
  void ShowAttribute(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StyleBoxPressed();
  // After a change of the whole instance the controls show the chosen attribute anew.
  void ShowChosenAttribute();

  ColorSettings logic_;
  CodeExportPage& page_;
  QComboBox* attributes_;
  QComboBox* themes_;
  ColorButton* foreground_;
  ColorButton* background_;
  QCheckBox* styles_[4];
  CodeEdit* editor_;
};

}  // namespace tessaly
