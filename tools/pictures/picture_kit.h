// Shared by the picture drawers: the output folder, the failure count, the
// scale of the current pass and the image helpers.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdio>

namespace pictures {

inline QString outDir;
inline int failures = 0;
// 2 while drawing the copies for high-resolution screens ("name@2x.png"): the
// same drawing on an image of twice the pixels.
inline int scale = 1;

inline void save(const QImage& img, const QString& name, int quality = -1) {
    QString file = name;
    if (scale > 1) file.insert(file.lastIndexOf('.'), QStringLiteral("@%1x").arg(scale));
    const QString path = outDir + "/" + file;
    if (!img.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
    }
}

inline QImage blank(int w, int h) {
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    return img;
}

// The ten toolbar icons (toolbar_icons.cpp).
void drawToolbarIcons();

}  // namespace pictures
