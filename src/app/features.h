// Installs the pages, windows and start-up hooks of the program's features
// into the main window, before MainWindow::create().
#pragma once

namespace langhe::ui {

class MainWindow;

void installFeatures(MainWindow& window);

}  // namespace langhe::ui
