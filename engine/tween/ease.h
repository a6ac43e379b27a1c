#pragma once
// Named eases: functions from progress 0..1 to eased progress, 0 at 0 and 1 at 1.
// Back eases overshoot by a tunable amount; elastic and bounce ones swing past or
// bounce against the end. Content names them by these spellings ("OutBack").

#include <string_view>
#include <utility>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far Back eases pull past their ends by default (about 10 % of the range).
constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for t in 0..1 (t outside is clamped). `overshoot` is used by the Back
// eases only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The calm form of an ease for players who ask for less motion: the overshooting (Back),
// swinging (Elastic) and bouncing eases become the plain curve of the same direction;
// the others stay as they are.
Ease CalmEase(Ease ease);

}  // namespace engine::tween

namespace engine {
template <class E>
struct EnumTraits;

template <>
struct EnumTraits<tween::Ease> {
    using E = tween::Ease;
    static constexpr std::pair<E, std::string_view> names[] = {
        {E::Linear, "Linear"},           {E::InSine, "InSine"},
        {E::OutSine, "OutSine"},         {E::InOutSine, "InOutSine"},
        {E::InQuad, "InQuad"},           {E::OutQuad, "OutQuad"},
        {E::InOutQuad, "InOutQuad"},     {E::InCubic, "InCubic"},
        {E::OutCubic, "OutCubic"},       {E::InOutCubic, "InOutCubic"},
        {E::InQuart, "InQuart"},         {E::OutQuart, "OutQuart"},
        {E::InOutQuart, "InOutQuart"},   {E::InQuint, "InQuint"},
        {E::OutQuint, "OutQuint"},       {E::InOutQuint, "InOutQuint"},
        {E::InExpo, "InExpo"},           {E::OutExpo, "OutExpo"},
        {E::InOutExpo, "InOutExpo"},     {E::InCirc, "InCirc"},
        {E::OutCirc, "OutCirc"},         {E::InOutCirc, "InOutCirc"},
        {E::InBack, "InBack"},           {E::OutBack, "OutBack"},
        {E::InOutBack, "InOutBack"},     {E::InElastic, "InElastic"},
        {E::OutElastic, "OutElastic"},   {E::InOutElastic, "InOutElastic"},
        {E::InBounce, "InBounce"},       {E::OutBounce, "OutBounce"},
        {E::InOutBounce, "InOutBounce"},
    };
};
}  // namespace engine
