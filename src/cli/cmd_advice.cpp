#include <iostream>

#include "chars/gbk.h"
#include "chars/standard_chars.h"
#include "cli/cli.h"
#include "cli/json.h"
#include "names/name_checks.h"
#include "naming/name_source.h"
#include "naming/popular_names.h"
#include "online/name_database.h"

namespace langhe::cli {
namespace {

std::string utf8Items(const std::vector<std::string>& gbkItems, const char* separator) {
    std::string joined;
    for (const std::string& item : gbkItems) {
        if (!joined.empty()) joined += separator;
        joined += "“" + out(item) + "”";
    }
    return joined;
}

int runAdvice(const Args& args, std::ostream& os) {
    if (args.positional.size() != 2) throw UsageError{"expected <surname> <given>"};
    const std::string surname(gbk::trim(in(args.positional[0])));
    const std::string given(gbk::trim(in(args.positional[1])));
    if (surname.empty() || given.empty()) throw UsageError{"expected <surname> <given>"};
    const std::string full = surname + given;

    loadNameDatabase();
    const std::string meaning = meaningOf(given);
    const auto source = naming::sourceOf(given);
    const std::vector<std::string> sounds = names::homophonesOf(surname, given);
    const std::vector<std::string> outside = NonStandardChars(full);
    const std::vector<naming::PopularRank> popular = naming::popularRanks(given);
    const bool famous = names::isFamousName(surname, given);
    const std::string opening = names::famousOpening(surname, given);
    const bool flat = names::singleTone(surname, given);

    if (args.json) {
        std::vector<std::string> soundItems, outsideItems, popularItems;
        for (const auto& w : sounds) soundItems.push_back(out(w));
        for (const auto& c : outside) outsideItems.push_back(out(c));
        for (const auto& p : popular)
            popularItems.push_back(JsonObject()
                                       .addInt("year", p.year)
                                       .addInt("sex", p.sex)
                                       .addInt("rank", p.rank)
                                       .str());
        const std::string sourceJson = source ? JsonObject()
                                                    .addString("title", out(source->title))
                                                    .addString("poet", out(source->poet))
                                                    .addString("line", out(source->line))
                                                    .str()
                                              : "null";
        os << JsonObject()
                  .addString("surname", out(surname))
                  .addString("given", out(given))
                  .addString("pinyin", out(names::tonedPinyin(full)))
                  .addString("meaning", out(meaning))
                  .add("source", sourceJson)
                  .add("homophones", jsonStringArray(soundItems))
                  .addBool("famous", famous)
                  .addString("famousOpening", out(opening))
                  .addBool("singleTone", flat)
                  .addBool("standard", outside.empty())
                  .add("nonStandard", jsonStringArray(outsideItems))
                  .addBool("popular", !popular.empty())
                  .add("popularIn", jsonArray(popularItems))
                  .str()
           << "\n";
        return 0;
    }

    os << "姓名：" << out(full) << "\n";
    os << "拼音：" << out(names::tonedPinyin(full)) << "\n";
    os << "寓意：" << (meaning.empty() ? "名字库中没有这个名字的寓意" : out(meaning)) << "\n";
    if (source)
        os << "出处：" << out(source->line) << "（" << out(source->poet) << "《"
           << out(source->title) << "》）\n";
    else
        os << "出处：诗词库中没有依次含这两个字的诗句\n";
    os << "谐音："
       << (sounds.empty() ? "没有听起来像不雅词语的读音"
                          : "听起来像" + utf8Items(sounds, "、") + "，建议换一个名字")
       << "\n";
    os << "同名："
       << (famous            ? std::string("与知名人物同名，建议换一个名字")
           : opening.empty() ? std::string("不是知名人物的姓名")
                             : "前两字与知名人物“" + out(opening) + "”同名，读来先想到此人")
       << "\n";
    if (flat) os << "声调：三个字同一个声调，读起来平板\n";
    os << "规范字："
       << (outside.empty()
               ? "每个字都在通用规范汉字表内"
               : utf8Items(outside, "、") + "不在通用规范汉字表内，登记户口时可能无法使用")
       << "\n";
    os << "常见名：";
    if (popular.empty()) {
        os << "不在 2019–2021 年全国新生儿最常用名字的前十名内";
    } else {
        for (std::size_t i = 0; i < popular.size(); ++i) {
            if (i > 0) os << "，";
            os << popular[i].year << " 年" << (popular[i].sex == 1 ? "男孩" : "女孩") << "第 "
               << popular[i].rank << " 名";
        }
        os << "（重名较多）";
    }
    os << "\n";
    return 0;
}

LANGHE_COMMAND(Command{
    "advice",
    "advice <surname> <given>",
    "What a parent asks about a name: the meaning (寓意) from the name database,\n"
    "the poem source (出处), homophone warnings (谐音: the full name sounds like an\n"
    "unpleasant or comic word), whether it is a well-known person's full name\n"
    "(同名), whether all its characters share one tone, whether every character is in the 2013 "
    "general\n"
    "standard character table (通用规范汉字表; names outside it may not be\n"
    "registered), and whether the given name is among the ten names most given to\n"
    "newborns in the national name reports of 2019-2021 (常见名).\n"
    "--json: {\"surname\", \"given\", \"pinyin\" (with tone digits), \"meaning\",\n"
    "\"source\": {\"title\", \"poet\", \"line\"} or null, \"homophones\": [words],\n"
    "\"famous\", \"famousOpening\" (the famous two-character name the full name\n"
    "opens with, or \"\"), \"singleTone\",\n"
    "\"standard\", \"nonStandard\": [characters], \"popular\", \"popularIn\":\n"
    "[{\"year\", \"sex\" (1 boys, 2 girls), \"rank\"}]}.",
    {},
    runAdvice});

}  // namespace
}  // namespace langhe::cli
