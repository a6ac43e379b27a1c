/*
 * Declares the registration call and ties the UI enums to the words that content uses for them.
 * The readers pass enum variables to FieldReader::Optional just like numbers, and the EnumTraits
 * tables supply the names. A specialization must be visible before the first use that would
 * instantiate it, so code reading these enums through a FieldReader has to include this header.
 * Renaming a string changes the content format, even though the C++ still compiles.
 */
#pragma once
// Content reading for the interface. RegisterUiComponents() registers Canvas,
// RectTransform, CanvasGroup, RectMask2D, Image, Text, Button, LayoutElement, the three
// layout groups, ContentSizeFitter, ScrollRect, RecyclingListView and ListCell. Sprites,
// fonts and colours are checked when the content is read.

#include "engine/resources/field_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine::ui {

// Call this before building templates that use these components, as the fuzz entries do.
void RegisterUiComponents();

}  // namespace engine::ui

// The specializations stand outside engine::ui because EnumTraits belongs to the enclosing engine
// namespace.
template <>
struct engine::EnumTraits<engine::ui::TextAnchor> {
    using A = engine::ui::TextAnchor;
    // Nine anchors, three rows by three columns; the text reader uses them for "alignment".
    static constexpr std::pair<A, std::string_view> names[] = {
        {A::UpperLeft, "UpperLeft"},   {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
        {A::MiddleLeft, "MiddleLeft"}, {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
        {A::LowerLeft, "LowerLeft"},   {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
};
template <>
struct engine::EnumTraits<engine::ui::Image::Type> {
    using T = engine::ui::Image::Type;
    // Names for "imageType". Simple applies when the field is absent, and Sliced brings the sprite
    // border check with it.
    static constexpr std::pair<T, std::string_view> names[] = {
        {T::Simple, "Simple"}, {T::Sliced, "Sliced"}, {T::Filled, "Filled"}};
};
template <>
struct engine::EnumTraits<engine::ui::Image::FillMethod> {
    using T = engine::ui::Image::FillMethod;
    // Names for "fillMethod"; the choice also decides how many values "fillOrigin" may take.
    static constexpr std::pair<T, std::string_view> names[] = {
        {T::Horizontal, "Horizontal"}, {T::Vertical, "Vertical"}, {T::Radial360, "Radial360"}};
};
template <>
struct engine::EnumTraits<engine::ui::Button::Transition> {
    using T = engine::ui::Button::Transition;
    // Names for a button's "transition", which is ColorTint unless the content says otherwise.
    static constexpr std::pair<T, std::string_view> names[] = {
        {T::None, "None"}, {T::ColorTint, "ColorTint"}, {T::SpriteSwap, "SpriteSwap"}};
};
template <>
struct engine::EnumTraits<engine::ui::ContentSizeFitter::FitMode> {
    using T = engine::ui::ContentSizeFitter::FitMode;
    // One table serves both "horizontalFit" and "verticalFit", so each direction can be given its
    // own mode.
    static constexpr std::pair<T, std::string_view> names[] = {
        {T::Unconstrained, "Unconstrained"}, {T::MinSize, "MinSize"}, {T::PreferredSize, "PreferredSize"}};
};
template <>
struct engine::EnumTraits<engine::ui::GridLayoutGroup::Corner> {
    using T = engine::ui::GridLayoutGroup::Corner;
    // Names for the grid's "startCorner".
    static constexpr std::pair<T, std::string_view> names[] = {{T::UpperLeft, "UpperLeft"},
                                                               {T::UpperRight, "UpperRight"},
                                                               {T::LowerLeft, "LowerLeft"},
                                                               {T::LowerRight, "LowerRight"}};
};
template <>
struct engine::EnumTraits<engine::ui::GridLayoutGroup::Axis> {
    using T = engine::ui::GridLayoutGroup::Axis;
    // Used for the grid's "startAxis". The recycling list has a separate Axis type with the same
    // two words, and so needs its own table.
    static constexpr std::pair<T, std::string_view> names[] = {{T::Horizontal, "Horizontal"},
                                                               {T::Vertical, "Vertical"}};
};
template <>
struct engine::EnumTraits<engine::ui::GridLayoutGroup::Constraint> {
    using T = engine::ui::GridLayoutGroup::Constraint;
    // Either fixed mode makes the grid reader require a "constraintCount" of at least 1.
    static constexpr std::pair<T, std::string_view> names[] = {{T::Flexible, "Flexible"},
                                                               {T::FixedColumnCount, "FixedColumnCount"},
                                                               {T::FixedRowCount, "FixedRowCount"}};
};
template <>
struct engine::EnumTraits<engine::ui::ScrollRect::MovementType> {
    using T = engine::ui::ScrollRect::MovementType;
    // Names for the scroll view's "movementType".
    static constexpr std::pair<T, std::string_view> names[] = {
        {T::Unrestricted, "Unrestricted"}, {T::Elastic, "Elastic"}, {T::Clamped, "Clamped"}};
};
template <>
struct engine::EnumTraits<engine::ui::RecyclingListView::Axis> {
    using T = engine::ui::RecyclingListView::Axis;
    // Names for the list's "axis" field.
    static constexpr std::pair<T, std::string_view> names[] = {{T::Horizontal, "Horizontal"},
                                                               {T::Vertical, "Vertical"}};
};
