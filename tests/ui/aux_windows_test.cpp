// The windows "教学视频" and "关于我们" against a local langhe-site: the video
// list, a tutorial clip playing, the resize rule and new-window requests.
#ifdef LANGHE_SITE

#include <gtest/gtest.h>

#include <QFrame>
#include <QProcess>
#include <QTreeWidget>

#include "../test_util.h"
#include "live_site.h"
#include "shell/about_window.h"
#include "shell/online_content.h"
#include "shell/text_boundary.h"
#include "shell/video_window.h"
#include "shell/web/content_browser.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::putFile;
using langhe::test::waitUntil;

namespace {

// A tutorial page embeds its clip as the site's pages do; the clip is made
// here so that the test does not depend on the site's own clips.
test::LiveSite* startTutorialSite() {
    auto* s = new test::LiveSite("video-ui");
    putFile(s->root() / "tutorials/1.htm",
            "<html><body><video id='clip' autoplay muted controls "
            "src='video/1.webm'></video></body></html>");
    putFile(s->root() / "tutorials/2.htm", "<html><body>two</body></html>");
    putFile(s->root() / "about.htm",
            "<html><body><a href='http://example.org/' target='_blank'>us</a></body></html>");
    std::filesystem::create_directories(s->root() / "tutorials/video");
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t",
                  "6", "-c:v", "libvpx", "-b:v", "200k", "-an",
                  QString::fromStdString((s->root() / "tutorials/video/1.webm").string())});
    ffmpeg.waitForFinished(60000);
    s->start();
    return s;
}

class AuxWindowsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { site_ = startTutorialSite(); }
    static void TearDownTestSuite() {
        delete site_;
        site_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(test::requireProgram("ffmpeg", "ffmpeg"));
        ASSERT_FALSE(site().base().isEmpty()) << "langhe-site did not start";
        ASSERT_TRUE(std::filesystem::exists(site().root() / "tutorials/video/1.webm"))
            << "ffmpeg (Debian package ffmpeg) is needed to make the test clip";
    }
    static test::LiveSite& site() { return *site_; }
    static inline test::LiveSite* site_ = nullptr;
    std::vector<std::string> videos() const {
        const QString base = site().base();
        return {toGbk("第一课：上手|" + base + "/tutorials/1.htm"),
                toGbk("第二课|" + base + "/tutorials/2.htm"), toGbk(QStringLiteral("没有地址"))};
    }
    QList<QUrl> opened_;
    std::function<void(const QUrl&)> open_ = [this](const QUrl& url) { opened_ << url; };
};

QVariant evaluate(Browser* browser, const QString& script) {
    QVariant result;
    bool done = false;
    contentBrowser(browser)->page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    waitUntil([&] { return done; });
    return result;
}

TEST_F(AuxWindowsTest, VideoListChoosesThePageAndTheClipPlays) {
    VideoWindow window(videos(), open_);
    window.show();
    QTreeWidget* list = window.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("第一课：上手"));
    EXPECT_EQ(list->topLevelItem(2)->text(0), QStringLiteral("没有地址"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), QString());
    EXPECT_TRUE(window.browser()->address().isEmpty());

    list->setCurrentItem(list->topLevelItem(1));
    EXPECT_EQ(window.browser()->address(), QUrl(site().base() + "/tutorials/2.htm"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("视频教学  -  第二课"));

    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("视频教学  -  第一课：上手"));
    const QString played = QStringLiteral(
        "(function(){var v=document.getElementById('clip');"
        "return v ? v.currentTime : -1;})()");
    double time = 0;
    EXPECT_TRUE(waitUntil(
        [&] {
            time = evaluate(window.browser(), played).toDouble();
            return time > 0.2;
        },
        20000))
        << "currentTime " << time << ", error "
        << evaluate(window.browser(),
                    "String(document.getElementById('clip') && "
                    "document.getElementById('clip').error && "
                    "document.getElementById('clip').error.message)")
               .toString()
               .toStdString();
    EXPECT_EQ(evaluate(window.browser(), "document.getElementById('clip').paused").toBool(), false);
}

TEST_F(AuxWindowsTest, VideoWindowIsFilledToItsMarginsAndSnapsBackBelowItsSize) {
    VideoWindow window(videos(), open_);
    window.show();
    const struct {
        QSize asked, window;
    } cases[] = {
        {{900, 600}, {900, 600}},
        {{808, 446}, {808, 446}},
        {{708, 446}, {708, 446}},
        {{700, 400}, {708, 446}},  // the smallest size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.width());
        window.resize(c.asked);
        waitUntil([] { return false; }, 50);
        EXPECT_EQ(window.size(), c.window);
        // The list and the frame box end 8 pixels before the right and bottom
        // edges, as they start 8 pixels after the left and top ones.
        const QRect frame = window.frameBox()->geometry(), list = window.list()->geometry();
        EXPECT_EQ(frame.topLeft(), QPoint(207, 8));
        EXPECT_EQ(list.topLeft(), QPoint(8, 31));
        EXPECT_EQ(window.width() - 1 - frame.right(), 8);
        EXPECT_EQ(window.height() - 1 - frame.bottom(), 8);
        EXPECT_EQ(window.height() - 1 - list.bottom(), 8);
        // The browser fills its frame box inside the box's line.
        EXPECT_EQ(window.browser()->widget()->geometry(),
                  QRect(1, 1, frame.width() - 2, frame.height() - 2));
    }
}

TEST_F(AuxWindowsTest, NewWindowRequestsGoToTheDefaultBrowser) {
    AboutWindow about(toGbk(site().base() + "/about.htm"), open_);
    about.show();
    ContentBrowser* browser = contentBrowser(about.browser());
    bool loaded = false;
    QObject::connect(browser, &QWebEngineView::loadFinished, [&loaded] { loaded = true; });
    ASSERT_TRUE(waitUntil([&loaded] { return loaded; }, 15000));
    int refused = 0;
    QObject::connect(browser->contentPage(), &ContentPage::newWindowRefused,
                     [&refused] { ++refused; });
    for (const char* link : {" http://example.org/ ", "file:///etc/passwd", ""}) {
        emit browser->contentPage()->linkHovered(QString::fromLatin1(link));
        browser->page()->runJavaScript(QStringLiteral("window.open('http://example.org/x')"));
        const int expected = refused + 1;
        ASSERT_TRUE(waitUntil([&refused, expected] { return refused == expected; })) << link;
    }
    EXPECT_EQ(opened_, QList<QUrl>{QUrl(QStringLiteral("http://example.org/"))});
    EXPECT_EQ(browser->url(), QUrl(site().base() + "/about.htm")) << "the window stays on its page";

    VideoWindow videos({}, open_);
    EXPECT_EQ(videos.list()->topLevelItemCount(), 0);
    emit contentBrowser(videos.browser())
        ->contentPage()
        ->linkHovered(QStringLiteral("https://example.org/v"));
    emit contentBrowser(videos.browser())->contentPage()->newWindowRefused();
    EXPECT_EQ(opened_.size(), 2);
    EXPECT_EQ(opened_.last(), QUrl(QStringLiteral("https://example.org/v")));
}

}  // namespace

#endif  // LANGHE_SITE
