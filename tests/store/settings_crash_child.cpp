// Child of the crash test: saves the favourites and the basic information of
// server.ini in turn, as fast as it can, until it is killed.
//   settings_crash_child <server.ini>
#include <cstdio>

#include "crash_fixture.h"
#include "store/settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_crash_child <server.ini>\n");
        return 2;
    }
    const std::string ini = argv[1];
    const std::string favourites[] = {langhe::crash::favourites(0), langhe::crash::favourites(1)};
    std::fputs("r", stdout);  // ready: the saves start now
    std::fflush(stdout);
    for (unsigned i = 1;; ++i) {
        const int version = (i / 2) % 2;
        if (i % 2 == 0)
            langhe::writeSetting(ini, langhe::crash::kFavouritesSection,
                                 langhe::crash::kFavouritesKey, favourites[version]);
        else
            langhe::naming::saveBasicInfo(langhe::crash::basicInfo(version), ini);
        std::fputs(".", stdout);  // one save done
        std::fflush(stdout);
    }
}
