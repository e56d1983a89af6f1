// Report-list rows of generated names (the recommendation and poem lists), the
// score bands of their icons, and the sort of a report list by one column.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace langhe::naming {

using ReportRow = std::vector<std::string>;

// Columns of a candidate row.
enum CandidateColumn {
    kColPosition = 0,  // 1-based position at insertion
    kColFullName,
    kColPinyin,
    kColElements,
    kColGrids,  // 天格,人格,地格,总格,外格
    kColScore,
    kColSurname,
    kColGiven,
    kColYear,
    kColMonth,
    kColDay,
    kColHour,
    kCandidateColumns
};

inline constexpr int kMaxListedNames = 600;

// The birth texts of the four hidden columns (the selected list entries).
struct BirthTexts {
    std::string year, month, day, hour;
};

// One row: position, surname + given, pinyin, elements, grids, score, and
// (when birth is given) surname, given name and the four birth texts; the
// hidden columns stay empty without it.
ReportRow candidateRow(int position, std::string_view surname, std::string_view given,
                       const BirthTexts* birth = nullptr);

// Rows for the given names of a "|"-joined list, in order, empty entries (after
// trimming when trimNames) skipped, at most kMaxListedNames rows.
std::vector<ReportRow> candidateRows(std::string_view surname, std::string_view joinedNames,
                                     const BirthTexts* birth = nullptr, bool trimNames = false,
                                     std::stop_token stop = {});

// Icon of a score: 0 for 100, 1 for 85-99, 2 for 70-84, 3 below.
int scoreBand(int score);
int scoreBandOfRow(const ReportRow& row);

enum class SortType { Text = 0, Number = 1, DateTime = 2 };

struct ReportList {
    bool reportStyle = true;
    int columnCount = kCandidateColumns;
    std::vector<ReportRow> rows;
};

// Sorts the rows by one column with a selection rule: the pick of each round
// is the last row whose key is the greatest (descending) or least (ascending),
// so rows with equal keys come out in the reverse of their listed order.
// Numbers compare with a tolerance of 1e-7, text upper-cased unless
// caseSensitive. Returns the status text (GBK): 排序完成 on success, otherwise
// why nothing was sorted. sortType is an int so that any value can be passed.
std::string sortReportList(ReportList& list, int column, bool ascending = true,
                           bool caseSensitive = false, int sortType = 0);

namespace detail {
// The order of source rows the round-by-round selection gives, computed
// literally (quadratic); the fast sort must equal it.
std::vector<std::size_t> selectionOrder(const std::vector<std::string>& keys, bool ascending,
                                        bool caseSensitive, SortType type);
std::vector<std::size_t> sortedOrder(const std::vector<std::string>& keys, bool ascending,
                                     bool caseSensitive, SortType type);
double numberKey(std::string_view text);
double dateKey(std::string_view text);
}  // namespace detail

}  // namespace langhe::naming
