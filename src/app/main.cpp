#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "app/features.h"
#include "platform/files.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/web_engine.h"

int main(int argc, char** argv) {
    langhe::ui::prepareWebEngine();
    QApplication app(argc, argv);
    // The program ends only through its exit question (confirmExit), never
    // because a message box shown before the main window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's own texts (Yes/No, dialog buttons) in Chinese, like the rest.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    langhe::ui::installFontSubstitutions();
    QApplication::setFont(QFont(langhe::ui::cjkFamily(), 9));
    langhe::ui::MainWindow window;
    langhe::ui::installFeatures(window);
    // Test hook of the installation check: end once start-up is through.
    if (qEnvironmentVariableIsSet("LANGHE_TEST_QUIT_AFTER_STARTUP"))
        QObject::connect(&window, &langhe::ui::MainWindow::startupDone, &app, [&window] {
            const QByteArray status = window.homePage()->statusText()->text().toUtf8();
            std::printf("start-up done; status %s; program folder %s\n", status.constData(),
                        langhe::platform::programFolder().c_str());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    window.create();  // the start-up worker shows the window
    return app.exec();
}
