// From a press on "生成姓名" to the filled grid, over the name database the
// content site ships: the run on the generation worker, the hand-over to the
// user-interface thread and the grid itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>

#include "naming/ui/naming_feature.h"
#include "naming/ui/naming_page.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/main_window.h"

namespace {

using langhe::ui::MainWindow;
using langhe::ui::NamingPage;

void pressGenerate(benchmark::State& state, int mode) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("langhe-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    langhe::platform::setProgramFolderForTesting(folder.string());
    const auto db = langhe::platform::readFile(LANGHE_SOURCE_DIR "/site/www/data/names.ldb");
    if (!db || !langhe::platform::writeFileAtomic(langhe::nameDatabasePath(folder.string()), *db) ||
        !langhe::loadNameDatabase()) {
        state.SkipWithError("no name database");
        return;
    }
    MainWindow window;
    langhe::ui::installNamingFeature(window);
    auto* page = qobject_cast<NamingPage*>(window.page(MainWindow::NamingPageIndex));
    page->surnameBox()->setText(QStringLiteral("王"));
    page->threeCharButton()->setChecked(true);
    page->modeList()->setCurrentIndex(mode);
    int names = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(page, &NamingPage::generationFinished, &loop, &QEventLoop::quit);
        page->startGeneration();
        loop.exec();
        names = page->grid()->rowCount();
    }
    state.counters["grid_rows"] = names;
    fs::remove_all(folder);
}

void BM_GenerateClassic(benchmark::State& state) {
    pressGenerate(state, 0);
}
void BM_GenerateHighScore(benchmark::State& state) {
    pressGenerate(state, 1);
}
BENCHMARK(BM_GenerateClassic)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GenerateHighScore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
