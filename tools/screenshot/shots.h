// Shots of one feature's pages and windows, taken by langhe-screenshot after
// the page tour. Each feature has its own source file in this folder.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace langhe::ui {
class MainWindow;
}

namespace langhe::shots {

struct ShotContext {
    langhe::ui::MainWindow& window;
    // Saves widget->grab() as <name>.png in the output folder.
    std::function<void(QWidget* widget, const QString& name)> save;
    // Processes events for ms milliseconds.
    std::function<void(int ms)> settle;
};

// Processes events until done() or ms milliseconds have passed.
bool waitFor(const std::function<bool()>& done, int ms = 20000);
// A left-button press and release at pos, as a user's click.
void click(QWidget* widget, QPoint pos);

void namingShots(ShotContext& context);
void poemShots(ShotContext& context);
void referenceShots(ShotContext& context);

}  // namespace langhe::shots
