// The control skin handed to attachFrame: one Qt style sheet for the standard
// controls, so that every page and window shares one look.
#pragma once

#include <QString>

namespace langhe::ui {

QString controlSkinData();

// Property that makes a plain QWidget paint as a page panel of the skin.
inline constexpr const char* kPanelObjectName = "shellPanel";

}  // namespace langhe::ui
