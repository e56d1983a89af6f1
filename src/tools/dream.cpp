#include "tools/dream.h"

#include "chars/gbk.h"
#include "platform/gbk_convert.h"

namespace langhe {
namespace {

// The nine categories of the keyword tree, each a space-separated text; the
// window shows them in this order.
struct RawCategory {
    const char* name;
    const char* keywords;
};
const RawCategory kRawCategories[] = {
    {"人物",
     "父母 老师 情人异性 朋友 小孩、婴儿 兄弟姐妹 祖父母 亲戚、邻居 医生 警察 名人 护士 皇后 "
     "和尚、尼姑 疯子 清洁工、保洁 野蛮人 小贩 烈士 队伍、游行 英雄 男孩 铁公鸡、守财奴、吝啬 人群 "
     "军队、部队 女人 婴儿 王子公主 丈夫 导师 同学 上司、领导 同事、工作伙伴 贼、小偷 少女"},
    {"情爱",
     "性爱、做爱、春梦 告白、表白 恋人、爱人 通奸 爱情 接吻 妻子 发誓 遗弃 提议 私奔 抛弃 "
     "情人与别人显得很亲密 巧克力"},
    {"生活",
     "金钱 婚礼派对 学校 赞扬、表扬 惩罚、处罚 打架被盗 强盗 强奸 犯罪 比赛 侮辱 地狱 战争 监狱 "
     "年青 战争 财富、财产 报纸 写信写作 诗歌 哑剧 绘画 画 谜语 音乐 学校 图书馆 法律 游行 演说 "
     "天堂 解救 导游 航海 家具工具 家务事 交通工具 警察 庆典 日常生活 时装 服装 洗浴 洗澡 饮食 "
     "葬礼 坟墓 报复 厕所 喝茶 唱歌 车祸 吃饭 挨打 罚款 赌博 盗窃、偷 打鼾、打呼噜 出家 冲突 交税 "
     "奖金 饥饿 划船 喝水、饮水 喝酒 旅行 理发 流产 砍头 开除 解雇 叫喊 野餐 宴请 血 孕妇、怀孕 "
     "钟、敲钟 自杀 纵火 租金 做饭 脱衣服 诬陷、栽赃 发怒 危险 逃跑 水淹、溺水 自助餐厅 跑步 跳舞 "
     "百货公司、商场、超市 出国 爬山 "},
    {"物品",
     "衣服 钱包 行李 家具 被子 帽子 钥匙 剃刀 纸 笔 地图 拐杖 扇子 床铺 袜子 衬衣 拖鞋 鞋 丝绸 伞 "
     "梯子 针 烟斗 罐子 镜子 刺 剪刀 首饰 吉他 剑 风筝 飞机 香水 布娃娃 钻石 匕首、刀"},
    {"身体",
     "手 脚 牙齿、拔牙 流泪 裸体 身体 脸 头发 肚子 中风、瘫痪 疼、疼痛 乳房 头、脑袋 胳膊、肩膀 "
     "嘴、舌头 鼻子、鼻孔 耳朵 心脏、胸口 眼、眼睛 喉咙、咽喉 指甲 脉搏、号脉、把脉 脸色 "
     "臀部、屁股 脖子"},
    {"动植物",
     "狗 蚊子 猫 老鼠 乌龟 老虎 兔子 蚂蚁 花 家畜 乌鸦 蛇 蜘蛛 草 幻想 昆虫 鸟类 爬行类 树木 "
     "水生物 鸭子、兔子、老鼠 野生动物 斑马 鹦鹉 狼 鸽子 猫头鹰 狮子 松树 蛇蟒 海龟 青蛙 猴子 蜗牛 "
     "麻雀 鲨鱼 豺狼 天鹅 玫瑰花"},
    {"鬼神",
     "忏悔、苦行 供品、祭品 牺牲、献身、祭品 朝圣、巡礼 祈祷 仙女 神 恶魔 鬼、鬼怪 地狱 天堂 阴间 "
     "死人 天使 女神 幽灵 巫婆 投胎转世 祭神"},
    {"建筑",
     "房子、高楼 铁路 田地、稻谷、收割 学校、教室 水池、洗澡 城市、乡村 桥 路、同行 戏剧、剧院 "
     "寺庙 陵园、墓地、公墓 断头台、绞架 梦见港口、码头 宫殿、城堡 庭院、院子 塔 学校 公园"},
    {"自然",
     "海 江河 火 喷泉泉水 山 水 雨 悬崖 水灾 森林 彩虹 风 雷 月亮 飞蝶 宇宙 露霜 泥土 太阳 天空 "
     "星星 雪 岩石 云 水库 海洋 冰 闪电"},
};

}  // namespace

std::string EncodeKeyword(std::string_view keyword) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(keyword.size() * 3);
    for (char ch : keyword) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string dreamSearchAddress(std::string_view searchTemplate, std::string_view keyword) {
    static const std::string placeholder = platform::utf8ToGbk("{关键词}");
    const std::string encoded = EncodeKeyword(keyword);
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = gbk::find(searchTemplate, placeholder, from);
        if (at == std::string_view::npos) break;
        out.append(searchTemplate.substr(from, at - from));
        out += encoded;
        from = at + placeholder.size();
    }
    out.append(searchTemplate.substr(from));
    return out;
}

DreamOutcome decideDreamPage(std::string_view page) {
    static const std::string notFound = platform::utf8ToGbk("没有找到相关解梦内容");
    static const std::string found = platform::utf8ToGbk("周公解梦");
    if (gbk::contains(page, notFound)) return DreamOutcome::NotFound;
    if (gbk::contains(page, found)) return DreamOutcome::Found;
    return DreamOutcome::NoAnswer;
}

const std::vector<DreamCategory>& dreamCategories() {
    static const std::vector<DreamCategory> categories = [] {
        std::vector<DreamCategory> all;
        for (const RawCategory& raw : kRawCategories) {
            DreamCategory c{platform::utf8ToGbk(raw.name), {}};
            const std::string text = platform::utf8ToGbk(raw.keywords);
            for (std::string_view item : gbk::split(text, " ", false)) c.items.emplace_back(item);
            all.push_back(std::move(c));
        }
        return all;
    }();
    return categories;
}

}  // namespace langhe
