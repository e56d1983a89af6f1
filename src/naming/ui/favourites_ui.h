// The favourites as the windows use them: liking a name saves it at once and
// tells every caption that shows the count.
#pragma once

#include <QObject>
#include <QString>

namespace langhe::ui {

// Emits changed() after every change made through this header.
class FavouritesNotifier : public QObject {
    Q_OBJECT
  public:
    static FavouritesNotifier& instance();
  signals:
    void changed();
};

// Adds the full name (saved at once) unless it is listed, and notifies.
void likeName(const QString& fullName);
bool isLiked(const QString& fullName);
// Removes the entry at a 0-based position / every entry, and notifies.
void removeLikedAt(int position);
void clearLiked();
// Reads the stored list again (start-up) and notifies.
void reloadLiked();
// "喜欢的名字(" + count + "个)".
QString likedCaption();

}  // namespace langhe::ui
