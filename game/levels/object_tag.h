#pragma once
// The clue tags a clue point carries. The value names are the tags' internal names (the
// names players read come from the language tables through ObjectTagCollection); they
// are also how content writes a tag ("objectTag": "武器").

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/resources/field_reader.h"

namespace game {

enum class ObjectTag : std::int32_t {
    UNKNOWN = 0,
    武器 = 1,
    痕迹 = 2,
    通讯设备 = 3,
    食物 = 4,
    违禁品 = 5,
    内鬼 = 6,
    闪闪发光 = 7,
    女人 = 8,
    五角星 = 9,
    男人 = 10,
    剪影 = 11,
    感官 = 12,
    证件 = 13,
    花纹 = 14,
    弹孔 = 15,
    称呼 = 16,
    情绪 = 17,
    扭曲 = 18,
    纸 = 19,
    工具 = 20,
    音乐 = 21,
    视频 = 22,
    名称 = 23,
    人 = 24,
    状态 = 25,
    玩具 = 26,
    缝合 = 27,
    填充物 = 28,
    证据 = 29,
    皮革 = 30,
    突起 = 31,
    电子产品 = 32,
    条状 = 33,
    裤子 = 34,
    伤痕 = 35,
    变形 = 36,
    恐惧 = 37,
    硬物 = 38,
    虫子 = 39,
};

constexpr int kObjectTagCount = 40;  // UNKNOWN and the 39 tags

}  // namespace game

namespace engine {

template <>
struct EnumTraits<game::ObjectTag> {
    using E = game::ObjectTag;
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::UNKNOWN, "UNKNOWN"},
        {E::武器, "武器"},
        {E::痕迹, "痕迹"},
        {E::通讯设备, "通讯设备"},
        {E::食物, "食物"},
        {E::违禁品, "违禁品"},
        {E::内鬼, "内鬼"},
        {E::闪闪发光, "闪闪发光"},
        {E::女人, "女人"},
        {E::五角星, "五角星"},
        {E::男人, "男人"},
        {E::剪影, "剪影"},
        {E::感官, "感官"},
        {E::证件, "证件"},
        {E::花纹, "花纹"},
        {E::弹孔, "弹孔"},
        {E::称呼, "称呼"},
        {E::情绪, "情绪"},
        {E::扭曲, "扭曲"},
        {E::纸, "纸"},
        {E::工具, "工具"},
        {E::音乐, "音乐"},
        {E::视频, "视频"},
        {E::名称, "名称"},
        {E::人, "人"},
        {E::状态, "状态"},
        {E::玩具, "玩具"},
        {E::缝合, "缝合"},
        {E::填充物, "填充物"},
        {E::证据, "证据"},
        {E::皮革, "皮革"},
        {E::突起, "突起"},
        {E::电子产品, "电子产品"},
        {E::条状, "条状"},
        {E::裤子, "裤子"},
        {E::伤痕, "伤痕"},
        {E::变形, "变形"},
        {E::恐惧, "恐惧"},
        {E::硬物, "硬物"},
        {E::虫子, "虫子"},
    };
};

}  // namespace engine
