// The one place where Qt text meets the core's GBK bytes. Text GBK cannot
// encode becomes "?" (never dropped).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/gbk_convert.h"

namespace langhe::ui {

inline std::string toGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return platform::utf8ToGbk(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

inline QString fromGbk(std::string_view gbk) {
    const std::string utf8 = platform::gbkToUtf8(gbk);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A UTF-8 file-system path as a QString and back.
inline QString fromUtf8Path(std::string_view path) {
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}
inline std::string toUtf8Path(const QString& path) {
    return path.toUtf8().toStdString();
}

// A stored message ("shell.exitQuestion") as display text.
QString storedText(std::string_view key);

}  // namespace langhe::ui
