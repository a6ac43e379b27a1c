/*
 * Turns the JSON form of a clip into an AnimationClip. ReadValue sends a string to ReadClipFile as
 * a file path and anything else to ReadClip, which reads the curves through ReadCurve and then
 * settles the length. Problems are gathered in the ReadContext, so ReadClip and ReadClipFile judge
 * success by whether its error count grew. Clips from files are kept in a process-wide cache keyed
 * by absolute path and checked against the file's modification time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/platform/file_layer.h"
#include "engine/resources/field_reader.h"
#include "engine/tween/property_binding.h"

namespace engine::anim {
namespace {

struct ChannelName {
    std::string_view name;
    ClipChannel channel;
};
constexpr ChannelName kChannels[] = {
    {"localPosition.x", ClipChannel::LocalPositionX},
    {"localPosition.y", ClipChannel::LocalPositionY},
    {"localPosition.z", ClipChannel::LocalPositionZ},
    {"localScale.x", ClipChannel::LocalScaleX},
    {"localScale.y", ClipChannel::LocalScaleY},
    {"localRotation.z", ClipChannel::LocalRotationZ},
    {"active", ClipChannel::Active},
};

// Returns nothing: a bad curve shows only as an added error in ctx, which ReadClip finds by
// counting.
void ReadCurve(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               ClipCurve& out) {
    resources::FieldReader r(j, at, ctx);
    r.Optional("path", out.path).Optional("component", out.component).Required("property", out.property);
    r.Required("keys", out.curve);
    r.Finish();
    if (out.property.empty()) return;
    // Without a component the property must be one of the object's own channels: "localScale.x"
    // gives LocalScaleX, while "color.a" is refused here and needs a component.
    if (out.component.empty()) {
        auto it = std::find_if(std::begin(kChannels), std::end(kChannels),
                               [&](const ChannelName& c) { return c.name == out.property; });
        if (it == std::end(kChannels)) {
            ctx.Error(at / "property",
                      "unknown property '" + out.property +
                          "' (an object has localPosition.x/.y/.z, localScale.x/.y, "
                          "localRotation.z and active; a component's property needs \"component\")");
            return;
        }
        out.channel = it->channel;
        return;
    }
    out.channel = ClipChannel::Bound;
    // Checked while reading, so a misspelt name is reported at its place in the content. The
    // component's bindings must therefore be registered before its clips are read.
    if (!tween::PropertyBindings::Global().Knows(out.component, out.property, tween::PropertyType::Float))
        ctx.Error(at / "property",
                  "no animatable float '" + out.property + "' is known for '" + out.component + "'");
}

// Clips read from files, shared by every object that names the same file.
class ClipFileCache {
  public:
    static ClipFileCache& Instance() {
        static ClipFileCache cache;
        return cache;
    }
    // Null means either an unknown path or a different stamp. The test is equality, so a file
    // replaced by an older copy is read again too.
    ClipRef Find(const std::string& path, std::filesystem::file_time_type stamp) {
        std::lock_guard lock(mutex_);
        auto it = clips_.find(path);
        return it != clips_.end() && it->second.first == stamp ? it->second.second : nullptr;
    }
    // Replaces the entry of a changed file. Objects that hold the earlier clip keep it alive and
    // unchanged through their own reference.
    void Store(const std::string& path, std::filesystem::file_time_type stamp, ClipRef clip) {
        std::lock_guard lock(mutex_);
        clips_[path] = {stamp, std::move(clip)};
    }

  private:
    std::mutex mutex_;
    // Strong references: a clip stays loaded even when no object uses it.
    std::map<std::string, std::pair<std::filesystem::file_time_type, ClipRef>> clips_;
};

bool ReadClipFile(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
                  ClipRef& out) {
    ContentFile file;
    if (!resources::ReadValue(j, at, ctx, file)) return false;
    std::error_code ec;
    // The stamp is taken before the text is read. If the file is written in between, the new text
    // is stored under the old stamp and the next lookup reads it again; the other order could keep
    // old text under the new stamp.
    const auto stamp = std::filesystem::last_write_time(file.absolute, ec);
    // Without a stamp a change could not be noticed, so the cache is skipped both here and when
    // storing.
    if (!ec) {
        if (auto cached = ClipFileCache::Instance().Find(file.absolute, stamp)) {
            out = cached;
            return true;
        }
    }
    std::string text, why;
    if (files::ReadWhole(file.absolute, files::kContentLimit, text, &why) != files::ReadStatus::Ok) {
        ctx.Error(at, "the clip file '" + file.relative + "' cannot be read: " + why);
        return false;
    }
    resources::Json doc = resources::Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        ctx.Error(at, "the clip file '" + file.relative + "' is not valid JSON");
        return false;
    }
    auto clip = std::make_shared<AnimationClip>();
    // ctx may already hold errors from elsewhere in the content, so only growth during this clip
    // counts as failure.
    const size_t errorsBefore = ctx.Errors().size();
    // The path starts afresh at the clip file, so errors name a place inside it and not in the
    // content that refers to it.
    ReadClip(doc, resources::JsonPath(file.relative), ctx, *clip);
    // A faulty clip is neither handed out nor cached, so the next reference to it reads the file
    // and reports again.
    if (ctx.Errors().size() != errorsBefore) return false;
    out = clip;
    if (!ec) ClipFileCache::Instance().Store(file.absolute, stamp, out);
    return true;
}

}  // namespace

bool ReadClip(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
              AnimationClip& out) {
    const size_t errorsBefore = ctx.Errors().size();
    resources::FieldReader r(j, at, ctx);
    // Optional, to tell a length left out (taken from the keys) from a written 0, which is an
    // error.
    std::optional<float> length;
    r.Required("name", out.name).Optional("length", length).Optional("wrapMode", out.wrapMode);
    if (const auto* curves = r.Raw("curves")) {
        if (!curves->is_array()) {
            ctx.Error(at / "curves", "expected a list of curves");
        } else {
            out.curves.resize(curves->size());
            for (size_t i = 0; i < curves->size(); ++i)
                ReadCurve((*curves)[i], at / "curves" / i, ctx, out.curves[i]);
        }
    }
    r.Finish();
    // Covers a name that is present but empty; a missing one is left to Required above.
    if (out.name.empty() && j.is_object() && j.contains("name"))
        ctx.Error(at / "name", "a clip needs a name");
    // The latest key over all curves: curves ending at 0.6 and 1 give length 1. A written length
    // wins, even a shorter one such as 0.5.
    float lastKey = 0.f;
    for (const auto& c : out.curves) lastKey = std::max(lastKey, c.curve.EndTime());
    out.length = length.value_or(lastKey);
    if (length && *length <= 0.f) ctx.Error(at / "length", "a clip's length must be more than 0");
    if (!length && lastKey <= 0.f && j.is_object())
        ctx.Error(at, "a clip without keys after time 0 needs a \"length\"");
    return ctx.Errors().size() == errorsBefore;
}

bool ReadValue(const resources::Json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               ClipRef& out) {
    if (j.is_string()) return ReadClipFile(j, at, ctx, out);
    // A clip written in place is built anew on each read and does not enter the file cache.
    auto clip = std::make_shared<AnimationClip>();
    if (!ReadClip(j, at, ctx, *clip)) return false;
    out = clip;
    return true;
}

}  // namespace engine::anim
