// The pictures embedded from data/pictures/, by file name.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace langhe::ui {

// The bytes of data/pictures/<name>; empty for an unknown name. No copy is made.
QByteArray embeddedPicture(const QString& name);
QPixmap embeddedPixmap(const QString& name);
// A picture from bytes of any format Qt reads (JPEG, PNG, BMP, GIF), found by content.
QPixmap pixmapFromBytes(const QByteArray& bytes);

}  // namespace langhe::ui
