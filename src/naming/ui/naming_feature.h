// Installs the naming feature into the main window: the home page's basic
// information panel, the naming page, the fate and favourites windows and
// the start-up steps that fill them.
#pragma once

namespace langhe::ui {

class MainWindow;

void installNamingFeature(MainWindow& window);

}  // namespace langhe::ui
