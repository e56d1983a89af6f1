#pragma once

#include <QString>

// Draws the application icon into an icon theme folder (hicolor layout): PNGs
// from 16 to 512 pixels and the scalable SVG, all from the same shapes.
bool drawApplicationIcons(const QString& themeFolder);
