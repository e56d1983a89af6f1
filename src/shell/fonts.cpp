#include "shell/fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace langhe::ui {

QString cjkFamily() {
    static const QString family = [] {
        for (const QString& f :
             {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
              QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")})
            if (QFontDatabase::hasFamily(f)) return f;
        return QFont().defaultFamily();
    }();
    return family;
}

bool fontInstalled(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

void installFontSubstitutions() {
    const QString face = cjkFamily();
    for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("新宋体"), QStringLiteral("黑体")})
        if (!fontInstalled(name)) QFont::insertSubstitution(name, face);
}

}  // namespace langhe::ui
