#include "naming/ui/poem_feature.h"

#include <QPointer>

#include "naming/ui/nickname_page.h"
#include "naming/ui/poem_pages.h"
#include "shell/main_window.h"

namespace langhe::ui {

void installPoemAndNicknamePages(MainWindow& window) {
    auto* poems = new PoemPages(window);
    window.setPage(MainWindow::PoemPageIndex, poems);
    window.setPage(MainWindow::NicknamePageIndex, new NicknamePage);
    QPointer<PoemPages> page(poems);
    window.startupHooks().listPoets = [page](WorkerContext& context) {
        // The window stops the start-up worker before its pages go.
        if (PoemPages* p = page.data()) p->listPoetsAtStartup(context);
    };
}

}  // namespace langhe::ui
