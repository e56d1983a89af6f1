#include "naming/ui/favourites_ui.h"

#include "naming/favourites.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

FavouritesNotifier& FavouritesNotifier::instance() {
    static FavouritesNotifier notifier;
    return notifier;
}

void likeName(const QString& fullName) {
    naming::favourites().add(toGbk(fullName));
    emit FavouritesNotifier::instance().changed();
}

bool isLiked(const QString& fullName) {
    return naming::favourites().isFavourite(toGbk(fullName));
}

void removeLikedAt(int position) {
    if (position < 0) return;
    naming::favourites().removeAt(static_cast<std::size_t>(position));
    emit FavouritesNotifier::instance().changed();
}

void clearLiked() {
    naming::favourites().clear();
    emit FavouritesNotifier::instance().changed();
}

void reloadLiked() {
    naming::favourites().load();
    emit FavouritesNotifier::instance().changed();
}

QString likedCaption() {
    return fromGbk(naming::favourites().caption());
}

}  // namespace langhe::ui
