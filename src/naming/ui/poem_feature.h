// Installs the poem naming pages (page 7), the nickname page (page 5) and the
// start-up step that lists the poets.
#pragma once

namespace langhe::ui {

class MainWindow;

void installPoemAndNicknamePages(MainWindow& window);

}  // namespace langhe::ui
