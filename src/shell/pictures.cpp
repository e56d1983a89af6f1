/*
 * Looks up pictures compiled into the program by file name and turns their bytes into pixmaps,
 * preferring a double-size drawing on scaled screens. Two X-macro lists name every embedded
 * symbol. They are expanded once to declare the symbols and once more to build a static table of
 * symbol spellings and bytes. embeddedPicture searches that table after turning a file name into a
 * symbol name, embeddedPixmap adds the @2x choice on top, and pixmapFromBytes decodes for both.
 * storedText converts a stored GBK message for display.
 */
#include "shell/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <string_view>

#include "chars/embedded.h"
#include "chars/messages.h"
#include "shell/text_boundary.h"

// A picture can be reached by name only if its symbol is listed here or in the 2x list. Names with
// no 2x counterpart, such as default_skin_jpg and skin_placeholder_jpg, always fall back to the
// plain drawing.
#define LANGHE_PICTURES(X)                                                                        \
    X(colour_button_png)                                                                          \
    X(colour_button_hot_png)                                                                      \
    X(default_skin_jpg)                                                                           \
    X(dream_banner_png)                                                                           \
    X(home_badge_png)                                                                             \
    X(news_failed_png)                                                                            \
    X(news_loading_png)                                                                           \
    X(skin_placeholder_jpg) X(status_connecting_png) X(status_fail_png) X(status_ok_png)          \
        X(status_refresh_png) X(title_close_png) X(title_menu_png) X(title_minimise_png)          \
            X(title_skin_png) X(toolbar_exit_png) X(toolbar_favourites_png) X(toolbar_home_png)   \
                X(toolbar_naming_png) X(toolbar_naming_knowledge_png) X(toolbar_nicknames_png)    \
                    X(toolbar_parenting_knowledge_png) X(toolbar_poem_png) X(toolbar_scoring_png) \
                        X(toolbar_tools_png) X(video_tutorial_png)

// The same pictures at twice the size ("name@2x.png"), for screens scaled 200 %.
#define LANGHE_PICTURES_2X(X)                                                                      \
    X(colour_button_2x_png)                                                                        \
    X(colour_button_hot_2x_png)                                                                    \
    X(dream_banner_2x_png)                                                                         \
    X(home_badge_2x_png)                                                                           \
    X(news_failed_2x_png)                                                                          \
    X(news_loading_2x_png)                                                                         \
    X(status_connecting_2x_png) X(status_fail_2x_png) X(status_ok_2x_png) X(status_refresh_2x_png) \
        X(title_close_2x_png) X(title_menu_2x_png) X(title_minimise_2x_png) X(title_skin_2x_png)   \
            X(toolbar_exit_2x_png) X(toolbar_favourites_2x_png) X(toolbar_home_2x_png)             \
                X(toolbar_naming_2x_png) X(toolbar_naming_knowledge_2x_png)                        \
                    X(toolbar_nicknames_2x_png) X(toolbar_parenting_knowledge_2x_png)              \
                        X(toolbar_poem_2x_png) X(toolbar_scoring_2x_png) X(toolbar_tools_2x_png)   \
                            X(video_tutorial_2x_png)

// Both lists are expanded with the same declaring macro, so every symbol the table below refers to
// is declared first.
#define LANGHE_DECLARE_ONE(sym) LANGHE_DECLARE_EMBEDDED(sym)
LANGHE_PICTURES(LANGHE_DECLARE_ONE)
LANGHE_PICTURES_2X(LANGHE_DECLARE_ONE)

namespace langhe::ui {
namespace {

// One table row: the symbol's spelling, which is compared with the converted file name, and a view
// of that symbol's embedded bytes.
struct Entry {
    const char* symbol;
    std::string_view bytes;
};

// The table is built once, on the first call, in list order with the 2x entries after the plain
// ones. Its length is reported through count.
const Entry* entries(std::size_t& count) {
#define LANGHE_ENTRY(sym) Entry{#sym, LANGHE_EMBEDDED(sym)},
    static const Entry table[] = {LANGHE_PICTURES(LANGHE_ENTRY) LANGHE_PICTURES_2X(LANGHE_ENTRY)};
#undef LANGHE_ENTRY
    count = sizeof table / sizeof table[0];
    return table;
}

}  // namespace

QString storedText(std::string_view key) {
    return fromGbk(message(key));
}

QByteArray embeddedPicture(const QString& name) {
    QString symbol = name;
    for (QChar& c : symbol)
        if (!c.isLetterOrNumber()) c = u'_';
    std::size_t count = 0;
    const Entry* table = entries(count);
    for (std::size_t i = 0; i < count; ++i)
        if (symbol == QLatin1String(table[i].symbol))
            return QByteArray::fromRawData(table[i].bytes.data(), qsizetype(table[i].bytes.size()));
    return {};
}

QPixmap embeddedPixmap(const QString& name) {
    // On a scaled screen the double-size drawing, shown at the same logical size.
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        QString sharp = name;
        sharp.insert(sharp.lastIndexOf(u'.'), QStringLiteral("@2x"));
        const QByteArray bytes = embeddedPicture(sharp);
        if (!bytes.isEmpty()) {
            QPixmap pixmap = pixmapFromBytes(bytes);
            pixmap.setDevicePixelRatio(2);
            return pixmap;
        }
    }
    // Reached on unscaled screens or when no 2x picture exists. An unknown name gives empty bytes
    // and so a null pixmap.
    return pixmapFromBytes(embeddedPicture(name));
}

QPixmap pixmapFromBytes(const QByteArray& bytes) {
    QImage image;
    // Empty input skips decoding. Bytes Qt cannot decode also leave the image null, so both cases
    // return a null pixmap rather than failing.
    if (!bytes.isEmpty()) image.loadFromData(bytes);
    return QPixmap::fromImage(image);
}

}  // namespace langhe::ui
