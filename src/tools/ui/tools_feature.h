// Installs the reference tools into the main window: the window "周公解梦"
// and the button "姓氏起源" of the naming page with its window.
#pragma once

namespace langhe::ui {

class MainWindow;

// Call after the naming page is installed.
void installReferenceTools(MainWindow& window);

}  // namespace langhe::ui
