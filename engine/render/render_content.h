#pragma once
// Content reading for drawing: sprites, materials, sorting layers and the drawing
// components. RegisterRenderComponents() registers SpriteRenderer, SpriteMask,
// SortingGroup, Camera and ParticleSystem with the global component registry.

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/field_reader.h"

namespace engine {

// "art/x.svg" or the object form of sprite.h; the file must exist and be a readable
// image inside the content folder.
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               SpritePtr& out);
// "Default", "Grey", "Ring", or { "look": "Ring", "floats": { "_Progress": 0.5 } }.
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               MaterialPtr& out);
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               MinMaxFloat& out);
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               MinMaxColor& out);
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               FloatCurve& out);
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               ColorGradient& out);
bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               ParticleBurst& out);

// A sorting layer name that must be one of the configured layers.
bool ReadSortingLayer(resources::FieldReader& r, std::string_view field, std::string& out);
// The common "sortingLayer" / "sortingOrder" pair of anything drawn.
void ReadSorting(resources::FieldReader& r, Renderable& drawer);
void ReadParticleSettings(resources::FieldReader& r, ParticleSettings& s);

void RegisterRenderComponents();

}  // namespace engine

template <>
struct engine::EnumTraits<engine::SpriteDrawMode> {
    static constexpr std::pair<engine::SpriteDrawMode, std::string_view> names[] = {
        {engine::SpriteDrawMode::Simple, "Simple"}, {engine::SpriteDrawMode::Sliced, "Sliced"}};
};
template <>
struct engine::EnumTraits<engine::SpriteMaskInteraction> {
    static constexpr std::pair<engine::SpriteMaskInteraction, std::string_view> names[] = {
        {engine::SpriteMaskInteraction::None, "None"},
        {engine::SpriteMaskInteraction::VisibleInsideMask, "VisibleInsideMask"},
        {engine::SpriteMaskInteraction::VisibleOutsideMask, "VisibleOutsideMask"}};
};
template <>
struct engine::EnumTraits<engine::MaterialLook> {
    static constexpr std::pair<engine::MaterialLook, std::string_view> names[] = {
        {engine::MaterialLook::Normal, "Default"},
        {engine::MaterialLook::Grey, "Grey"},
        {engine::MaterialLook::Ring, "Ring"}};
};
template <>
struct engine::EnumTraits<engine::ParticleSpace> {
    static constexpr std::pair<engine::ParticleSpace, std::string_view> names[] = {
        {engine::ParticleSpace::Local, "Local"}, {engine::ParticleSpace::World, "World"}};
};
template <>
struct engine::EnumTraits<engine::ParticleShape> {
    static constexpr std::pair<engine::ParticleShape, std::string_view> names[] = {
        {engine::ParticleShape::Point, "Point"},
        {engine::ParticleShape::Circle, "Circle"},
        {engine::ParticleShape::Cone, "Cone"}};
};
template <>
struct engine::EnumTraits<engine::ParticleBlend> {
    static constexpr std::pair<engine::ParticleBlend, std::string_view> names[] = {
        {engine::ParticleBlend::Alpha, "Alpha"}, {engine::ParticleBlend::Add, "Add"}};
};
