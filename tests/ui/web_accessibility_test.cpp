// Web pages reach screen readers: once Qt's accessibility is active (as when
// an assistive technology runs), a page served by the content site shows its
// text and links in the accessibility tree of the browser, and a link can be
// followed through its accessible action.
#ifdef LANGHE_SITE

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "live_site.h"
#include "shell/browser.h"
#include "shell/text_boundary.h"
#include "shell/web/content_browser.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using langhe::test::waitUntil;

namespace {

const QString kSentence = QStringLiteral("名字库新增一批诗词出处的名字，欢迎试用。");

// Every interface under root, depth first.
void walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit,
          int depth = 0) {
    if (!root || depth > 40) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) walk(root->child(i), visit, depth + 1);
}

QString allText(QWidget* browser) {
    QString text;
    walk(QAccessible::queryAccessibleInterface(browser), [&text](QAccessibleInterface* node) {
        text += node->text(QAccessible::Name) + QLatin1Char('\n');
        if (QAccessibleTextInterface* t = node->textInterface())
            text += t->text(0, t->characterCount()) + QLatin1Char('\n');
    });
    return text;
}

QAccessibleInterface* findLink(QWidget* browser, const QString& name) {
    QAccessibleInterface* found = nullptr;
    walk(QAccessible::queryAccessibleInterface(browser), [&](QAccessibleInterface* node) {
        if (!found && node->role() == QAccessible::Link && node->text(QAccessible::Name) == name)
            found = node;
    });
    return found;
}

TEST(WebAccessibility, ServedPageIsReadAndItsLinkFollowedThroughTheAccessibilityTree) {
    test::LiveSite site("web-accessibility");
    // GBK, as the site's pages are.
    test::putFile(
        site.root() / "news.htm",
        toGbk(QStringLiteral("<!DOCTYPE html><html><head><meta charset='gbk'>"
                             "<title>news</title></head><body><h1>新闻动态</h1><p>") +
              kSentence +
              QStringLiteral("</p><p><a href='about.htm'>关于我们</a></p></body></html>")));
    test::putFile(site.root() / "about.htm",
                  "<!DOCTYPE html><html><body><p>about</p></body></html>");
    ASSERT_TRUE(site.start());

    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    Browser* browser = makeBrowser(&holder);
    // What Qt does when an assistive technology starts (the engine, now
    // running, listens for it).
    QAccessible::setActive(true);
    layout->addWidget(browser->widget());
    holder.resize(500, 400);
    holder.show();
    bool loaded = false;
    browser->onLoadFinished([&loaded](bool ok) { loaded = ok; });
    browser->load(QUrl(site.base() + QStringLiteral("/news.htm")));
    ASSERT_TRUE(waitUntil([&loaded] { return loaded; }, 15000));

    // The engine hands its tree over after the load: wait for the sentence.
    QString text;
    EXPECT_TRUE(waitUntil(
        [&] {
            text = allText(browser->widget());
            return text.contains(kSentence);
        },
        15000))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("新闻动态"))) << "the heading";

    // The link is there; a screen reader moves the focus to it, and Enter
    // follows it, as from the keyboard.
    QAccessibleInterface* link = findLink(browser->widget(), QStringLiteral("关于我们"));
    ASSERT_NE(link, nullptr) << text.toStdString();
    EXPECT_TRUE(link->state().focusable);
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
    holder.activateWindow();
    browser->widget()->setFocus();
    action->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(waitUntil([&] {
        QAccessibleInterface* now = findLink(browser->widget(), QStringLiteral("关于我们"));
        return now && now->state().focused;
    })) << "the link takes the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil(
        [browser, &site] { return browser->address() == QUrl(site.base() + "/about.htm"); }, 15000))
        << browser->address().toString().toStdString();
    QAccessible::setActive(false);
}

}  // namespace

#endif  // LANGHE_SITE
