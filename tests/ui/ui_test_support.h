// Shared by the widget tests: the application object (made once by
// qt_app_test.cpp) and a throw-away program folder per test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

namespace langhe::test {

// A fresh program folder, home and desktop under the system temp folder,
// removed afterwards; HOME and XDG_CONFIG_HOME point into it meanwhile.
class TempProgramFolder {
  public:
    TempProgramFolder();
    ~TempProgramFolder();
    const std::filesystem::path& path() const { return dir_; }
    std::string desktop() const { return (dir_ / "home" / "Desktop").string(); }

  private:
    std::filesystem::path dir_;
    std::string oldHome_, oldConfig_;
    bool hadConfig_ = false;
};

// Puts the name database the content site ships into the program folder and
// loads it, as a first start with the site reachable does.
void installShippedNameDatabase();

// Runs action once the next modal window is up (then closes it if the action
// left it open); lets tests get past exec().
void whenModalOpens(std::function<void(QWidget*)> action);

// A left-button press and release at pos, delivered like a real click.
void leftClick(QWidget* widget, QPoint pos);

// Processes events until done() or the timeout; false on timeout.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace langhe::test
