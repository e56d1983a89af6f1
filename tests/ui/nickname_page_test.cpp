#include "naming/ui/nickname_page.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <set>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "eval/number_tables.h"
#include "online/name_database.h"
#include "platform/files.h"
#include "shell/text_boundary.h"
#include "ui_test_support.h"

using namespace langhe;
using namespace langhe::ui;
using naming::NicknameShape;

namespace {

class NicknamePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::installShippedNameDatabase();
        const std::string list = currentNameDatabase().nicknames;
        for (std::string_view n : gbk::split(list, "|", false))
            shipped_.insert(fromGbk(n).trimmed());
        page_.resize(785, 492);
        page_.show();
    }
    QStringList run(NicknameShape shape) {
        page_.shapeButton(shape)->click();
        page_.startButton()->click();
        EXPECT_TRUE(page_.startButton()->isEnabled());
        QStringList names;
        for (int r = 0; r < page_.list()->topLevelItemCount(); ++r)
            names << page_.list()->topLevelItem(r)->text(1);
        return names;
    }

    test::TempProgramFolder folder_;
    std::set<QString> shipped_;
    NicknamePage page_;
};

TEST_F(NicknamePageTest, EachShapeListsQualifyingNicknamesWithStrokesAndMeaning) {
    ASSERT_GT(shipped_.size(), 1000u);
    EXPECT_EQ(page_.list()->headerItem()->text(3), QStringLiteral("康熙笔画"));
    EXPECT_TRUE(page_.list()->isColumnHidden(0));
    struct Case {
        NicknameShape shape;
        const char* caption;
        std::function<bool(const QString&)> qualifies;
    };
    const Case cases[] = {
        {NicknameShape::All, "全部 (包含所有小名)", [](const QString& n) { return !n.isEmpty(); }},
        {NicknameShape::AA, "AA型 (如： 宝宝)",
         [](const QString& n) { return n.size() == 2 && n[0] == n[1]; }},
        {NicknameShape::XiaoA, "小A型 (如： 小米)",
         [](const QString& n) { return n.startsWith(QStringLiteral("小")); }},
        {NicknameShape::AEr, "A儿型 (如： 宝儿)",
         [](const QString& n) { return n.endsWith(QStringLiteral("儿")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(page_.shapeButton(c.shape)->text(), QString::fromUtf8(c.caption));
        const QStringList names = run(c.shape);
        ASSERT_EQ(names.size(), naming::nicknameLimit());
        for (int r = 0; r < names.size(); ++r) {
            const QTreeWidgetItem* item = page_.list()->topLevelItem(r);
            const QString name = names[r];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(item->text(0), QString::number(r + 1));
            EXPECT_TRUE(shipped_.count(name));
            EXPECT_TRUE(c.qualifies(name));
            // One syllable a character.
            EXPECT_EQ(item->text(2).split(' ').size(), name.size());
            // The numerology strokes of each character and the meaning of their sum.
            const QStringList strokes = item->text(3).split(',');
            ASSERT_EQ(strokes.size(), std::max<qsizetype>(2, name.size()));
            int sum = 0;
            for (int k = 0; k < name.size(); ++k) {
                EXPECT_EQ(strokes[k].toInt(), StrokeCount(toGbk(name.mid(k, 1))));
                sum += strokes[k].toInt();
            }
            EXPECT_EQ(item->text(4), fromGbk(NumberMeaning(sum, 5)));
            EXPECT_FALSE(item->text(4).isEmpty());
        }
    }
    // Each run draws anew.
    EXPECT_NE(run(NicknameShape::All), run(NicknameShape::All));
}

TEST_F(NicknamePageTest, ClickingARowShowsTheMeaningInABalloon) {
    run(NicknameShape::XiaoA);
    QTreeWidget* list = page_.list();
    int row = -1;
    for (int r = 0; r < list->topLevelItemCount() && row < 0; ++r)
        if (list->topLevelItem(r)->text(4).count(QStringLiteral("。")) >= 2) row = r;
    ASSERT_GE(row, 0);
    const QString meaning = list->topLevelItem(row)->text(4);
    list->scrollToItem(list->topLevelItem(row));
    test::leftClick(list->viewport(), list->visualItemRect(list->topLevelItem(row)).center());
    ASSERT_TRUE(test::waitUntil([] { return QToolTip::isVisible(); }, 2000));
    const QString tip = QToolTip::text();
    EXPECT_FALSE(tip.contains(QStringLiteral("。")));
    EXPECT_TRUE(Qt::mightBeRichText(tip));
    QString plain = meaning;
    plain.replace(QStringLiteral("。"), QStringLiteral(".<br>"));
    EXPECT_TRUE(tip.contains(plain)) << tip.toStdString();
    QToolTip::hideText();
}

}  // namespace
