// The embedded browsers go only to web addresses: a local file, a data or
// script address, or another protocol is refused, whether it is set directly
// or a loaded page navigates there.
#ifdef LANGHE_SITE

#include <gtest/gtest.h>

#include <QWebEnginePage>

#include "live_site.h"
#include "shell/web/content_browser.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

// A page's visible text once it has settled.
QString settledText(ContentBrowser& browser) {
    waitUntil([] { return false; }, 1500);
    QString text;
    bool done = false;
    browser.page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    waitUntil([&] { return done; }, 5000);
    return text;
}

TEST(BrowserSafety, OnlyWebAddressesAreOpened) {
    test::LiveSite site("browser-safety");
    test::putFile(site.root() / "ok.htm", "<html><body>web page</body></html>");
    test::putFile(site.root() / "jump.htm",
                  "<html><body>jump<script>location.href='file:///etc/passwd';</script>"
                  "</body></html>");
    ASSERT_TRUE(site.start());

    // Made as the program makes it, with the program's address check.
    QWidget holder;
    ContentBrowser& browser = *contentBrowser(makeBrowser(&holder));
    holder.resize(400, 300);
    browser.resize(400, 300);
    holder.show();
    const char* refused[] = {"file:///etc/passwd", "data:text/html,<p>local data</p>",
                             "javascript:document.write('script ran')", "ftp://127.0.0.1/x"};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        browser.setUrl(QUrl(QString::fromLatin1(address)));
        const QString text = settledText(browser);
        EXPECT_FALSE(text.contains(QStringLiteral("root:"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("local data")));
        EXPECT_FALSE(text.contains(QStringLiteral("script ran")));
    }

    browser.setUrl(QUrl(site.base() + QStringLiteral("/ok.htm")));
    EXPECT_EQ(settledText(browser), QStringLiteral("web page"));

    // A page that sends the browser to a local file stays where it was.
    browser.setUrl(QUrl(site.base() + QStringLiteral("/jump.htm")));
    const QString after = settledText(browser);
    EXPECT_FALSE(after.contains(QStringLiteral("root:"))) << after.toStdString();
    EXPECT_EQ(browser.url(), QUrl(site.base() + QStringLiteral("/jump.htm")));
}

}  // namespace

#endif  // LANGHE_SITE
