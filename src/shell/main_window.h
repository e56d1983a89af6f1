// The main window: the frame, the toolbar of ten items, the eight pages, the
// title-bar menu, the secondary windows, the four worker slots, start-up and
// exit.
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "shell/window_frame.h"
#include "shell/worker.h"

class QDialog;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace langhe::ui {

class HomePage;
class NamingKnowledgePage;
class ParentingKnowledgePage;
class ToolsPage;

// Start-up steps whose content belongs to other features. Each runs on the
// start-up worker's thread, in the order of the fields; it must reach widgets
// only through context.post and should return early when cancelled. Empty
// hooks are skipped.
struct StartupHooks {
    using Step = std::function<void(WorkerContext&)>;
    Step fillBirthdayLists;  // the birthday lists of every page
    Step loadBasicInfo;      // the saved basic information into the pages
    Step loadFavourites;
    Step loadNameDatabase;
    std::function<std::string()> localNameDatabaseVersion;  // GBK, "" when none
    Step listPoets;      // disable "查找", fill the poet list, enable "查找"
    Step remoteStartup;  // remote configuration, news, version check, update
    // The routine of the reconnect worker (a click on the refresh picture).
    Step refreshCloudStatus;
};

class MainWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 633;
    enum Page {
        HomePageIndex = 0,
        NamingPageIndex = 1,
        ScoringPageIndex = 2,
        NamingKnowledgePageIndex = 3,
        ParentingKnowledgePageIndex = 4,
        NicknamePageIndex = 5,
        ToolsPageIndex = 6,
        PoemPageIndex = 7,
        kPageCount = 8
    };

    // Message boxes and the end of the process, replaceable by tests.
    struct Services {
        std::function<bool(QWidget* parent, const QString& title, const QString& text)> ask;
        std::function<void(QWidget* parent, const QString& title, const QString& text)> inform;
        std::function<void(QWidget* parent, const QString& title, const QString& text)> error;
        std::function<void(int code)> exit;
    };
    using WindowFactory = std::function<QDialog*(QWidget* parent)>;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The creation handler: skin, frame, caption, toolbar, title-bar buttons,
    // version marker, fonts, then the start-up worker. Install pages, windows
    // and hooks before calling it.
    void create();

    WindowFrame& frame() { return *frame_; }
    QString caption() const { return windowTitle(); }

    void showPage(int index);
    int currentPage() const;
    int currentToolbarItem() const { return currentToolbarItem_; }

    // Replaces page index with page (the window takes ownership).
    void setPage(int index, QWidget* page);
    QWidget* page(int index) const;
    HomePage* homePage() const { return home_; }
    NamingKnowledgePage* namingKnowledgePage() const { return namingKnowledge_; }
    ParentingKnowledgePage* parentingKnowledgePage() const { return parentingKnowledge_; }
    ToolsPage* toolsPage() const { return tools_; }
    QStackedWidget* pageControl() const { return pages_; }

    // Secondary windows by name ("关注列表", "周公解梦", "汉字五行", "生辰八字",
    // "81数理表", "教学视频", "关于我们", "缘分取名"). A window without a
    // factory opens as a small placeholder. "皮肤设置" is built in. A factory
    // may decline by returning null (after telling the user why).
    void setWindowFactory(const QString& name, WindowFactory factory);
    // Opens the window modal, or shown and left open when its factory set the
    // dialog's property "nonModal" to true; returns the dialog's result,
    // Rejected when the factory declined, Accepted for a non-modal window.
    int openWindow(const QString& name);
    QMenu* titleMenu() const { return menu_; }

    // The naming page's "生成姓名": disabled until start-up ends.
    void setGenerateButton(QAbstractButton* button);
    QAbstractButton* generateButton() const { return generate_; }
    // Hides the naming page's name card; run on every click on the page control.
    void setNameCardHider(std::function<void()> hider) { hideNameCard_ = std::move(hider); }

    StartupHooks& startupHooks() { return hooks_; }
    void setServices(Services services);
    const Services& services() const { return services_; }
    // Milliseconds between the fade steps (25); tests may shorten it.
    void setFadeStepMs(int ms) { fadeStepMs_ = ms; }

    // The toolbar item routines ("诗词取名" guard included).
    void runToolbarRoutine(int item);
    // True when the user confirmed; the process is then ending.
    bool confirmExit();
    // Cancels the four workers and waits a moment for each; false when one
    // is still running afterwards.
    bool stopWorkers();
    void applySkin();  // the current skin file as the frame background

    Worker& startupWorker() { return *startupWorker_; }
    Worker& reconnectWorker() { return *reconnectWorker_; }
    Worker& generationWorker() { return *generationWorker_; }
    Worker& poemWorker() { return *poemWorker_; }
    bool startupFinished() const { return startupFinished_; }

    // The visible button of the page shown that Enter presses (setDefault).
    QPushButton* defaultButton() const;

  signals:
    void startupDone();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildToolbar();
    void installShortcuts();
    void askForLauncher();
    void applyFonts();
    void startupRoutine(WorkerContext& context, const StartupHooks& hooks, int fadeStepMs);
    void showPlaceholderWindow(const QString& name);
    void openSkinWindow();

    WindowFrame* frame_;
    QStackedWidget* pages_;
    HomePage* home_;
    NamingKnowledgePage* namingKnowledge_;
    ParentingKnowledgePage* parentingKnowledge_;
    ToolsPage* tools_;
    QMenu* menu_;
    QPointer<QAbstractButton> generate_;
    std::function<void()> hideNameCard_;
    std::map<QString, WindowFactory> factories_;
    StartupHooks hooks_;
    Services services_;
    Worker* startupWorker_;
    Worker* reconnectWorker_;
    Worker* generationWorker_;
    Worker* poemWorker_;
    int currentToolbarItem_ = 1;
    int fadeStepMs_ = 25;
    bool startupFinished_ = false;
    bool exiting_ = false;
    bool defaultExit_ = true;
};

}  // namespace langhe::ui
