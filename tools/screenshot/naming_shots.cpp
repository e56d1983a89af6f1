// Shots of the naming feature: the filled home panel, the naming page with a
// grid and the name card, the recommendation list and its details, the fate
// window and the favourites window.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "naming/ui/basic_info_panel.h"
#include "naming/ui/fate_window.h"
#include "naming/ui/favourites_ui.h"
#include "naming/ui/favourites_window.h"
#include "naming/ui/naming_page.h"
#include "naming/ui/recommendation_window.h"
#include "naming/ui/report_list.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shots.h"

namespace langhe::shots {
void namingShots(ShotContext& shot) {
    using namespace langhe::ui;
    MainWindow& window = shot.window;
    window.frame().clickToolbarItem(1);
    auto* panel = window.homePage()->findChild<BasicInfoPanel*>();
    auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex));
    if (!panel || !page) return;
    panel->surnameBox()->setText(QStringLiteral("王"));
    panel->lengthList()->setCurrentIndex(1);
    panel->yearList()->setCurrentText(QStringLiteral("2025"));
    panel->monthList()->setCurrentIndex(4);
    panel->dayList()->setCurrentIndex(19);
    panel->hourList()->setCurrentIndex(8);
    panel->saveButton()->click();
    shot.settle(200);
    shot.save(&window, QStringLiteral("16-home-basic-info"));

    window.frame().clickToolbarItem(2);
    page->generateButton()->click();
    waitFor([page] { return page->generateButton()->isEnabled() && page->grid()->rowCount() > 0; });
    shot.settle(200);
    QTableWidget* grid = page->grid();
    grid->setFocus();
    click(grid->viewport(), grid->visualRect(grid->model()->index(4, 2)).center());
    shot.settle(200);
    shot.save(&window, QStringLiteral("17-naming-grid-card"));
    page->hideCard();

    {
        RecommendationWindow recommendation(
            window.services(), page->lastGenerationSurname(), page->lastGeneratedNames(),
            [page] { return page->birthTexts(); }, &window);
        recommendation.show();
        waitFor([&] { return !recommendation.filling(); });
        shot.settle(200);
        shot.save(&recommendation, QStringLiteral("18-recommendation"));
        recommendation.list()->setCurrentItem(recommendation.list()->topLevelItem(0));
        recommendation.scoreButton()->click();
        shot.settle(200);
        shot.save(&recommendation, QStringLiteral("19-recommendation-details"));
    }
    if (FateWindow* fate = FateWindow::open(window, [page] { return page->readBirthInput(); })) {
        fate->show();
        waitFor([fate] { return !fate->drawing(); });
        shot.settle(200);
        shot.save(fate, QStringLiteral("20-fate"));
        delete fate;
    }
    for (int c = 0; c < 5; ++c)
        if (const QTableWidgetItem* item = grid->item(0, c)) likeName(item->text());
    {
        FavouritesWindow favourites(window.services(), &window);
        favourites.show();
        favourites.list()->setCurrentItem(favourites.list()->topLevelItem(1));
        shot.settle(200);
        shot.save(&favourites, QStringLiteral("21-favourites"));
    }
}

}  // namespace langhe::shots
