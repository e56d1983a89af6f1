#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "calendar/chart.h"
#include "calendar/chart_analysis.h"
#include "chars/copy_piece.h"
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
    JsonObject counts, weighted, points;
    for (int e = 0; e < kElementCount; ++e) {
        const std::string letter = out(std::string(ElementLetter(e)));
        counts.addInt(letter, a.counts[e]);
        weighted.add(letter, TenthsText(a.weighted[e]));
        points.addInt(letter, a.points[e]);
    }
    return JsonObject()
        .add("counts", counts.str())
        .add("weighted", weighted.str())
        .add("missing", jsonStringArray(letters(a.missing)))
        .addString("dayMaster", out(a.dayMaster))
        .addString("dayMasterElement", out(a.dayMasterElement))
        .add("points", points.str())
        .addInt("support", a.support)
        .addString("strength", out(a.strengthText))
        .add("favourable", jsonStringArray(letters(a.favourable)))
        .add("unfavourable", jsonStringArray(letters(a.unfavourable)))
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

// Output collected and written in large pieces: one write a line cost a
// system call for every kilobyte. Lines are converted into it in place.
class BatchOutput {
  public:
    static constexpr std::size_t kPiece = 1u << 16;

    explicit BatchOutput(std::ostream& os) : os_(os), data_(kPiece + 4096) {}
    ~BatchOutput() { flush(); }

    // Room for n more bytes; commit() what was written there.
    char* room(std::size_t n) {
        if (data_.size() < used_ + n) data_.resize(used_ + n);
        return data_.data() + used_;
    }
    void commit(std::size_t n) {
        used_ += n;
        if (used_ >= kPiece) flush();
    }
    void append(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        commit(text.size());
    }
    void flush() {
        os_.write(data_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

  private:
    std::ostream& os_;
    std::vector<char> data_;
    std::size_t used_ = 0;
};

// GBK to UTF-8 for the batch lines from a table of characters filled on first
// use: iconv on every line cost more than the chart itself. Lines holding
// anything but ASCII and GBK pairs go through out() unchanged.
class Utf8Cache {
  public:
    Utf8Cache() : table_(1u << 16) {}

    // Appends the UTF-8 text of gbk, which ends in an ASCII byte, to output.
    // Not inlined: in the batch loop the compiler kept the output pointer in memory.
    [[gnu::noinline]] void convert(std::string_view gbk, BatchOutput& output) {
        const std::size_t n = gbk.size();
        const auto* in = reinterpret_cast<const unsigned char*>(gbk.data());
        // With an ASCII byte last, a lead byte always has a byte after it.
        if (n == 0 || in[n - 1] >= 0x80) return output.append(out(std::string(gbk)));
        // A pair gives two or three bytes; each write stores four.
        char* const begin = output.room(n * 3 / 2 + 4);
        // Locals, so that the stores through o do not make the compiler
        // reload the table and the input for every character.
        char* o = begin;
        std::uint32_t* const table = table_.data();
        const unsigned char* i = in;
        const unsigned char* const end = in + n;
        while (i < end) {
            const unsigned lead = *i;
            if (lead < 0x80) {
                *o++ = static_cast<char>(lead);
                ++i;
                continue;
            }
            std::uint32_t e = table[lead << 8 | i[1]];
            if (e == 0) [[unlikely]] {
                // Not yet seen, or not a GBK pair (which is never stored).
                e = fill(table, i);
                if (e == 0) return output.append(out(std::string(gbk)));
            }
            std::memcpy(o, &e, 4);
            o += e >> 24;  // the top byte holds the length
            i += 2;
        }
        output.commit(static_cast<std::size_t>(o - begin));
    }

  private:
    // The UTF-8 bytes of one pair in memory order (little-endian), its length
    // in the top byte; 0 until first used, and for what is not a GBK pair.
    [[gnu::noinline]] static std::uint32_t fill(std::uint32_t* table, const unsigned char* pair) {
        const std::string one = out(std::string(reinterpret_cast<const char*>(pair), 2));
        if (one.size() < 2 || one.size() > 3) return 0;
        std::uint32_t e = static_cast<std::uint32_t>(one.size()) << 24;
        for (std::size_t k = 0; k < one.size(); ++k)
            e |= std::uint32_t{static_cast<unsigned char>(one[k])} << (8 * k);
        return table[pair[0] << 8 | pair[1]] = e;
    }
    std::vector<std::uint32_t> table_;
};

// The line is built in GBK, in a buffer, and converted once.
class BatchLineBuffer {
  public:
    BatchLineBuffer& operator<<(std::string_view piece) {
        copyPiece(end_, piece.data(), piece.size());
        end_ += piece.size();
        return *this;
    }
    BatchLineBuffer& operator<<(char c) {
        *end_++ = c;
        return *this;
    }
    std::string_view text() const { return {buffer_, static_cast<std::size_t>(end_ - buffer_)}; }
    void clear() { end_ = buffer_; }

  private:
    char buffer_[2048];  // a line has fewer than 600 bytes
    char* end_ = buffer_;
};

void writeBatchLine(const BirthChart& c, BatchLineBuffer& gbk, Utf8Cache& utf8Cache,
                    BatchOutput& output) {
    gbk.clear();
    gbk << c.lunarDate;
    for (const std::string& p : c.pillars) gbk << '\t' << p;
    gbk << '\t' << c.animal;
    for (const std::string& n : c.nayin) gbk << '\t' << n;
    gbk << '\t' << c.starSign << '\t';
    // The analysis: counts as 金3木1水0火2土2, missing, day master, strength,
    // favourable and unfavourable elements, explanation (all empty without pillars).
    const ChartAnalysis a = AnalyseChart(c);
    if (a.valid)
        for (int e = 0; e < kElementCount; ++e)
            gbk << ElementLetter(e) << static_cast<char>('0' + a.counts[e]);
    gbk << '\t' << a.missing << '\t' << a.dayMaster << a.dayMasterElement << '\t' << a.strengthText
        << '\t' << a.favourable << '\t' << a.unfavourable << '\t' << a.explanation << '\n';
    utf8Cache.convert(gbk.text(), output);
}

// Batch values are ASCII digits in practice, which need no conversion.
std::string_view batchValue(std::string_view utf8, std::string& converted) {
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return converted = in(std::string(utf8));
    return utf8;
}

int runBatch(const Args& args, std::ostream& os) {
    std::string line;
    BatchLineBuffer gbk;
    std::array<std::string, 4> converted;
    Utf8Cache utf8Cache;
    BatchOutput output(os);
    int number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        std::array<std::string_view, 4> values;
        const BatchLine shape = parseChartBatchLine(line, values);
        if (shape == BatchLine::Blank) continue;
        if (shape == BatchLine::Malformed) {
            output.flush();
            throw UsageError{"line " + std::to_string(number) + ": expected 'year month day hour'"};
        }
        const BirthChart chart = ComputeBirthChart(
            batchValue(values[0], converted[0]), batchValue(values[1], converted[1]),
            batchValue(values[2], converted[2]), batchValue(values[3], converted[3]));
        if (args.json)
            output.append(chartJson(chart).append(1, '\n'));
        else
            writeBatchLine(chart, gbk, utf8Cache, output);
    }
    return 0;
}

// The texts made the failure instant, unless they name 0100-01-01 0 o'clock
// itself (that day's chart equals the failure chart).
bool impossible(const BirthChart& c) {
    if (!(c.instant == kFailureInstant)) return false;
    return !(BirthInstant(c.yearText, c.monthText, c.dayText, "1") == DateTime{100, 1, 1, 1} &&
             BirthInstant("2000", "1", "1", c.hourText) == DateTime{2000, 1, 1, 0});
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
    if (impossible(chart))
        throw UsageError{"no such date and hour: " + args.positional[0] + "-" + args.positional[1] +
                         "-" + args.positional[2] + " " + args.positional[3] +
                         " o'clock (year 100-9999, month 1-12, a day the month has, " +
                         "hour 0-23)"};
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
    "A date that does not exist or an hour outside 0-23 is a usage error (exit 2);\n"
    "a date outside 1901-02-19 .. 2048 has a chart without pillars or analysis.\n"
    "--batch: reads lines \"year month day hour\" from standard input and writes one\n"
    "tab-separated line for each: lunar date, year, month, day and hour pillar,\n"
    "animal, the four nayin, star sign, then the five-element analysis: counts\n"
    "(金3木1水0火2土2), missing elements, day master and its element, strength,\n"
    "favourable elements (喜用神), unfavourable elements (忌神), explanation.\n"
    "A date without pillars (one that does not exist, or outside 1901-02-19 ..\n"
    "2048) leaves the pillar and analysis fields empty.\n"
    "--json: {\"year\", \"month\", \"day\", \"hour\": string (as given), \"instant\": string,\n"
    "         \"weekday\", \"lunar\", \"animal\", \"starSign\": string,\n"
    "         \"pillars\": [4 strings], \"elements\": [8 strings], \"nayin\": [4 strings],\n"
    "         \"analysis\": {\"counts\": {\"金\": n, ...}, \"weighted\": {\"金\": x, ...}\n"
    "           (hidden stems included, one decimal), \"missing\": [strings],\n"
    "           \"dayMaster\", \"dayMasterElement\": string,\n"
    "           \"points\": {\"金\": n, ...} (the strength tally, 100 in all),\n"
    "           \"support\": n (the points of the day master's element and of its producer),\n"
    "           \"strength\": string, \"favourable\": [1 or 2 strings],\n"
    "           \"unfavourable\": [1 to 3 strings], \"explanation\": string}\n"
    "           (zeros and empty texts when the chart has no pillars),\n"
    "         \"lines\": [{\"text\": string, \"colour\": \"#RRGGBB\"}]}\n"
    "         (with --batch, one such object a line)",
    {"batch"},
    runChart});

}  // namespace
}  // namespace langhe::cli
