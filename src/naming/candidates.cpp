#include "naming/candidates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "eval/grids.h"
#include "eval/score.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kNotReport =
    "\xB8\xC3\xB3\xAC\xBC\xB6\xC1\xD0\xB1\xED\xBF\xF2\xB2\xBB\xCA\xC7\xB1\xA8\xB1\xED\xC0\xE0\xD0"
    "\xCD";  // 该超级列表框不是报表类型
constexpr std::string_view kBadColumn =
    "\xB4\xED\xCE\xF3\xB5\xC4\xC1\xD0\xCB\xF7\xD2\xFD";  // 错误的列索引
constexpr std::string_view kBadType =
    "\xC5\xC5\xD0\xF2\xC0\xE0\xD0\xCD\xB2\xBB\xB6\xD4";                   // 排序类型不对
constexpr std::string_view kSorted = "\xC5\xC5\xD0\xF2\xCD\xEA\xB3\xC9";  // 排序完成
constexpr std::string_view kYearMark = "\xC4\xEA";                        // 年
constexpr std::string_view kMonthMark = "\xD4\xC2";                       // 月
constexpr std::string_view kDayMark = "\xC8\xD5";                         // 日

constexpr double kTolerance = 1e-7;
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.0;

std::string upperAscii(std::string_view text) {
    std::string out(text);
    // Only single-byte letters: a GBK trail byte may fall in 'a'..'z'.
    for (std::size_t i = 0; i < out.size(); i += gbk::charLength(out, i))
        if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
    return out;
}

// Days from 1899-12-30 (the day-number origin of date-time values).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468 + 25569;
}

// Reads an unsigned decimal at pos, moving pos past it; -1 when none.
long long readNumber(std::string_view s, std::size_t& pos) {
    long long v = 0;
    const std::size_t start = pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && pos - start < 9)
        v = v * 10 + (s[pos++] - '0');
    return pos == start ? -1 : v;
}

bool skip(std::string_view s, std::size_t& pos, std::initializer_list<std::string_view> seps) {
    for (const std::string_view sep : seps)
        if (s.substr(pos, sep.size()) == sep) {
            pos += sep.size();
            return true;
        }
    return false;
}

struct Key {
    double number = 0;
    std::string text;
};

std::vector<Key> makeKeys(const std::vector<std::string>& cells, bool caseSensitive,
                          SortType type) {
    std::vector<Key> keys(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (type == SortType::Text)
            keys[i].text = caseSensitive ? cells[i] : upperAscii(cells[i]);
        else if (type == SortType::Number)
            keys[i].number = detail::numberKey(cells[i]);
        else
            keys[i].number = detail::dateKey(cells[i]);
    }
    return keys;
}

// b may replace the pick a: b >= a (descending) or b <= a (ascending), with
// equality within the tolerance for numbers.
bool replaces(const Key& b, const Key& a, bool ascending, SortType type) {
    if (type == SortType::Text) return ascending ? b.text <= a.text : b.text >= a.text;
    if (type == SortType::Number && std::fabs(b.number - a.number) < kTolerance) return true;
    return ascending ? b.number <= a.number : b.number >= a.number;
}

}  // namespace

namespace detail {

double numberKey(std::string_view text) {
    text = gbk::trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    (void)end;
    return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

double dateKey(std::string_view text) {
    text = gbk::trim(text);
    std::size_t pos = 0;
    const long long y = readNumber(text, pos);
    if (y < 0 || !skip(text, pos, {"-", "/", ".", kYearMark})) return 0;
    const long long m = readNumber(text, pos);
    if (m < 1 || m > 12 || !skip(text, pos, {"-", "/", ".", kMonthMark})) return 0;
    const long long d = readNumber(text, pos);
    if (d < 1 || d > 31) return 0;
    skip(text, pos, {kDayMark});
    double value =
        static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const long long hh = readNumber(text, pos);
    if (hh >= 0 && hh < 24 && skip(text, pos, {":"})) {
        const long long mm = readNumber(text, pos);
        long long ss = 0;
        if (skip(text, pos, {":"})) ss = std::max(0LL, readNumber(text, pos));
        if (mm >= 0 && mm < 60 && ss < 60) value += (hh * 3600 + mm * 60 + ss) / 86400.0;
    }
    return std::clamp(value, kMinDate, kMaxDate);
}

std::vector<std::size_t> selectionOrder(const std::vector<std::string>& cells, bool ascending,
                                        bool caseSensitive, SortType type) {
    const std::vector<Key> keys = makeKeys(cells, caseSensitive, type);
    std::vector<std::size_t> work(cells.size());
    std::iota(work.begin(), work.end(), 0);
    std::vector<std::size_t> order;
    order.reserve(cells.size());
    while (work.size() >= 2) {
        std::size_t pick = 0;
        for (std::size_t j = 1; j < work.size(); ++j)
            if (replaces(keys[work[j]], keys[work[pick]], ascending, type)) pick = j;
        order.push_back(work[pick]);
        work.erase(work.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (!work.empty()) order.push_back(work.front());
    return order;
}

std::vector<std::size_t> sortedOrder(const std::vector<std::string>& cells, bool ascending,
                                     bool caseSensitive, SortType type) {
    const std::vector<Key> keys = makeKeys(cells, caseSensitive, type);
    if (type == SortType::Number) {
        // The tolerance makes "equal" intransitive only when two different
        // keys lie closer than it; then only the literal rounds are exact.
        std::vector<double> v;
        v.reserve(keys.size());
        for (const Key& k : keys) v.push_back(k.number);
        std::sort(v.begin(), v.end());
        for (std::size_t i = 1; i < v.size(); ++i)
            if (v[i] != v[i - 1] && v[i] - v[i - 1] < kTolerance)
                return selectionOrder(cells, ascending, caseSensitive, type);
    }
    // Each round picks the last of the extreme keys: a stable sort of the
    // reversed rows gives the same order.
    std::vector<std::size_t> order(cells.size());
    std::iota(order.rbegin(), order.rend(), 0);
    auto before = [&](std::size_t a, std::size_t b) {
        if (type == SortType::Text)
            return ascending ? keys[a].text < keys[b].text : keys[a].text > keys[b].text;
        return ascending ? keys[a].number < keys[b].number : keys[a].number > keys[b].number;
    };
    std::stable_sort(order.begin(), order.end(), before);
    return order;
}

}  // namespace detail

ReportRow candidateRow(int position, std::string_view surname, std::string_view given,
                       const BirthTexts* birth) {
    ReportRow row(kCandidateColumns);
    const std::string full = std::string(surname) + std::string(given);
    const FiveGrids g = ComputeFiveGrids(surname, given);
    row[kColPosition] = std::to_string(position);
    row[kColFullName] = full;
    row[kColPinyin] = PinyinOf(full);
    row[kColElements] = NameElements(surname, given);
    row[kColGrids] = std::to_string(g.heaven) + "," + std::to_string(g.person) + "," +
                     std::to_string(g.earth) + "," + std::to_string(g.total) + "," +
                     std::to_string(g.outer);
    row[kColScore] = std::to_string(NameScore(surname, given));
    if (birth) {
        row[kColSurname] = std::string(surname);
        row[kColGiven] = std::string(given);
        row[kColYear] = birth->year;
        row[kColMonth] = birth->month;
        row[kColDay] = birth->day;
        row[kColHour] = birth->hour;
    }
    return row;
}

std::vector<ReportRow> candidateRows(std::string_view surname, std::string_view joinedNames,
                                     const BirthTexts* birth, bool trimNames,
                                     std::stop_token stop) {
    std::vector<ReportRow> rows;
    for (std::string_view given : gbk::split(joinedNames, "|", false)) {
        if (stop.stop_requested()) break;
        if (trimNames) given = gbk::trim(given);
        if (given.empty()) continue;
        rows.push_back(candidateRow(static_cast<int>(rows.size()) + 1, surname, given, birth));
        if (rows.size() >= static_cast<std::size_t>(kMaxListedNames)) break;
    }
    return rows;
}

int scoreBand(int score) {
    if (score >= 100) return 0;
    if (score >= 85) return 1;
    if (score >= 70) return 2;
    return 3;
}

int scoreBandOfRow(const ReportRow& row) {
    return scoreBand(row.size() > kColScore ? static_cast<int>(detail::numberKey(row[kColScore]))
                                            : 0);
}

std::string sortReportList(ReportList& list, int column, bool ascending, bool caseSensitive,
                           int sortType) {
    if (!list.reportStyle) return std::string(kNotReport);
    if (column < 0 || column >= list.columnCount) return std::string(kBadColumn);
    if (sortType < 0 || sortType > 2) return std::string(kBadType);
    std::vector<std::string> keys;
    keys.reserve(list.rows.size());
    for (const ReportRow& row : list.rows)
        keys.push_back(static_cast<std::size_t>(column) < row.size() ? row[column] : std::string());
    const std::vector<std::size_t> order =
        detail::sortedOrder(keys, ascending, caseSensitive, static_cast<SortType>(sortType));
    std::vector<ReportRow> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(list.rows[i]));
    list.rows = std::move(sorted);
    return std::string(kSorted);
}

}  // namespace langhe::naming
