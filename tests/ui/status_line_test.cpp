// The home page's status line shows the name database's version whole ("(2026.
// 12.14.8)" was cut to "(2026.12.14.8"), beside every status text, at the
// default size and at 200 % (QT_SCALE_FACTOR=2 must be set before the
// application exists: the second test runs the first in a child process).
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QStackedWidget>
#include <QWidget>

#include "shell/pages.h"
#include "ui_test_support.h"

using namespace langhe::ui;

namespace {

QRect inPage(const QWidget* widget, const QWidget* page) {
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

TEST(StatusLine, VersionLabelShowsWhole) {
    HomePage page;
    page.resize(785, 492);
    page.show();
    if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2)
        EXPECT_EQ(page.devicePixelRatio(), 2.0) << "the run at 200 % is not scaled";
    QLabel* version = page.versionLabel();
    for (const char* status : {"正在连接云服务器...", "成功连接至云服务器", "连接云服务器失败"}) {
        for (const char* text : {"(2026.12.14.8)", "(2026.12.14.10)", "(1)"}) {
            SCOPED_TRACE(std::string(status) + " " + text);
            page.statusText()->setText(QString::fromUtf8(status));
            version->setText(QString::fromUtf8(text));
            langhe::test::waitUntil([] { return false; }, 20);  // the layout settles
            EXPECT_GE(version->contentsRect().width(),
                      version->fontMetrics().horizontalAdvance(version->text()));
            EXPECT_GE(version->height(), version->fontMetrics().height());
            const QRect label = inPage(version, &page);
            EXPECT_TRUE(page.rect().contains(label));
            EXPECT_FALSE(label.intersects(inPage(page.refreshPicture(), &page)));
            EXPECT_FALSE(label.intersects(inPage(page.statusText(), &page)));
            EXPECT_FALSE(label.intersects(page.newsPanel()->geometry()));
        }
    }
}

TEST(StatusLine, VersionLabelShowsWholeAtTwiceTheScale) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "the child run itself";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=StatusLine.VersionLabelShowsWhole")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

}  // namespace
