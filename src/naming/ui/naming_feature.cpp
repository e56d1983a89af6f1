#include "naming/ui/naming_feature.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "naming/params.h"
#include "naming/ui/basic_info_panel.h"
#include "naming/ui/basic_info_ui.h"
#include "naming/ui/fate_window.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/favourites_window.h"
#include "naming/ui/naming_filters.h"
#include "naming/ui/naming_page.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"

namespace langhe::ui {

void installNamingFeature(MainWindow& window) {
    auto* panel = new BasicInfoPanel;
    window.homePage()->setBasicInfoPanel(panel);
    auto* page = new NamingPage(window);
    window.setPage(MainWindow::NamingPageIndex, page);
    window.setGenerateButton(page->generateButton());
    window.setNameCardHider([page] { page->hideCard(); });

    // Both pages show the basic information as last saved or loaded, whoever
    // saved it (the home panel, "生成姓名", the fate-mode entry).
    auto showBoth = [panel, page](const naming::BirthInput& info) {
        panel->show(info);
        page->showBasicInfo(info);
    };
    QObject::connect(&BasicInfoNotifier::instance(), &BasicInfoNotifier::saved, panel, showBoth);
    QObject::connect(panel, &BasicInfoPanel::saveRequested, panel, [&window, panel, showBoth] {
        if (panel->surnameBox()->text().isEmpty()) {
            window.services().inform(&window, window.caption(), QStringLiteral("信息不完整!"));
            return;
        }
        ui::saveBasicInfo(panel->input());
        window.services().inform(&window, window.caption(), QStringLiteral("信息保存成功!"));
    });
    QObject::connect(window.homePage(), &HomePage::modeClicked, page, [page](int mode) {
        if (mode == HomePage::NormalMode) page->modeList()->setCurrentIndex(0);
        if (mode == HomePage::HighScoreMode) page->modeList()->setCurrentIndex(1);
    });

    window.setWindowFactory(QStringLiteral("缘分取名"), [&window, page](QWidget*) -> QDialog* {
        return FateWindow::open(
            window, [page] { return page->readBirthInput(); }, page->filters().chartRule());
    });
    window.setWindowFactory(QStringLiteral("关注列表"), [&window](QWidget* parent) -> QDialog* {
        return new FavouritesWindow(window.services(), parent);
    });

    StartupHooks& hooks = window.startupHooks();
    hooks.fillBirthdayLists = [panel, page](WorkerContext& context) {
        context.post([panel, page] {
            panel->fillBirthdayLists();
            page->fillBirthdayLists();
        });
    };
    hooks.loadBasicInfo = [showBoth](WorkerContext& context) {
        const naming::BirthInput info = naming::loadBasicInfo();
        context.post([showBoth, info] { showBoth(info); });
    };
    hooks.loadFavourites = [](WorkerContext&) { reloadLiked(); };
}

}  // namespace langhe::ui
