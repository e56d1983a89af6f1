#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "cli/chart_batch.h"
#include "cli/cli.h"
#include "cli/json.h"

namespace langhe::cli {
namespace {

// A rich line may hold several lines of its own (the closing paragraphs).
std::string plainLines(const std::string& gbk) {
    std::string text = out(gbk);
    std::string result;
    for (char c : text)
        if (c != '\r') result.push_back(c);
    return result;
}

std::vector<std::string> utf8(const auto& gbkTexts) {
    std::vector<std::string> result;
    for (const std::string& t : gbkTexts) result.push_back(out(t));
    return result;
}

// Letters of a GBK text of element characters, one array item each.
std::vector<std::string> letters(const std::string& gbk) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i + 1 < gbk.size(); i += 2) result.push_back(out(gbk.substr(i, 2)));
    return result;
}

std::string analysisJson(const ChartAnalysis& a) {
    JsonObject counts, weighted;
    for (int e = 0; e < kElementCount; ++e) {
        const std::string letter = out(std::string(ElementLetter(e)));
        counts.addInt(letter, a.counts[e]);
        weighted.add(letter, TenthsText(a.weighted[e]));
    }
    return JsonObject()
        .add("counts", counts.str())
        .add("weighted", weighted.str())
        .add("missing", jsonStringArray(letters(a.missing)))
        .addString("dayMaster", out(a.dayMaster))
        .addString("dayMasterElement", out(a.dayMasterElement))
        .addString("strength", out(a.strengthText))
        .add("favourable", jsonStringArray(letters(a.favourable)))
        .addString("explanation", out(a.explanation))
        .str();
}

std::string chartJson(const BirthChart& chart) {
    char instant[40];
    const DateTime& t = chart.instant;
    std::snprintf(instant, sizeof instant, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    std::vector<std::string> lines;
    for (const RichLine& line : BirthChartLines(chart)) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", line.colour & 0xFFFFFFu);
        lines.push_back(JsonObject()
                            .addString("text", plainLines(line.text))
                            .addString("colour", colour)
                            .str());
    }
    return JsonObject()
        .addString("year", out(chart.yearText))
        .addString("month", out(chart.monthText))
        .addString("day", out(chart.dayText))
        .addString("hour", out(chart.hourText))
        .addString("instant", instant)
        .addString("weekday", out(chart.weekday))
        .addString("lunar", out(chart.lunarDate))
        .addString("animal", out(chart.animal))
        .addString("starSign", out(chart.starSign))
        .add("pillars", jsonStringArray(utf8(chart.pillars)))
        .add("elements", jsonStringArray(utf8(chart.elements)))
        .add("nayin", jsonStringArray(utf8(chart.nayin)))
        .add("analysis", analysisJson(AnalyseChart(chart)))
        .add("lines", jsonArray(lines))
        .str();
}

// GBK to UTF-8 for the batch lines from a table of characters filled on first
// use: iconv on every line cost more than the chart itself. Lines holding
// anything but ASCII and GBK pairs go through out() unchanged.
class Utf8Cache {
  public:
    Utf8Cache() : table_(1u << 16) {}

    // The UTF-8 text of gbk; valid until the next call.
    std::string_view convert(std::string_view gbk) {
        // A pair gives two or three bytes; each write stores four. The buffer
        // only grows, so it is not cleared for every line.
        const std::size_t n = gbk.size();
        if (buffer_.size() < n * 3 / 2 + 4) buffer_.resize(n * 3 / 2 + 4);
        // Locals, so that the stores through o do not make the compiler
        // reload the table and the input for every character.
        char* const begin = buffer_.data();
        char* o = begin;
        const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
        std::uint32_t* const table = table_.data();
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned lead = in[i];
            if (lead < 0x80) {
                *o++ = static_cast<char>(lead);
                continue;
            }
            if (lead == 0x80 || lead == 0xFF || i + 1 == n) return fallback(gbk);
            const unsigned index = lead << 8 | in[++i];
            std::uint32_t e = table[index];
            if (e == 0) {
                if (!fill(table[index], gbk.substr(i - 1, 2))) return fallback(gbk);
                e = table[index];
            }
            std::memcpy(o, &e, 4);
            o += (e & 0xFFu) >= 0xE0 ? 3 : 2;  // the lead byte tells
        }
        return {begin, static_cast<std::size_t>(o - begin)};
    }

  private:
    // The UTF-8 bytes of one pair in memory order; 0 until first used.
    static bool fill(std::uint32_t& e, std::string_view pair) {
        const std::string one = out(std::string(pair));
        if (one.size() < 2 || one.size() > 3) return false;
        std::uint32_t bytes = 0;
        std::memcpy(&bytes, one.data(), one.size());
        e = bytes;
        return true;
    }
    std::string_view fallback(std::string_view gbk) {
        other_ = out(std::string(gbk));
        return other_;
    }
    std::vector<std::uint32_t> table_;
    std::string buffer_, other_;
};

// The line is built in GBK and converted once.
void writeBatchLine(const BirthChart& c, std::string& gbk, Utf8Cache& utf8Cache,
                    std::string& pending) {
    gbk.assign(c.lunarDate);
    for (const std::string& p : c.pillars) gbk.append(1, '\t').append(p);
    gbk.append(1, '\t').append(c.animal);
    for (const std::string& n : c.nayin) gbk.append(1, '\t').append(n);
    gbk.append(1, '\t').append(c.starSign).append(1, '\t');
    // The analysis: counts as 金3木1水0火2土2, missing, day master, strength,
    // favourable elements, explanation (all empty without pillars).
    const ChartAnalysis a = AnalyseChart(c);
    if (a.valid)
        for (int e = 0; e < kElementCount; ++e)
            gbk.append(ElementLetter(e)).append(1, static_cast<char>('0' + a.counts[e]));
    for (const std::string* field : {&a.missing, &a.dayMaster, &a.dayMasterElement, &a.strengthText,
                                     &a.favourable, &a.explanation}) {
        if (field != &a.dayMasterElement) gbk.append(1, '\t');
        gbk.append(*field);
    }
    gbk.append(1, '\n');
    pending.append(utf8Cache.convert(gbk));
}

// Batch values are ASCII digits in practice, which need no conversion.
std::string_view batchValue(std::string_view utf8, std::string& converted) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return converted = in(std::string(utf8));
    return utf8;
}

int runBatch(const Args& args, std::ostream& os) {
    std::string line, gbk, pending;
    std::array<std::string, 4> converted;
    Utf8Cache utf8Cache;
    // Lines are collected and written in large pieces: one write a line cost
    // a system call for every kilobyte.
    constexpr std::size_t kPiece = 1u << 16;
    auto flush = [&] {
        os.write(pending.data(), static_cast<std::streamsize>(pending.size()));
        pending.clear();
    };
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        std::array<std::string_view, 4> values;
        const BatchLine shape = parseChartBatchLine(line, values);
        if (shape == BatchLine::Blank) continue;
        if (shape == BatchLine::Malformed) {
            flush();
            throw UsageError{"line " + std::to_string(number) + ": expected 'year month day hour'"};
        }
        const BirthChart chart = ComputeBirthChart(
            batchValue(values[0], converted[0]), batchValue(values[1], converted[1]),
            batchValue(values[2], converted[2]), batchValue(values[3], converted[3]));
        if (args.json)
            pending.append(chartJson(chart)).append(1, '\n');
        else
            writeBatchLine(chart, gbk, utf8Cache, pending);
        if (pending.size() >= kPiece) flush();
    }
    flush();
    return 0;
}

int runChart(const Args& args, std::ostream& os) {
    if (args.has("batch")) {
        if (!args.positional.empty())
            throw UsageError{"--batch reads its dates from standard input"};
        return runBatch(args, os);
    }
    if (args.positional.size() != 4)
        throw UsageError{"expected 'chart <year> <month> <day> <hour>'"};
    const BirthChart chart = ComputeBirthChart(in(args.positional[0]), in(args.positional[1]),
                                               in(args.positional[2]), in(args.positional[3]));
    if (args.json) {
        os << chartJson(chart) << "\n";
    } else {
        for (const RichLine& line : BirthChartLines(chart)) os << plainLines(line.text) << "\n";
    }
    return 0;
}

LANGHE_COMMAND(Command{
    "chart",
    "chart <year> <month> <day> <hour> | chart --batch",
    "Writes the birth chart of a date and hour (0-23) as the chart window shows it.\n"
    "The four values are passed on as texts, as the window does: a date that does\n"
    "not exist or an hour outside 0-23 gives the chart of the failure instant\n"
    "0100-01-01 00:00, whose pillars are empty.\n"
    "--batch: reads lines \"year month day hour\" from standard input and writes one\n"
    "tab-separated line for each: lunar date, year, month, day and hour pillar,\n"
    "animal, the four nayin, star sign, then the five-element analysis: counts\n"
    "(金3木1水0火2土2), missing elements, day master and its element, strength,\n"
    "favourable elements, explanation.\n"
    "--json: {\"year\", \"month\", \"day\", \"hour\": string (as given), \"instant\": string,\n"
    "         \"weekday\", \"lunar\", \"animal\", \"starSign\": string,\n"
    "         \"pillars\": [4 strings], \"elements\": [8 strings], \"nayin\": [4 strings],\n"
    "         \"analysis\": {\"counts\": {\"金\": n, ...}, \"weighted\": {\"金\": x, ...}\n"
    "           (hidden stems included, one decimal), \"missing\": [strings],\n"
    "           \"dayMaster\", \"dayMasterElement\", \"strength\": string,\n"
    "           \"favourable\": [1 or 2 strings], \"explanation\": string}\n"
    "           (zeros and empty texts when the chart has no pillars),\n"
    "         \"lines\": [{\"text\": string, \"colour\": \"#RRGGBB\"}]}\n"
    "         (with --batch, one such object a line)",
    {"batch"},
    runChart});

}  // namespace
}  // namespace langhe::cli
