#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include "platform/files.h"
#include "shell/browser.h"
#include "shell/control_skin.h"
#include "shell/fonts.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "startup/startup.h"
#include "store/skins.h"

// The creation handler and the start-up routine of the main window.
namespace langhe::ui {

void MainWindow::create() {
    // An installed copy's first start: its shipped files into the program folder.
    platform::copyShippedDefaults();
    // 1-2: skin and frame.
    const std::string skin = skins::resolveStartupSkin();
    frame_->attachFrame(QByteArray(skin.data(), qsizetype(skin.size())), kWidth, kHeight,
                        fromGbk(startup::bannerText()), controlSkinData());
    frame_->setFrameOpacity(skins::storedFrameOpacity());
    // 3: caption.
    setWindowTitle(fromGbk(startup::caption()));
    // 4-5: toolbar and title-bar buttons.
    buildToolbar();
    frame_->selectToolbarItem(1);
    frame_->redrawFrame();
    frame_->bindTitleButton(WindowFrame::TitleButton::Skin, [this] { openSkinWindow(); });
    frame_->bindTitleButton(WindowFrame::TitleButton::Menu,
                            [this] { menu_->popup(QCursor::pos()); });
    frame_->bindTitleButton(WindowFrame::TitleButton::Close, [this] { confirmExit(); });
    // 6-7: version marker and fonts.
    askForLauncher();
    applyFonts();
    // 8: the rest runs on the start-up worker; the window is still hidden.
    if (generate_) generate_->setEnabled(false);
    // The routine works on copies: the window's members belong to this thread.
    const StartupHooks hooks = hooks_;
    const int fadeStepMs = fadeStepMs_;
    startupWorker_->restart([this, hooks, fadeStepMs](WorkerContext& context) {
        startupRoutine(context, hooks, fadeStepMs);
    });
}

void MainWindow::askForLauncher() {
    if (!startup::versionMarkerDue()) return;
    // A package that installs a menu entry makes the desktop launcher redundant.
    if (startup::installedMenuEntry().empty() &&
        services_.ask(this, caption(), storedText("shell.shortcutQuestion")))
        startup::createDesktopLauncher(startup::desktopFolder(), startup::executablePath());
    startup::recordVersionMarker();
}

void MainWindow::applyFonts() {
    const QString face = QStringLiteral("微软雅黑");
    if (!fontInstalled(face)) return;
    QFont font = pages_->font();
    font.setFamily(face);
    pages_->setFont(font);
}

void MainWindow::startupRoutine(WorkerContext& ctx, const StartupHooks& hooks, int fadeStepMs) {
    auto step = [&ctx](const StartupHooks::Step& hook) {
        if (hook && !ctx.cancelled()) hook(ctx);
    };
    // 1: fade in, then the stored opacity.
    ctx.post([this] {
        frame_->setFrameOpacity(0);
        show();
    });
    for (int i = 1; i <= 15; ++i) {
        if (!ctx.sleepFor(fadeStepMs)) return;
        ctx.post([this, i] { frame_->setFrameOpacity(15 * i); });
    }
    // The browser engine loads on a thread of its own while the local steps
    // run; the news browser then finds it ready.
    preloadBrowserEngine();
    const int opacity = skins::storedFrameOpacity();
    ctx.post([this, opacity] { frame_->setFrameOpacity(opacity); });
    // 2.
    ctx.post([this] {
        currentToolbarItem_ = 1;
        if (home_) home_->setStatus(HomePage::Status::Connecting);
        if (generate_) generate_->setFocus();
    });
    // 3-4.
    step(hooks.fillBirthdayLists);
    step(hooks.loadBasicInfo);
    // 5-6.
    ctx.post([this] {
        if (parentingKnowledge_) parentingKnowledge_->addDailyItems();
        if (generate_) generate_->setFocus();
    });
    // 7-8.
    const QString host = fromGbk(startup::hostName());
    const std::string version =
        hooks.localNameDatabaseVersion ? hooks.localNameDatabaseVersion() : std::string();
    const QString versionText = version.empty() ? QString() : "(" + fromGbk(version) + ")";
    ctx.post([this, host, versionText] {
        if (!home_) return;
        home_->hostNameLabel()->setText(host);
        home_->versionLabel()->setText(versionText);
    });
    // 9-12.
    step(hooks.loadFavourites);
    step(hooks.loadNameDatabase);
    step(hooks.listPoets);
    if (hooks.remoteStartup) {
        step(hooks.remoteStartup);
    } else {
        // Without the online part there is no remote configuration: the home
        // page shows what it shows when the configuration cannot be fetched.
        ctx.post([this] {
            if (!home_) return;
            home_->newsPanel()->setCurrentIndex(2);
            home_->retryButton()->hide();
            home_->setStatus(HomePage::Status::Failure);
            home_->statusText()->setText(QStringLiteral("连接云服务器失败"));
        });
    }
    // 13.
    if (ctx.cancelled()) return;
    ctx.post([this] {
        startupFinished_ = true;
        if (generate_) generate_->setEnabled(true);
        emit startupDone();
    });
}

}  // namespace langhe::ui
