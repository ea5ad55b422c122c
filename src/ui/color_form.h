// TForm4 "Color Settings": colours and styles of the Code Exporter's current language.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <functional>

#include "app/color_settings.h"

class QComboBox;
class QCheckBox;


namespace tessaly {

class TCodeEdit;

// A button that shows a colour and drops down the 20-colour palette, "&Other" and custom
// colours; it reports a colour change only when the value differs.
class ColorButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ColorButton(const QString& objectName);
  TColor color() const { return color_; }
  void SetColor(TColor color);

 signals:
  void colorChanged(TColor color);

 private:
  TColor color_ = clNone;
};

class TForm4 : public QDialog {
  Q_OBJECT

 public:
  // `current` gives the language and working instance of the Code Exporter when shown.
  TForm4(QWidget* parent, Desktop& desktop,
         std::function<std::pair<const LanguageInfo*, TCustomHighlighter*>()> current);

  ColorSettings& logic() { return logic_; }
  void ShowAttribute(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void StyleBoxPressed();

  ColorSettings logic_;
  std::function<std::pair<const LanguageInfo*, TCustomHighlighter*>()> current_;
  QComboBox* attributes_;
  ColorButton* foreground_;
  ColorButton* background_;
  QCheckBox* styles_[4];
  TCodeEdit* editor_;
};

}  // namespace tessaly
