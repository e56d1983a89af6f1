#include "app/features.h"

#include "calendar/ui/birth_chart_window.h"
#include "eval/ui/element_window.h"
#include "eval/ui/number_table_window.h"
#include "eval/ui/scoring_page.h"
#include "naming/ui/naming_feature.h"
#include "naming/ui/poem_feature.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/main_window.h"
#include "shell/online_content.h"
#include "tools/ui/tools_feature.h"

namespace langhe::ui {

// Each feature adds one call here (e.g. installScoringPage(window)): explicit
// calls keep the linker from dropping features that nothing else references.
void installFeatures(MainWindow& window) {
    auto* scoring = new ScoringPage;
    window.setPage(2, scoring);
    QObject::connect(&window, &QWidget::windowTitleChanged, scoring, &ScoringPage::setMessageTitle);
    scoring->setInform([&window](QWidget* parent, const QString& title, const QString& text) {
        window.services().inform(parent, title, text);
    });
    window.setWindowFactory(QStringLiteral("汉字五行"),
                            [](QWidget* parent) { return new ElementWindow(parent); });
    window.setWindowFactory(QStringLiteral("81数理表"),
                            [](QWidget* parent) { return new NumberTableWindow(parent); });
    window.setWindowFactory(QStringLiteral("生辰八字"),
                            [](QWidget* parent) { return new BirthChartWindow(parent); });

    // The local name database: loaded at start-up, its version on the home page.
    StartupHooks& hooks = window.startupHooks();
    hooks.loadNameDatabase = [](WorkerContext&) { loadNameDatabase(); };
    hooks.localNameDatabaseVersion = [] {
        return localNameDatabaseVersion(platform::programFolder());
    };
    installNamingFeature(window);
    installReferenceTools(window);
    installOnlineContent(window);
    installPoemAndNicknamePages(window);
}

}  // namespace langhe::ui
