// Shots of the poem naming pages (a chosen poem, its ticked characters, the
// names drawn with them), the print preview of those names, and the nickname
// page with a balloon.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <cstdio>

#include "naming/params.h"
#include "naming/print_grid.h"
#include "naming/ui/nickname_page.h"
#include "naming/ui/poem_pages.h"
#include "naming/ui/print_list.h"
#include "naming/ui/report_list.h"
#include "shell/main_window.h"
#include "shots.h"

namespace langhe::shots {
namespace {

// Picks the poem shown as display in the poem list.
bool selectPoem(ui::PoemPages& pages, const QString& display) {
    QAbstractItemModel* poems = pages.poemList()->model();
    for (int r = 0; r < poems->rowCount(); ++r)
        if (poems->index(r, 0).data().toString() == display) {
            pages.poemList()->setCurrentIndex(poems->index(r, 0));
            pages.poemList()->scrollTo(poems->index(r, 0));
            return true;
        }
    return false;
}

// The window with the visible tool tip painted where the screen shows it.
QPixmap withToolTip(QWidget* window) {
    QPixmap shot = window->grab();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel")) {
            QPainter p(&shot);
            p.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - window->mapToGlobal(QPoint(0, 0)),
                         w->grab());
        }
    return shot;
}

}  // namespace

void poemShots(ShotContext& shot) {
    using namespace langhe::ui;
    MainWindow& window = shot.window;
    if (!naming::hasSavedSurname()) naming::loadBasicInfo();
    auto* pages = qobject_cast<PoemPages*>(window.page(MainWindow::PoemPageIndex));
    auto* nicknames = qobject_cast<NicknamePage*>(window.page(MainWindow::NicknamePageIndex));
    if (!pages || !nicknames) return;

    window.frame().clickToolbarItem(3);
    pages->tabs()->setCurrentIndex(PoemPages::ChooseTab);
    // A poet found by name, then one of his poems.
    pages->byPoetButton()->setChecked(true);
    pages->searchBox()->setText(QStringLiteral("杜"));
    pages->findButton()->click();
    QAbstractItemModel* poets = pages->poetList()->model();
    for (int r = 0; r < poets->rowCount(); ++r)
        if (poets->index(r, 0).data().toString() == QStringLiteral("杜甫"))
            pages->poetList()->setCurrentIndex(poets->index(r, 0));
    if (!selectPoem(*pages, QStringLiteral("杜甫:春夜喜雨")))
        std::fprintf(stderr, "poem shots: 春夜喜雨 not found\n");
    shot.settle(300);
    shot.save(&window, QStringLiteral("30-poem-choose"));

    pages->useButton()->click();
    // A few characters left unticked, as a user would.
    for (std::size_t i : {3u, 8u, 15u, 21u, 30u, 37u})
        if (i < pages->charBoxes().size()) pages->charBoxes()[i]->setChecked(false);
    shot.settle(300);
    shot.save(&window, QStringLiteral("31-poem-characters"));

    pages->sortBox()->setChecked(true);
    bool done = false;
    auto connection =
        QObject::connect(&window.poemWorker(), &Worker::finished, [&] { done = true; });
    pages->generateButton()->click();
    waitFor([&] { return done; });
    QObject::disconnect(connection);
    ReportListView* list = pages->resultList();
    if (list->topLevelItemCount() > 2) list->setCurrentItem(list->topLevelItem(2));
    shot.settle(300);
    shot.save(&window, QStringLiteral("32-poem-results"));

    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const naming::PrintGrid grid = naming::buildPrintGrid(list->rows());
        QPrintPreviewDialog preview(&printer, &window);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [&grid](QPrinter* target) { paintPrintGrid(target, grid); });
        preview.resize(900, 720);
        preview.show();
        shot.settle(800);
        shot.save(&preview, QStringLiteral("33-print-preview"));
    }

    window.frame().clickToolbarItem(6);
    nicknames->shapeButton(naming::NicknameShape::XiaoA)->click();
    nicknames->startButton()->click();
    QTreeWidget* names = nicknames->list();
    if (names->topLevelItemCount() > 4) {
        QTreeWidgetItem* item = names->topLevelItem(4);
        names->setCurrentItem(item);
        const QRect rect = names->visualItemRect(item);
        QCursor::setPos(
            names->viewport()->mapToGlobal(QPoint(rect.left() + 60, rect.center().y())));
        nicknames->showBalloon(item);
    }
    shot.settle(400);
    QLabel composite;
    composite.setPixmap(withToolTip(&window));
    composite.resize(composite.pixmap().size());
    shot.save(&composite, QStringLiteral("34-nicknames-balloon"));
    QToolTip::hideText();
}

}  // namespace langhe::shots
