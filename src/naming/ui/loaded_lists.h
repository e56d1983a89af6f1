// The given-name lists of the name database loaded in this run.
#pragma once

#include "naming/generator.h"
#include "online/name_database.h"

namespace langhe::ui {

inline naming::NameLists loadedNameLists() {
    NameDatabase db = currentNameDatabase();
    return {std::move(db.boyOneChar),  std::move(db.girlOneChar),    std::move(db.boyTwoChar),
            std::move(db.girlTwoChar), std::move(db.boyTwoCharTier), std::move(db.girlTwoCharTier)};
}

}  // namespace langhe::ui
