#include <QApplication>
#include <QFont>

#include "app/ui/features.h"
#include "app/ui/fonts.h"
#include "app/ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends only through its exit question (confirmExit), never
    // because a message box shown before the main window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    langhe::ui::installFontSubstitutions();
    QApplication::setFont(QFont(langhe::ui::cjkFamily(), 9));
    langhe::ui::MainWindow window;
    langhe::ui::installFeatures(window);
    window.create();  // the start-up worker shows the window
    return app.exec();
}
