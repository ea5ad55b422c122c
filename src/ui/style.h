// Looks shared by the windows: the program icon, the pale blue form background and the
// support address.
#pragma once

#include <string>

class QIcon;
class QWidget;

namespace tessaly {

// The program's icon for the windows and the tray: pictures drawn at the common sizes, which
// need no image plugin, and the SVG for the sizes between them where Qt's SVG plugin is there.
QIcon ProgramIcon();

// RGB(214, 223, 247), the background of the main window and the dialogs.
void ApplyFormBackground(QWidget* widget);

// The address that the help message names; TESSALY_SUPPORT_ADDRESS overrides it.
std::string SupportAddress();

}  // namespace tessaly
