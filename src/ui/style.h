// Looks shared by the windows: the pale blue form background and the support address.
#pragma once

#include <string>

class QWidget;

namespace tessaly {

// RGB(214, 223, 247), the background of the main window and the dialogs.
void ApplyFormBackground(QWidget* widget);

// The address that the help message names; TESSALY_SUPPORT_ADDRESS overrides it.
std::string SupportAddress();

}  // namespace tessaly
