// A started main window with every feature, over a program folder holding the
// shipped name database; message boxes and questions are recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

#include "app/features.h"
#include "naming/ui/basic_info_panel.h"
#include "naming/ui/naming_page.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/main_window.h"
#include "shell/pages.h"
#include "shell/text_boundary.h"
#include "store/settings.h"
#include "ui_test_support.h"

namespace langhe::test {

class NamingFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installShippedNameDatabase();
        start();
    }

    // (Re)starts the main window against the program folder.
    void start() {
        window_ = std::make_unique<ui::MainWindow>();
        window_->setFadeStepMs(1);
        ui::MainWindow::Services s;
        s.ask = [this](QWidget*, const QString&, const QString& text) {
            questions_.push_back(text);
            return answer_;
        };
        s.inform = [this](QWidget*, const QString& title, const QString& text) {
            informations_.push_back(text);
            titles_.push_back(title);
        };
        s.error = [this](QWidget*, const QString&, const QString& text) {
            errors_.push_back(text);
        };
        s.exit = [](int) {};
        window_->setServices(s);
        ui::installFeatures(*window_);
        window_->create();
        ASSERT_TRUE(waitUntil([this] { return window_->startupFinished(); }, 30000));
    }

    ui::BasicInfoPanel* panel() const {
        return window_->homePage()->findChild<ui::BasicInfoPanel*>();
    }
    ui::NamingPage* page() const {
        return qobject_cast<ui::NamingPage*>(window_->page(ui::MainWindow::NamingPageIndex));
    }
    // Presses "生成姓名" and waits for the run to fill the grid.
    void generate() {
        bool done = false;
        auto c =
            QObject::connect(page(), &ui::NamingPage::generationFinished, [&] { done = true; });
        page()->generateButton()->click();
        EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
        QObject::disconnect(c);
    }
    std::string setting(const char* section, const char* key) const {
        return platform::gbkToUtf8(readSetting(serverIniPath(),
                                               ui::toGbk(QString::fromUtf8(section)),
                                               ui::toGbk(QString::fromUtf8(key)), "<absent>"));
    }

    TempProgramFolder folder_;
    std::unique_ptr<ui::MainWindow> window_;
    bool answer_ = false;
    QStringList questions_, informations_, titles_, errors_;
};

}  // namespace langhe::test
