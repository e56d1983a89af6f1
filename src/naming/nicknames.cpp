#include "naming/nicknames.h"

#include "chars/gbk.h"
#include "chars/lookup.h"
#include "chars/messages.h"
#include "eval/number_tables.h"
#include "naming/generator.h"
#include "naming/progress_bar.h"
#include "store/settings.h"

namespace langhe::naming {
namespace {

constexpr std::string_view kXiao = "\xD0\xA1";    // 小
constexpr std::string_view kEr = "\xB6\xF9";      // 儿
constexpr std::string_view kPeriod = "\xA1\xA3";  // 。
constexpr int kMeaningColumn = 5;

}  // namespace

bool nicknameQualifies(std::string_view nickname, NicknameShape shape) {
    const std::string_view n = gbk::trim(nickname);
    if (n.empty()) return false;
    const std::vector<std::string_view> chars = gbk::characters(n);
    switch (shape) {
        case NicknameShape::All:
            return true;
        case NicknameShape::AA:
            return n.size() == 4 && chars.size() == 2 && chars[0] == chars[1];
        case NicknameShape::XiaoA:
            return chars.front() == kXiao;
        case NicknameShape::AEr:
            return chars.back() == kEr;
    }
    return false;
}

int nicknameLimit() {
    return settingToInt(message("naming.nickname_limit"));
}

std::string pickNicknames(std::string_view list, NicknameShape shape, int limit,
                          const RunControl& control) {
    auto rng = control.seed ? std::mt19937_64(*control.seed) : clockSeededGenerator();
    const std::vector<std::string_view> entries = shuffledEntries(list, rng);
    std::string kept;
    int count = 0;
    detail::ProgressBar bar(control.progress, limit);
    for (const std::string_view entry : entries) {
        if (control.stop.stop_requested()) break;
        const std::string_view n = gbk::trim(entry);
        if (n.empty()) continue;
        if (nicknameQualifies(n, shape)) {
            kept.append(n).append("|");
            ++count;
        }
        bar.at(count);
        if (count >= limit) break;
    }
    return kept;
}

std::string strokeText(std::string_view first, std::string_view rest) {
    if (first.empty() || first.size() > 2 || rest.size() > 4) return {};
    auto count = [](std::string_view c) { return c.empty() ? 0 : StrokeCount(c); };
    std::string out = std::to_string(count(first));
    const gbk::NamePart r = gbk::namePart(rest);
    out += "," + std::to_string(count(r.first));
    if (r.count == 2) out += "," + std::to_string(count(r.second));
    return out;
}

std::string meaningOfStrokes(std::string_view strokes) {
    long sum = 0;
    for (const std::string_view piece : gbk::split(strokes, ",", false)) {
        const int n = settingToInt(piece);
        if (n > 0) sum += n;
    }
    if (sum < 1 || sum > 81) return {};
    return std::string(NumberMeaning(static_cast<int>(sum), kMeaningColumn));
}

std::string balloonText(std::string_view meaning) {
    std::string out;
    for (const std::string_view c : gbk::characters(meaning)) {
        if (c == kPeriod)
            out += ".<br>";
        else
            out += c;
    }
    return out;
}

std::vector<NicknameRow> nicknameRows(std::string_view picked) {
    std::vector<NicknameRow> rows;
    for (const std::string_view n : gbk::split(picked, "|", false)) {
        NicknameRow row;
        row.position = static_cast<int>(rows.size()) + 1;
        row.nickname = std::string(n);
        row.pinyin = PinyinOf(n);
        const std::size_t cut = std::min<std::size_t>(2, n.size());
        row.strokes = strokeText(n.substr(0, cut), n.substr(cut));
        row.meaning = meaningOfStrokes(row.strokes);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace langhe::naming
