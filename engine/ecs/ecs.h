#pragma once
// The entity world in one include.
//
// Entities are ids with a generation (entity.h). Components are plain structs; a
// struct without fields is a tag. A buffer is an ordered list of plain elements held
// like a component (Buffer<Element>). Names inside components are FixedText values.
//
//     World& world = World::Default();           // stepped in the initialization phase
//     Entity e = world.CreateEntity(NameCpn{FixedText("Home")}, ProgressCpn{});
//     world.AddBuffer<ChildElement>(e);
//
//     class LoadSystem : public System {
//         EntityQuery* pending_ = nullptr;
//         void OnCreate(World& w) override { pending_ = &w.Query(All<ProgressCpn, NeedLoadTag>()); }
//         void OnUpdate(World& w) override {
//             pending_->ForEach([&](Entity e, ProgressCpn& p) {
//                 if ((p.progress += 0.5f) >= 1.f) w.Commands().Remove<NeedLoadTag>(e);
//             });
//         }
//     };
//     world.AddSystem<LoadSystem>(/*order*/ 10);
//
// The frame: systems run in order; structural changes (create, destroy, add, remove)
// are recorded into world.Commands() while passes run and applied at the end of the
// phase, in recording order. Changing a component's fields or a buffer's elements is
// not structural and happens in place. A structural call made while a query runs, or
// from a worker thread, throws std::logic_error; outside passes (a record creating its
// entity at start-up) it is applied at once. References to components (from Get or a
// pass) stay valid until the next structural change.
//
// Jobs: EntityQuery::ParallelForEach runs a pass in batches on the worker pool; each
// batch has its own command list and state (a random source), the lists are appended
// in batch order, so a job that reads components and records commands ends exactly as
// the same pass run in place. The call returns when every batch has run.
//
// Keeping idle frames free. A frame in which nothing happens must not cost time per
// entity; queries match archetypes (sets of component types), not entities, so these
// idioms make an idle pass cost nothing but a glance at a few archetypes:
//
//  1. Equip with a "lacking" query. A pass that gives entities a missing component
//     selects exactly the entities without it, and so matches nobody once done:
//         w.Query(All<AssetDataCpn>().None<ProgressCpn>())
//             .ForEach([&](Entity e) { w.Commands().Add(e, ProgressCpn{}); });
//  2. Tag what needs work. A request is a tag component (NeedLoadTag); the pass that
//     serves it selects All<..., NeedLoadTag> and removes the tag when done. Entities
//     without a request are never visited.
//  3. Follow changes. Write through world.Set(e, value) or call world.MarkChanged<T>(e)
//     after writing in place (batch.commands.MarkChanged<T>(e) from a job), and let
//     the reader select All<...>().Changed<T>(): its first pass visits every match,
//     each later pass only the entities marked since the previous one began. For a
//     yes/no check, world.ChangeVersion<T>() moves on every mark.
//  4. Ask before walking: query.Any() answers without visiting entities.
//
// A pass that must look at every entity each frame (a timer advancing) costs what it
// does; keep such sets small or make them tagged.

#include "engine/ecs/buffer.h"
#include "engine/ecs/command_list.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/fixed_text.h"
#include "engine/ecs/query_desc.h"
#include "engine/ecs/system.h"
#include "engine/ecs/worker_pool.h"
#include "engine/ecs/world.h"
