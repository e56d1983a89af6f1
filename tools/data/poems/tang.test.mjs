// Tests of the Tang repairs on small fixtures: node --test tools/data/poems/
import assert from "node:assert/strict";
import test from "node:test";
import { anthologyText, applyAnthology, mendTang } from "./tang.mjs";

const same = (t) => t;
// The fixtures' character outside GBK: 𪈺.
const usable = (paragraphs) => !paragraphs.join("").includes("𪈺");
const poem = (title, poet, text) => ({ title, poet, paragraphs: [text] });
const other = (title, author, ...paragraphs) => ({ title, author, paragraphs });
const texts = (poems) => poems.map((p) => p.paragraphs.join(""));

const JINSE = ["锦瑟无端五十弦，一弦一柱思华年。", "庄生晓梦迷蝴蝶，望帝春心托杜鹃。",
               "沧海月明珠有泪，蓝田日暖玉生烟。", "此情可待成追忆，只是当时已惘然。"];

test("the other text is taken when it holds our clauses in order and more", () => {
    const ours = [poem("锦瑟", "李商隐", "锦瑟无端五十弦，一弦一柱思华年。庄生晓梦迷蝴蝶，此情可待成追忆，只是当时已惘然。"),
                  poem("锦瑟", "李白", "锦瑟无端五十弦，一弦一柱思华年。")];
    // 絃 for 弦: a variant form still matches; another poet's poem of the
    // same title is not mended from it while ours has its own.
    const theirs = [other("锦瑟", "李商隐", JINSE[0].replace("五十弦", "五十絃"), ...JINSE.slice(1)),
                    other("锦瑟", "李白", "锦瑟无端五十弦，一弦一柱思华年。")];
    const { poems, stats } = mendTang(ours, theirs, same, usable);
    assert.equal(texts(poems)[0], JINSE.join("").replace("五十弦", "五十絃"));
    assert.equal(texts(poems)[1], ours[1].paragraphs[0]);
    assert.equal(stats.byBoth, 1);
});

test("a text that would join poems of ours sharing no clause is taken by none", () => {
    const ours = [poem("句", "甲", "一二三四五六七，七六五四三二一。"),
                  poem("句", "甲", "春夏秋冬去又来，东南西北路难开。")];
    const joined = other("句", "甲", "一二三四五六七，七六五四三二一。春夏秋冬去又来，东南西北路难开。");
    const { poems, stats } = mendTang(ours, [joined], same, usable);
    assert.deepEqual(texts(poems), texts(ours));
    assert.equal(stats.parts, 2);
});

test("an unusable fuller text lends only its added clauses", () => {
    // The other text has a character outside GBK in a clause we have.
    const ours = [poem("客至", "杜甫", "舍南舍北皆春水，但见群鸥日日来。肯与邻翁相对饮，隔篱呼取尽余杯。")];
    const theirs = [other("客至", "杜甫", "舍南舍北皆春水，但见群𪈺日日来。", "花径不曾缘客扫，蓬门今始为君开。",
                          "盘飧市远无兼味，樽酒家贫只旧醅。", "肯与邻翁相对饮，隔篱呼取尽余杯。")];
    const { poems, stats } = mendTang(ours, theirs, same, usable);
    assert.equal(texts(poems)[0], "舍南舍北皆春水，但见群鸥日日来。花径不曾缘客扫，蓬门今始为君开。" +
                                  "盘飧市远无兼味，樽酒家贫只旧醅。肯与邻翁相对饮，隔篱呼取尽余杯。");
    assert.equal(stats.merged, 1);
});

test("two texts that lost different clauses are merged into whole couplets", () => {
    const ours = [poem("登九峰楼", "杜牧", "晴江滟滟含浅沙，高低绕郭滞秋花。牛歌鱼笛山月上，白头搔杀倚柱遍，归棹何时闻轧鸦。")];
    const theirs = [other("登九峰楼", "杜牧", "晴江滟滟含浅沙，高低绕郭滞秋花。", "牛歌鱼笛山月上，鹭渚鹙梁溪日斜。",
                          "为郡异乡徒泥酒，杜陵芳草岂无家。")];
    const { poems, stats } = mendTang(ours, theirs, same, usable);
    assert.equal(texts(poems)[0], "晴江滟滟含浅沙，高低绕郭滞秋花。牛歌鱼笛山月上，鹭渚鹙梁溪日斜。" +
                                  "为郡异乡徒泥酒，杜陵芳草岂无家。白头搔杀倚柱遍，归棹何时闻轧鸦。");
    assert.equal(stats.union, 1);
});

test("the anthology's variant notes are cut, also over several lines", () => {
    assert.equal(anthologyText(["山中相送罢，日暮掩柴扉。", "春草明年绿，王孙归不归？(明年 一作：年年)"]),
                 "山中相送罢，日暮掩柴扉。春草明年绿，王孙归不归？");
    assert.equal(anthologyText(["回乐烽前沙似雪，受降城外月如霜。(回乐", "一作：回乐", "）", "不知何处吹芦管，一夜征人尽望乡。"]),
                 "回乐烽前沙似雪，受降城外月如霜。不知何处吹芦管，一夜征人尽望乡。");
    // A line closing with a comma ends its couplet; an ASCII comma widens.
    assert.equal(anthologyText(["床前明月光，疑是地上霜，", "举头望明月,低头思故乡。"]),
                 "床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    assert.throws(() => anthologyText(["白日依山尽，黄河入海流。(一作", "更上一层楼。"]), /note survives/);
});

test("the anthology's text replaces a poem whole, or its span in a series", () => {
    const ours = [poem("静夜思", "李白", "床前看月光，疑是地上霜。举头望山月，低头思故乡。"),
                  poem("杂诗三首", "王维", "家住孟津河，门对孟津口。常有江南船，寄书家中否。" +
                       "君自故乡来，应知故乡事。来日绮窗前，寒梅著花未。" +
                       "已见寒梅发，复闻啼鸟声。心心视春草，畏向阶前生。"),
                  poem("春望", "杜甫", "国破山河在，城春草木深。")];
    const anthology = [
        { title: "静夜思", titles: [], author: "李白", paragraphs: ["床前明月光，疑是地上霜，", "举头望明月，低头思故乡。"] },
        { title: "杂诗", titles: ["杂诗三首·其二"], author: "王维", paragraphs: ["君自故乡来，应知故乡事。", "来日绮窗前，寒梅著花未？"] },
    ];
    const { poems, changed, unmatched } = applyAnthology(ours, anthology, same);
    assert.equal(texts(poems)[0], "床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    assert.equal(texts(poems)[1], "家住孟津河，门对孟津口。常有江南船，寄书家中否。" +
                                  "君自故乡来，应知故乡事。来日绮窗前，寒梅著花未？" +
                                  "已见寒梅发，复闻啼鸟声。心心视春草，畏向阶前生。");
    assert.deepEqual(changed, [0, 1]);
    assert.deepEqual(unmatched, []);
});
