#include "naming/candidates.h"

#include <gtest/gtest.h>

#include <random>

#include "test_util.h"

using namespace langhe;
using namespace langhe::naming;
using langhe::test::G;
using langhe::test::U;

namespace {

ReportList listOf(const std::vector<std::string>& scores) {
    ReportList list;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        ReportRow row(kCandidateColumns);
        row[kColPosition] = std::to_string(i + 1);
        row[kColScore] = scores[i];
        list.rows.push_back(row);
    }
    return list;
}

std::vector<std::string> positions(const ReportList& list) {
    std::vector<std::string> out;
    for (const ReportRow& r : list.rows) out.push_back(r[kColPosition]);
    return out;
}

}  // namespace

TEST(SortReportList, EqualScoresComeOutInReverseListedOrder) {
    ReportList list = listOf({"90", "95", "90"});
    EXPECT_EQ(U(sortReportList(list, kColScore, false, false, 1)), "排序完成");
    EXPECT_EQ(positions(list), (std::vector<std::string>{"2", "3", "1"}));

    list = listOf({"90", "95", "90", "80"});
    sortReportList(list, kColScore, true, false, 1);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"4", "3", "1", "2"}));

    // Numbers, not texts: 100 above 95.
    list = listOf({"95", "100", "9"});
    sortReportList(list, kColScore, false, false, 1);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"2", "1", "3"}));
}

TEST(SortReportList, RefusesBadListsColumnsAndTypes) {
    ReportList list = listOf({"1", "2"});
    list.reportStyle = false;
    EXPECT_EQ(U(sortReportList(list, 5)), "该超级列表框不是报表类型");
    list.reportStyle = true;
    EXPECT_EQ(U(sortReportList(list, -1)), "错误的列索引");
    EXPECT_EQ(U(sortReportList(list, kCandidateColumns)), "错误的列索引");
    EXPECT_EQ(U(sortReportList(list, 5, true, false, 3)), "排序类型不对");
    EXPECT_EQ(positions(list), (std::vector<std::string>{"1", "2"}));  // untouched
}

TEST(SortReportList, TextKeysIgnoreCaseUnlessAskedAndKeepGbkIntact) {
    // "b" < "B"? Upper-cased they tie, so the later row wins the pick.
    ReportList list = listOf({"b", "B", "a"});
    sortReportList(list, kColScore, true, false, 0);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"3", "2", "1"}));
    list = listOf({"b", "B", "a"});
    sortReportList(list, kColScore, true, true, 0);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"2", "3", "1"}));
    // Upper-casing skips trail bytes: 0x81 0x75 must not turn into 0x81 0x55.
    list = listOf({"\x81\x75", "\x81\x55"});
    sortReportList(list, kColScore, false, false, 0);
    EXPECT_EQ(positions(list), (std::vector<std::string>{"1", "2"}));
}

TEST(SortReportList, FastOrderEqualsTheRoundByRoundSelection) {
    std::mt19937 rng(42);
    const std::vector<std::string> pool = {
        "90", "95",  "90.00000001", "89.99999995",    "100",       "", "abc",
        "62", "7e2", "2024-05-01",  "2024/5/1 12:30", "1899-12-30"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> keys(1 + rng() % 40);
        for (auto& k : keys) k = pool[rng() % (round % 2 ? pool.size() : 5)];
        for (const SortType type : {SortType::Text, SortType::Number, SortType::DateTime})
            for (const bool ascending : {true, false})
                ASSERT_EQ(detail::sortedOrder(keys, ascending, false, type),
                          detail::selectionOrder(keys, ascending, false, type))
                    << "round " << round;
    }
}

TEST(SortReportList, KeysOfNumbersAndDates) {
    EXPECT_DOUBLE_EQ(detail::numberKey(" 95 "), 95);
    EXPECT_DOUBLE_EQ(detail::numberKey("12.5x"), 12.5);
    EXPECT_DOUBLE_EQ(detail::numberKey("nan"), 0);
    EXPECT_DOUBLE_EQ(detail::numberKey(""), 0);
    EXPECT_DOUBLE_EQ(detail::dateKey("1899-12-30"), 0);
    EXPECT_DOUBLE_EQ(detail::dateKey("1900-01-01"), 2);
    EXPECT_DOUBLE_EQ(detail::dateKey(G("2000年1月1日")), 36526);
    EXPECT_DOUBLE_EQ(detail::dateKey("2000/1/1 12:00"), 36526.5);
    EXPECT_DOUBLE_EQ(detail::dateKey("99999-1-1"), 2958465);  // clamped
    EXPECT_DOUBLE_EQ(detail::dateKey("not a date"), 0);
}

TEST(ScoreBand, Edges) {
    const std::pair<int, int> cases[] = {{100, 0}, {99, 1}, {85, 1}, {84, 2},
                                         {70, 2},  {69, 3}, {62, 3}, {0, 3}};
    for (const auto& [score, band] : cases) EXPECT_EQ(scoreBand(score), band) << score;
    ReportRow row(kCandidateColumns);
    row[kColScore] = "85";
    EXPECT_EQ(scoreBandOfRow(row), 1);
}
