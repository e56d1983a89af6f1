// Font set-up shared by every window.
#pragma once

#include <QString>

namespace langhe::ui {

// Maps "宋体" (and the other Windows faces the program names) onto an
// installed CJK face, so that Latin and Han text share one face.
void installFontSubstitutions();

// Whether a font face is installed.
bool fontInstalled(const QString& family);

// The face used for "宋体" text.
QString cjkFamily();

}  // namespace langhe::ui
