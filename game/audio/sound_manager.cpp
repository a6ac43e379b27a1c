/*
 * Owns the two saved volumes and the list of sounds, and passes playback requests to the
 * SoundPlayer of the current runtime. Init publishes the manager, creates the saved volumes,
 * replaces the player, binds it to the volumes and only then signals that it has finished. Play
 * requests made while there is no player are dropped silently, whereas setting a volume before
 * Init logs an error. ReadSoundManager checks an authored asset as it is read, reporting bad
 * volumes, save keys and ids by field.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/field_reader.h"
#include "engine/rx/subject.h"
#include "game/audio/sound_player.h"
#include "game/persistence/stats_manager.h"

namespace game {
namespace {

// The sound manager's shared state for one runtime: a fresh runtime (a test) starts
// without a manager, without a player and with the init flag down.
struct SoundManagerSlot {
    // A plain pointer that owns nothing; the manager's destructor clears it.
    SoundManager* instance = nullptr;
    engine::Ref<SoundManager::SoundPlayer> player;
    engine::rx::BehaviorSubject<bool> onInitFinish{false};
    // The subject starts at false, which the filter drops. Only the first true passes, so a later
    // Init on a reload is not announced again.
    engine::rx::Observable<bool> initFinished =
        onInitFinish.AsObservable().Where([](bool done) { return done; }).Take(1).Share();
};

SoundManagerSlot& Slot() {
    return engine::Runtime::Current().Service<SoundManagerSlot>();
}

}  // namespace

SoundManager::~SoundManager() {
    if (!engine::Runtime::HasCurrent()) return;
    // Cleared only if it still points here: after a reload a newer manager may have published
    // itself, and destroying the old one must not remove it.
    if (auto* slot = engine::Runtime::Current().FindService<SoundManagerSlot>();
        slot && slot->instance == this)
        slot->instance = nullptr;
}

bool SoundManager::IsApproximatelyZero(float volume) {
    // The margin absorbs rounding: 0.000005 counts as zero, 0.00002 does not.
    return std::fabs(volume) < 1e-5f;
}

SoundManager* SoundManager::Instance() {
    return engine::Runtime::HasCurrent() ? Slot().instance : nullptr;
}

SoundManager::SoundPlayer* SoundManager::Player() {
    return engine::Runtime::HasCurrent() ? Slot().player.Get() : nullptr;
}

engine::rx::Observable<bool> SoundManager::OnInitFinish() {
    return Slot().initFinished;
}

void SoundManager::Init() {
    auto& slot = Slot();
    slot.instance = this;
    // Created before the player, because Bind() below subscribes to these objects and would get
    // empty streams without them.
    backgroundMusicVolume_ =
        std::make_unique<SaveObject<float>>(backgroundMusicVolumeTitle, defaultBackgroundMusicVolume, true);
    effectSoundVolume_ =
        std::make_unique<SaveObject<float>>(effectSoundVolumeTitle, defaultEffectSoundVolume, true);

    // A reload makes a new player; the old one must not keep a second set of sources.
    if (SoundPlayer* old = slot.player.Get()) engine::DestroyImmediate(old->Owner());
    auto& holder = engine::Runtime::Current().GetScene().CreateRoot("SoundPlayer");
    auto& player = holder.AddComponent<SoundPlayer>();
    slot.player = &player;
    // Bound before any music starts: the subscription delivers the saved volume at once, and
    // PlayBackgroundMusic fades up to that value.
    player.Bind(OnBackgroundMusicVolumeChange(), OnEffectSoundVolumeChange());

    // The music switch is read only if the stats are ready. Otherwise the player still exists and
    // can be started later through PlayDefaultBackgroundMusic().
    if (!StatsManager::IsInitialized()) {
        engine::Log::Warning("SoundManager: the music switch is not loaded yet; the music stays off");
    } else if (StatsManager::OpenBackground()) {
        player.PlayBackgroundMusic(InitBackgroundMusicId);
    }
    // Signalled last, so that a subscriber finds both Instance() and Player() in place. It is also
    // sent when the music stays off.
    slot.onInitFinish.OnNext(true);
}

engine::rx::Observable<float> SoundManager::OnBackgroundMusicVolumeChange() const {
    // Before Init there is no saved value to follow, so the subscriber gets a stream without
    // values instead of a null.
    return backgroundMusicVolume_ ? backgroundMusicVolume_->OnValueChange() : engine::rx::Empty<float>();
}

engine::rx::Observable<float> SoundManager::OnEffectSoundVolumeChange() const {
    return effectSoundVolume_ ? effectSoundVolume_->OnValueChange() : engine::rx::Empty<float>();
}

float SoundManager::BackgroundMusicVolume() const {
    // Falls back to the authored default until Init has created the saved value.
    return backgroundMusicVolume_ ? backgroundMusicVolume_->Value() : defaultBackgroundMusicVolume;
}

float SoundManager::EffectSoundVolume() const {
    return effectSoundVolume_ ? effectSoundVolume_->Value() : defaultEffectSoundVolume;
}

void SoundManager::SetEffectSoundVolume(float volume) {
    if (!effectSoundVolume_) {
        engine::Log::Error("SoundManager.SetEffectSoundVolume before Init");
        return;
    }
    // A request of 1.4 is stored as 1 and one of -0.2 as 0. The player hears of the change through
    // the stream it was bound to.
    effectSoundVolume_->SetValue(std::clamp(volume, 0.f, 1.f), true);
}

void SoundManager::SetBackgroundMusicVolume(float volume) {
    if (!backgroundMusicVolume_) {
        engine::Log::Error("SoundManager.SetBackgroundMusicVolume before Init");
        return;
    }
    backgroundMusicVolume_->SetValue(std::clamp(volume, 0.f, 1.f), true);
}

void SoundManager::PlayClickSound() {
    if (auto* p = Player()) p->PlayEffectSound(CommonClickSoundId, EffectSoundVolume(), false);
}

void SoundManager::playClickEffect(bool right) {
    if (auto* p = Player())
        p->PlayEffectSound(right ? rightClickSoundId : errorClickSoundId, EffectSoundVolume(), false);
}

void SoundManager::PlaySoundEffect(std::int64_t id, bool isLoop) {
    if (auto* p = Player()) p->PlayEffectSound(id, EffectSoundVolume(), isLoop);
}

void SoundManager::PlayDefaultBackgroundMusic() {
    if (auto* p = Player()) p->PlayBackgroundMusic(InitBackgroundMusicId);
}

engine::audio::AudioClipRef SoundManager::getClipFromId(std::int64_t id) const {
    // A linear search in list order; ReadSoundManager reports duplicate ids, of which only the
    // first would be found here.
    for (const auto& s : soundList)
        if (s.id == id) return s.clip;
    return nullptr;
}

void SoundManager::SetFullScreenAdShowing(bool showing) {
    // The advertisement hold is separate from the background hold, so ending one does not end the
    // other.
    if (auto* p = Player()) p->HoldMusic(SoundPlayer::MusicHold::FullScreenAd, showing);
}

bool ReadValue(const nlohmann::json& j, const engine::resources::JsonPath& at,
               engine::resources::ReadContext& ctx, SoundManager::SoundData& out) {
    engine::resources::FieldReader r(j, at, ctx);
    r.Required("id", out.id).Required("clip", out.clip);
    r.Finish();
    return ctx.Ok();
}

void ReadSoundManager(SoundManager& asset, engine::resources::FieldReader& reader) {
    reader.Required("soundList", asset.soundList)
        .Required("backgroundMusicVolumeTitle", asset.backgroundMusicVolumeTitle)
        .Optional("defaultBackgroundMusicVolume", asset.defaultBackgroundMusicVolume)
        .Required("effectSoundVolumeTitle", asset.effectSoundVolumeTitle)
        .Optional("defaultEffectSoundVolume", asset.defaultEffectSoundVolume)
        .Required("InitBackgroundMusicId", asset.InitBackgroundMusicId)
        .Required("CommonClickSoundId", asset.CommonClickSoundId)
        .Required("rightClickSoundId", asset.rightClickSoundId)
        .Required("errorClickSoundId", asset.errorClickSoundId);
    // Reports the field and then clamps it, so the asset holds a usable volume even after the
    // error. The negated form of the test also reports a NaN.
    auto volumeInRange = [&](const char* field, float& v) {
        if (v >= 0.f && v <= 1.f) return;
        reader.Fail(field, "a volume goes from 0 to 1");
        v = std::clamp(v, 0.f, 1.f);
    };
    volumeInRange("defaultBackgroundMusicVolume", asset.defaultBackgroundMusicVolume);
    volumeInRange("defaultEffectSoundVolume", asset.defaultEffectSoundVolume);
    if (asset.backgroundMusicVolumeTitle.empty())
        reader.Fail("backgroundMusicVolumeTitle", "a save key is not empty");
    if (asset.effectSoundVolumeTitle.empty())
        reader.Fail("effectSoundVolumeTitle", "a save key is not empty");
    // Two empty keys are equal as well, but they have been reported above, so only filled ones are
    // compared. With a shared key both volumes would be saved in one place.
    if (!asset.backgroundMusicVolumeTitle.empty() &&
        asset.backgroundMusicVolumeTitle == asset.effectSoundVolumeTitle)
        reader.Fail("effectSoundVolumeTitle", "the two volumes need save keys of their own");
    auto& ctx = reader.Context();
    // Each sound is compared with the ones before it, so the error lands on the later entry. An id
    // used three times gives three errors: one at the second entry and two at the third.
    for (size_t i = 0; i < asset.soundList.size(); ++i)
        for (size_t k = 0; k < i; ++k)
            if (asset.soundList[i].id == asset.soundList[k].id)
                ctx.Error(reader.At() / "soundList" / i / "id",
                          "the sound id " + std::to_string(asset.soundList[i].id) + " is used twice");
    const std::pair<const char*, std::int64_t> named[] = {
        {"InitBackgroundMusicId", asset.InitBackgroundMusicId},
        {"CommonClickSoundId", asset.CommonClickSoundId},
        {"rightClickSoundId", asset.rightClickSoundId},
        {"errorClickSoundId", asset.errorClickSoundId},
    };
    // Taken once before the loop, so that an error for one named id does not suppress the check of
    // the next.
    const bool listRead = ctx.Ok();  // a sound that failed to load is reported already
    for (auto& [field, id] : named)
        if (listRead && reader.Has(field) && !asset.getClipFromId(id))
            reader.Fail(field, "no sound of the list has the id " + std::to_string(id));
}

}  // namespace game
