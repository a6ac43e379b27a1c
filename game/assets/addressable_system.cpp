/*
 * Drives asset groups and single assets as two linked state machines, advanced by OnUpdate. The
 * group passes edit the holder lists of the children and mark them changed; the asset pass reads
 * those lists, talks to the loader and writes state and progress, which the group load pass reads
 * back on a later update. Loader handles and failure records sit in two maps keyed by asset
 * entity, outside the components. Entities still lacking a needed component are equipped at the
 * end of an update.
 */
#include "game/assets/addressable_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/rx/message_broker.h"
#include "engine/rx/scheduler.h"
#include "game/assets/asset_components.h"
#include "game/startup/message_faces.h"

namespace game {

using engine::ecs::All;
using engine::ecs::Buffer;
using engine::ecs::Entity;
using engine::ecs::World;

engine::resources::AssetLoader& AddressableSystem::Loader() {
    return loader_ ? *loader_ : engine::resources::AssetLoader::Default();
}

void AddressableSystem::OnCreate(World& w) {
    // Load and release exclude each other's tag, so a group carrying both is touched by neither
    // pass until EquipPasses has dropped one of the two.
    groupLoad_ = &w.Query(All<AddressableAssetGroupNeedLoadTag, AddressableAssetGroupDataCpn, ProgressCpn,
                              AssetLoadingStateCpn, Buffer<RelatedEntityBuffer_1>>()
                              .None<AddressableAssetGroupNeedReleaseTag>());
    groupRelease_ = &w.Query(All<AddressableAssetGroupNeedReleaseTag, AddressableAssetGroupDataCpn,
                                 ProgressCpn, AssetLoadingStateCpn, Buffer<RelatedEntityBuffer_1>>()
                                 .None<AddressableAssetGroupNeedLoadTag>());
    // The change filter keeps settled assets out of this query, so whatever alters the outcome for
    // an asset must mark its AssetLoadingStateCpn.
    assets_ = &w.Query(All<AddressableAssetDataCpn, NameCpn, ProgressCpn, Buffer<RelatedEntityBuffer_1>>()
                           .Changed<AssetLoadingStateCpn>());
    assetsWithoutHolders_ = &w.Query(All<AddressableAssetDataCpn>().None<Buffer<RelatedEntityBuffer_1>>());
    assetsWithoutProgress_ = &w.Query(All<AddressableAssetDataCpn>().None<ProgressCpn>());
    assetsWithoutState_ = &w.Query(All<AddressableAssetDataCpn>().None<AssetLoadingStateCpn>());
    conflicts_ = &w.Query(All<AddressableAssetGroupNeedLoadTag, AddressableAssetGroupNeedReleaseTag>());
    groupsWithoutChildren_ =
        &w.Query(All<AddressableAssetGroupDataCpn>().None<Buffer<RelatedEntityBuffer_1>>());
    groupsWithoutProgress_ = &w.Query(All<AddressableAssetGroupDataCpn>().None<ProgressCpn>());
    groupsWithoutState_ = &w.Query(All<AddressableAssetGroupDataCpn>().None<AssetLoadingStateCpn>());
}

void AddressableSystem::OnDestroy(World&) {
    // The loader may outlive the world (tests); give back what is still held.
    for (auto& [entity, handle] : assetsHandlerDic_)
        if (handle.IsValid()) Loader().Release(handle);
    assetsHandlerDic_.clear();
}

void AddressableSystem::OnUpdate(World& w) {
    // The group passes come first so that the asset pass decides on holder lists that already
    // include this update's requests and withdrawals.
    GroupLoadPass(w);
    GroupReleasePass(w);
    AssetPass(w);
    EquipPasses(w);
}

bool AddressableSystem::HasFailedForGood(Entity asset) const {
    auto it = failures_.find(asset);
    return it != failures_.end() && it->second.attempts >= kMaxLoadAttempts;
}

bool AddressableSystem::HasFailedChild(World& w, Entity group) const {
    auto* children = w.TryGetBuffer<RelatedEntityBuffer_1>(group);
    if (!children) return false;
    return std::any_of(children->begin(), children->end(),
                       [this](const RelatedEntityBuffer_1& c) { return HasFailedForGood(c.entity); });
}

std::vector<std::string> AddressableSystem::FailedChildren(World& w, Entity group) const {
    std::vector<std::string> out;
    auto* children = w.TryGetBuffer<RelatedEntityBuffer_1>(group);
    if (!children) return out;
    for (auto& c : *children) {
        if (!HasFailedForGood(c.entity)) continue;
        auto* name = w.TryGet<NameCpn>(c.entity);
        out.push_back((name ? name->name.ToString() : std::string("?")) + ": " +
                      failures_.at(c.entity).error);
    }
    return out;
}

// Erases the children's failure entries, at the limit or below it, so the count and any running
// pause are gone. The mark makes the asset pass visit a child resting in Error, which then finds
// no entry and moves on to Unloaded. The group leaves Error only when an entry was really erased.
void AddressableSystem::ForgetFailures(World& w, Entity group) {
    auto* children = w.TryGetBuffer<RelatedEntityBuffer_1>(group);
    if (!children) return;
    bool any = false;
    for (auto& c : *children)
        if (failures_.erase(c.entity) > 0) {
            any = true;
            if (w.Has<AssetLoadingStateCpn>(c.entity)) w.MarkChanged<AssetLoadingStateCpn>(c.entity);
        }
    if (auto* st = w.TryGet<AssetLoadingStateCpn>(group); any && st && st->state == LoadState::Error)
        st->state = LoadState::Unloaded;
}

// Moves a group at most one state per update: Unloaded enters it as holder, Loading watches the
// children, Loaded drops the request tag. The tag therefore outlives the update that set Loaded.
void AddressableSystem::GroupLoadPass(World& w) {
    groupLoad_->ForEach([&](Entity group, AssetLoadingStateCpn& st, ProgressCpn& p,
                            Buffer<RelatedEntityBuffer_1>& children) {
        switch (st.state) {
            case LoadState::Unloaded: {
                for (auto& child : children) {
                    auto* holders = w.TryGetBuffer<RelatedEntityBuffer_1>(child.entity);
                    // A child without a holder list has not been equipped yet. Children handled
                    // before it keep the group as holder; the held test below stops the retry from
                    // entering it twice.
                    if (!holders) {
                        st.state = LoadState::Error;
                        return;
                    }
                    const bool held =
                        std::any_of(holders->begin(), holders->end(),
                                    [group](const RelatedEntityBuffer_1& h) { return h.entity == group; });
                    if (!held) {
                        holders->Add({group});
                        if (w.Has<AssetLoadingStateCpn>(child.entity))
                            w.MarkChanged<AssetLoadingStateCpn>(child.entity);
                    }
                }
                st.state = LoadState::Loading;
                break;
            }
            case LoadState::Loading: {
                // Progress is the mean over the children, a loaded one counting 1: two loaded, one
                // at 0.5 and one at 0 give 2.5 / 4 = 0.625. A group with no children leaves all
                // true and becomes Loaded, so the division never sees a length of zero.
                float sum = 0.f;
                bool all = true;
                for (auto& child : children) {
                    auto* cs = w.TryGet<AssetLoadingStateCpn>(child.entity);
                    auto* cp = w.TryGet<ProgressCpn>(child.entity);
                    if (!cs || !cp) {
                        st.state = LoadState::Error;
                        return;
                    }
                    if (cs->state == LoadState::Loaded) {
                        sum += 1.f;
                    } else {
                        sum += cp->progress;
                        all = false;
                    }
                }
                if (HasFailedChild(w, group)) {
                    st.state = LoadState::Error;
                } else if (all) {
                    st.state = LoadState::Loaded;
                    p.progress = 1.f;
                } else {
                    p.progress = sum / static_cast<float>(children.Length());
                }
                break;
            }
            case LoadState::Loaded:
                w.Commands().Remove<AddressableAssetGroupNeedLoadTag>(group);
                break;
            case LoadState::Error:
                // A child that has failed for good keeps the group failed; anything else
                // (a child not yet equipped) is simply tried again.
                if (!HasFailedChild(w, group)) st.state = LoadState::Unloaded;
                break;
        }
    });
}

// Works the same from Loading, Loaded and Error: one update takes the group out of the holder
// lists and sets Unloaded, a later one finds Unloaded and removes the tag. The loader is not
// called here; the asset pass releases an asset once its last holder is gone.
void AddressableSystem::GroupReleasePass(World& w) {
    groupRelease_->ForEach(
        [&](Entity group, AssetLoadingStateCpn& st, Buffer<RelatedEntityBuffer_1>& children) {
            if (st.state == LoadState::Unloaded) {
                w.Commands().Remove<AddressableAssetGroupNeedReleaseTag>(group);
                return;
            }
            for (auto& child : children) {
                auto* holders = w.TryGetBuffer<RelatedEntityBuffer_1>(child.entity);
                if (!holders) continue;
                bool changed = false;
                // Runs from the back, so a removal does not disturb the indices still to be
                // visited. Length 3 visits 2, 1, 0; length 0 skips the body.
                for (size_t i = holders->Length(); i-- > 0;)
                    if ((*holders)[i].entity == group) {
                        holders->RemoveAt(i);
                        changed = true;
                    }
                if (changed && w.Has<AssetLoadingStateCpn>(child.entity))
                    w.MarkChanged<AssetLoadingStateCpn>(child.entity);
            }
            st.state = LoadState::Unloaded;
        });
}

// Carries each marked asset one step through its states. A branch that needs another visit calls
// again(); one that returns without it rests until something else marks the asset, as a holder
// change does.
void AddressableSystem::AssetPass(World& w) {
    const double now = w.ElapsedTime();
    auto announceRelease = [](Entity asset, const NameCpn& name) {
        engine::rx::MessageBroker::Default().Publish(AssetNotice::Released(asset, name.name.ToString()));
    };
    assets_->ForEach([&](Entity asset, const AddressableAssetDataCpn& data, const NameCpn& name,
                         AssetLoadingStateCpn& st, ProgressCpn& p, Buffer<RelatedEntityBuffer_1>& holders) {
        const bool wanted = !holders.Empty() || data.persistent;
        auto again = [&] { w.MarkChanged<AssetLoadingStateCpn>(asset); };
        // Erasing the entry along with the release matters twice: a second call does nothing, and
        // the delayed Loaded announcement finds no matching handle and stays silent.
        auto releaseHandle = [&] {
            if (auto it = assetsHandlerDic_.find(asset); it != assetsHandlerDic_.end()) {
                Loader().Release(it->second);
                assetsHandlerDic_.erase(it);
            }
        };
        switch (st.state) {
            case LoadState::Unloaded: {
                if (!wanted) return;
                // After a failure at time 10.0, retryAt is 10.5: visits before that only renew the
                // mark, the first at or after 10.5 starts the load.
                if (auto f = failures_.find(asset); f != failures_.end() && now < f->second.retryAt) {
                    again();  // pausing before the next attempt
                    return;
                }
                assetsHandlerDic_[asset] = Loader().Load(name.name.View());
                st.state = LoadState::Loading;
                again();
                return;
            }
            case LoadState::Loading: {
                auto it = assetsHandlerDic_.find(asset);
                // An asset dropped midway sends a release notice although no Loaded notice
                // preceded it, so receivers must cope with a release of something they never got.
                if (!wanted || it == assetsHandlerDic_.end()) {
                    releaseHandle();
                    p.progress = 0.f;
                    st.state = LoadState::Unloaded;
                    announceRelease(asset, name);
                    return;
                }
                const engine::resources::AssetHandle handle = it->second;
                if (!handle.IsDone()) {
                    p.progress = handle.Progress();
                    again();
                    return;
                }
                if (!handle.Failed()) {
                    p.progress = 1.f;
                    st.state = LoadState::Loaded;
                    failures_.erase(asset);
                    // The callback outlives this visit, so it takes a copy of the name rather than
                    // the component reference.
                    const NameCpn keyName = name;
                    engine::rx::MainThreadScheduler::Current().AfterFrames(1, [this, asset, handle, keyName] {
                        auto now = assetsHandlerDic_.find(asset);
                        // Released (or loading anew) in between: nothing to announce.
                        if (now == assetsHandlerDic_.end() || !(now->second == handle)) return;
                        engine::rx::MessageBroker::Default().Publish(
                            AssetNotice::Loaded(asset, keyName.name.ToString(), handle.Result()));
                    });
                    return;
                }
                // The first failure creates the entry with zero attempts. Counts 1 and 2 log a
                // warning and lead to a retry; count 3 reaches kMaxLoadAttempts and the asset
                // stays in Error while wanted.
                Failure& f = failures_[asset];
                ++f.attempts;
                f.error = handle.Error();
                f.retryAt = now + kRetryDelaySeconds;
                if (f.attempts >= kMaxLoadAttempts)
                    engine::Log::Error("asset '" + name.name.ToString() + "' failed to load " +
                                       std::to_string(f.attempts) + " times, giving up: " + f.error);
                else
                    engine::Log::Warning("asset '" + name.name.ToString() + "' failed to load (attempt " +
                                         std::to_string(f.attempts) + "), trying again: " + f.error);
                releaseHandle();
                p.progress = 0.f;
                st.state = LoadState::Error;
                announceRelease(asset, name);
                again();
                return;
            }
            case LoadState::Loaded:
                if (wanted) return;
                p.progress = 0.f;
                st.state = LoadState::Unloaded;
                releaseHandle();
                announceRelease(asset, name);
                return;
            case LoadState::Error:
                if (HasFailedForGood(asset)) {
                    if (wanted) return;  // stays failed while anyone still asks for it
                    // Reached once nobody wants the asset, so its count restarts at zero. An asset
                    // with one or two failures skips this and keeps its count through the retry.
                    failures_.erase(asset);
                }
                st.state = LoadState::Unloaded;
                again();
                return;
        }
    });
}

// Additions and removals go through the command buffer because they change which entities the
// running queries match.
void AddressableSystem::EquipPasses(World& w) {
    auto& cmd = w.Commands();
    assetsWithoutHolders_->ForEach([&](Entity e) { cmd.AddBuffer<RelatedEntityBuffer_1>(e); });
    assetsWithoutProgress_->ForEach([&](Entity e) { cmd.Add(e, ProgressCpn{}); });
    assetsWithoutState_->ForEach([&](Entity e) {
        cmd.Add(e, AssetLoadingStateCpn{});
        // Its first look by the asset pass (a persistent asset loads at once).
        cmd.MarkChanged<AssetLoadingStateCpn>(e);
    });
    // The later request wins and a tie goes to load: load at 5.0 and release at 6.0 drops the load
    // tag, both at 5.0 drops the release tag.
    conflicts_->ForEach([&](Entity e, const AddressableAssetGroupNeedLoadTag& load,
                            const AddressableAssetGroupNeedReleaseTag& release) {
        if (release.addTime > load.addTime)
            cmd.Remove<AddressableAssetGroupNeedLoadTag>(e);
        else
            cmd.Remove<AddressableAssetGroupNeedReleaseTag>(e);
    });
    groupsWithoutChildren_->ForEach([&](Entity e) { cmd.AddBuffer<RelatedEntityBuffer_1>(e); });
    groupsWithoutProgress_->ForEach([&](Entity e) { cmd.Add(e, ProgressCpn{}); });
    // Groups need no change mark: their queries have no change filter and match for as long as a
    // request tag is present.
    groupsWithoutState_->ForEach([&](Entity e) { cmd.Add(e, AssetLoadingStateCpn{}); });
}

}  // namespace game
