#include "shell/main_window.h"

#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

#include "chars/gbk.h"
#include "shell/pages.h"
#include "shell/pictures.h"
#include "shell/skin_window.h"
#include "shell/text_boundary.h"
#include "store/settings.h"
#include "store/skins.h"

namespace langhe::ui {
namespace {

struct ToolbarEntry {
    const char* caption;
    const char* icon;
};
constexpr ToolbarEntry kToolbar[10] = {
    {"首页", "toolbar_home.png"},
    {"宝宝取名", "toolbar_naming.png"},
    {"诗词取名", "toolbar_poem.png"},
    {"关注列表", "toolbar_favourites.png"},
    {"姓名评分", "toolbar_scoring.png"},
    {"宝宝小名", "toolbar_nicknames.png"},
    {"取名知识", "toolbar_naming_knowledge.png"},
    {"育儿知识", "toolbar_parenting_knowledge.png"},
    {"趣味工具", "toolbar_tools.png"},
    {"退出软件", "toolbar_exit.png"},
};

MainWindow::Services defaultServices() {
    MainWindow::Services s;
    s.ask = [](QWidget* parent, const QString& title, const QString& text) {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    s.inform = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    s.error = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
    };
    s.exit = [](int code) { QCoreApplication::exit(code); };
    return s;
}

// A closed window's browser ends over the next moments (its page and renderer
// go in steps); then the freed heap goes back to the system instead of
// staying with the process.
void giveBackMemory() {
    QTimer::singleShot(3000, [] { ::malloc_trim(0); });
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent),
      frame_(new WindowFrame(this)),
      services_(defaultServices()),
      startupWorker_(new Worker(this)),
      reconnectWorker_(new Worker(this)),
      generationWorker_(new Worker(this)),
      poemWorker_(new Worker(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(embeddedPixmap(QStringLiteral("home_badge.png")));
    resize(kWidth, kHeight);

    pages_ = new QStackedWidget(this);
    pages_->setGeometry(8, 114, 785, 492);
    pages_->installEventFilter(this);
    home_ = new HomePage;
    auto* naming = new NamingPlaceholderPage;
    namingKnowledge_ = new NamingKnowledgePage;
    parentingKnowledge_ = new ParentingKnowledgePage;
    tools_ = new ToolsPage;
    QWidget* pages[kPageCount] = {home_,
                                  naming,
                                  new PlaceholderPage(QStringLiteral("请输入要评测的姓名：")),
                                  namingKnowledge_,
                                  parentingKnowledge_,
                                  new PlaceholderPage(QStringLiteral("宝宝小名")),
                                  tools_,
                                  new PlaceholderPage(QStringLiteral("诗词取名"))};
    // Releases on a page that no control takes reach the page control.
    for (QWidget* page : pages) pages_->addWidget(page);
    setGenerateButton(naming->generateButton());
    connect(naming->chartButton(), &QPushButton::clicked, this,
            [this] { openWindow(QStringLiteral("生辰八字")); });

    connect(home_, &HomePage::videoRequested, this,
            [this] { openWindow(QStringLiteral("教学视频")); });
    connect(home_, &HomePage::modeClicked, this, [this](int mode) {
        if (mode == HomePage::NormalMode || mode == HomePage::HighScoreMode)
            runToolbarRoutine(2);
        else if (mode == HomePage::PoemMode)
            frame_->clickToolbarItem(3);
        else
            openWindow(QStringLiteral("缘分取名"));
    });
    connect(home_->refreshPicture(), &ClickableLabel::clicked, this, [this] {
        if (!hooks_.refreshCloudStatus) return;
        home_->statusText()->setText(QStringLiteral("正在连接云服务器..."));
        home_->setStatus(HomePage::Status::Connecting);
        reconnectWorker_->restart(hooks_.refreshCloudStatus);
    });
    connect(tools_, &ToolsPage::windowRequested, this,
            [this](const QString& name) { openWindow(name); });

    menu_ = new QMenu(this);
    menu_->addAction(QStringLiteral("视频教学"), this,
                     [this] { openWindow(QStringLiteral("教学视频")); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("关于我们"), this,
                     [this] { openWindow(QStringLiteral("关于我们")); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("退出软件"), this, [this] { confirmExit(); });

    installShortcuts();
}

MainWindow::~MainWindow() {
    stopWorkers();
}

void MainWindow::setServices(Services services) {
    const Services fallback = defaultServices();
    if (!services.ask) services.ask = fallback.ask;
    if (!services.inform) services.inform = fallback.inform;
    if (!services.error) services.error = fallback.error;
    defaultExit_ = !services.exit;
    if (!services.exit) services.exit = fallback.exit;
    services_ = std::move(services);
}

void MainWindow::buildToolbar() {
    for (int i = 0; i < 10; ++i) {
        const int item = i + 1;
        frame_->addToolbarItem(QString::fromUtf8(kToolbar[i].caption),
                               embeddedPixmap(QString::fromLatin1(kToolbar[i].icon)),
                               [this, item] { runToolbarRoutine(item); });
    }
}

void MainWindow::runToolbarRoutine(int item) {
    auto moveHighlight = [this](int to) {
        frame_->deselectToolbarItem(currentToolbarItem_);
        frame_->selectToolbarItem(to);
        currentToolbarItem_ = to;
    };
    switch (item) {
        case 1:
            showPage(HomePageIndex);
            currentToolbarItem_ = 1;
            break;
        case 2:
            showPage(NamingPageIndex);
            moveHighlight(2);
            break;
        case 3: {
            const std::string surname = readSetting(serverIniPath(), toGbk(QStringLiteral("常用")),
                                                    toGbk(QStringLiteral("姓")));
            if (!gbk::trim(surname).empty()) {
                showPage(PoemPageIndex);
                moveHighlight(3);
                break;
            }
            services_.inform(this, caption(), storedText("shell.surnameFirst"));
            showPage(HomePageIndex);
            frame_->deselectToolbarItem(3);
            frame_->selectToolbarItem(1);
            currentToolbarItem_ = 1;
            if (QLineEdit* box = home_ ? home_->surnameBox() : nullptr) box->setFocus();
            break;
        }
        case 4:
            openWindow(QStringLiteral("关注列表"));
            frame_->deselectToolbarItem(4);
            frame_->selectToolbarItem(currentToolbarItem_);
            break;
        case 5:
            showPage(ScoringPageIndex);
            currentToolbarItem_ = 5;
            break;
        case 6:
            showPage(NicknamePageIndex);
            currentToolbarItem_ = 6;
            break;
        case 7:
            showPage(NamingKnowledgePageIndex);
            currentToolbarItem_ = 7;
            break;
        case 8:
            showPage(ParentingKnowledgePageIndex);
            currentToolbarItem_ = 8;
            break;
        case 9:
            showPage(ToolsPageIndex);
            currentToolbarItem_ = 9;
            break;
        case 10:
            if (!confirmExit()) {
                frame_->deselectToolbarItem(10);
                frame_->selectToolbarItem(currentToolbarItem_);
            }
            break;
        default:
            break;
    }
}

void MainWindow::showPage(int index) {
    if (index >= 0 && index < pages_->count()) pages_->setCurrentIndex(index);
}

int MainWindow::currentPage() const {
    return pages_->currentIndex();
}

void MainWindow::setPage(int index, QWidget* page) {
    if (index < 0 || index >= kPageCount || !page) return;
    QWidget* old = pages_->widget(index);
    const bool shown = pages_->currentIndex() == index;
    pages_->insertWidget(index, page);
    if (old) {
        pages_->removeWidget(old);
        old->deleteLater();
    }
    if (shown) pages_->setCurrentIndex(index);
    if (old == home_) home_ = qobject_cast<HomePage*>(page);
    if (old == namingKnowledge_) namingKnowledge_ = qobject_cast<NamingKnowledgePage*>(page);
    if (old == parentingKnowledge_)
        parentingKnowledge_ = qobject_cast<ParentingKnowledgePage*>(page);
    if (old == tools_) tools_ = qobject_cast<ToolsPage*>(page);
}

QWidget* MainWindow::page(int index) const {
    return pages_->widget(index);
}

void MainWindow::setGenerateButton(QAbstractButton* button) {
    generate_ = button;
    if (generate_) generate_->setEnabled(startupFinished_);
}

void MainWindow::setWindowFactory(const QString& name, WindowFactory factory) {
    factories_[name] = std::move(factory);
}

int MainWindow::openWindow(const QString& name) {
    if (name == QStringLiteral("皮肤设置")) {
        openSkinWindow();
        return QDialog::Accepted;
    }
    QDialog* dialog = nullptr;
    if (auto it = factories_.find(name); it != factories_.end() && it->second) {
        dialog = it->second(this);
        if (!dialog) return QDialog::Rejected;
    }
    if (!dialog) {
        // A window whose feature is not installed yet.
        dialog = new QDialog(this);
        dialog->setWindowTitle(name);
        auto* layout = new QVBoxLayout(dialog);
        auto* label = new QLabel(storedText("shell.placeholderText"), dialog);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
        connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
        layout->addWidget(ok, 0, Qt::AlignHCenter);
        dialog->resize(360, 150);
    }
    if (dialog->property("nonModal").toBool()) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &QObject::destroyed, this, [] { giveBackMemory(); });
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        return QDialog::Accepted;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    const int result = dialog->exec();
    delete dialog;
    giveBackMemory();
    return result;
}

void MainWindow::openSkinWindow() {
    SkinWindow window(this);
    window.exec();
}

void MainWindow::applySkin() {
    const std::string bytes = skins::readSkin(skins::currentSkinPath());
    frame_->setFrameBackground(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

bool MainWindow::confirmExit() {
    if (!services_.ask(this, caption(), storedText("shell.exitQuestion"))) return false;
    exiting_ = true;
    for (int i = 1; i <= 15; ++i) {
        frame_->setFrameOpacity(255 - 15 * i);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(ulong(fadeStepMs_));
    }
    const bool allEnded = stopWorkers();
    hide();
    services_.exit(0);
    // A worker stuck past its grace period (say in a slow download) must not
    // run on while the process tears down its globals: end at once instead.
    if (!allEnded && defaultExit_) std::_Exit(0);
    return true;
}

bool MainWindow::stopWorkers() {
    bool allEnded = true;
    for (Worker* w : {startupWorker_, reconnectWorker_, generationWorker_, poemWorker_})
        if (w->isCreated()) allEnded &= w->stop();
    return allEnded;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (exiting_ || confirmExit())
        event->accept();
    else
        event->ignore();
}

}  // namespace langhe::ui
