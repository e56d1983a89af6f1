// The basic information as the windows save it: every save goes through
// saveBasicInfo here, which tells the pages that show it (home panel, naming
// page), so no page ever shows something other than what server.ini holds.
#pragma once

#include <QObject>

#include "naming/params.h"

namespace langhe::ui {

// Emits saved() after every save made through this header.
class BasicInfoNotifier : public QObject {
    Q_OBJECT
  public:
    static BasicInfoNotifier& instance();
  signals:
    // The basic information as read back after the save.
    void saved(const naming::BirthInput& info);
};

// Writes input as the basic information (server.ini), reads it back and
// notifies; returns what was read back.
naming::BirthInput saveBasicInfo(const naming::BirthInput& input);

}  // namespace langhe::ui
