/*
 * Holds a sound as its encoded file bytes and makes mixer objects from them on demand: Decode
 * produces whole samples for Chunk, and Music opens a streaming decoder. Both belong to one
 * opening of the audio device, told by its generation number, and are made again when asked for
 * after a reopening. The mutex guards this state, so a worker can decode ahead of the main thread.
 * Content reaches it through ReadValue, which checks the extension and shares clips by path.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <unordered_map>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/platform/file_layer.h"
#include "engine/resources/field_reader.h"

namespace engine::audio {
namespace {

enum class Format { Unknown, Ogg, Wav };

// The size tests come first so that memcmp stays inside the buffer. A WAV has "RIFF", four bytes
// of size, then "WAVE" at offset 8, hence 12 bytes; RIFF alone also begins other kinds of file.
Format Sniff(const std::vector<std::uint8_t>& b) {
    if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return Format::Ogg;
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
        return Format::Wav;
    return Format::Unknown;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                                 std::string* error) {
    const Format f = Sniff(bytes);
    if (f == Format::Unknown) {
        if (error) *error = "'" + name + "' is neither an OGG nor a WAV sound";
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes), std::move(name), f == Format::Ogg));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name,
                                               std::string* error) {
    std::string text, why;
    if (files::ReadWhole(path, files::kContentLimit, text, &why) != files::ReadStatus::Ok) {
        if (error) *error = "cannot read the sound file '" + path + "': " + why;
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return FromMemory(std::move(bytes), std::move(name), error);
}

std::shared_ptr<AudioClip> AudioClip::Shared(const std::string& path, std::string name, std::string* error) {
    // Weak entries: the cache never keeps a sound alive, so nothing outlives its users
    // (or the audio device) because of it.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> clips;
    // Held while the file is read as well, so two threads asking for the same path load it once
    // and the second gets the first's clip, under the first's name.
    std::lock_guard lock(mutex);
    if (auto it = clips.find(path); it != clips.end())
        if (auto clip = it->second.lock()) return clip;
    auto clip = FromFile(path, std::move(name), error);
    if (clip) clips[path] = clip;
    // Drops entries whose clips are gone, so the map does not grow with sounds no longer used. The
    // new entry survives because the local clip still holds it.
    std::erase_if(clips, [](const auto& entry) { return entry.second.expired(); });
    return clip;
}

// Runs before the members are destroyed, which matters because an open music_ still reads from
// bytes_.
AudioClip::~AudioClip() {
    FreeDecoded();
}

void AudioClip::FreeDecoded() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
    chunk_ = nullptr;
    music_ = nullptr;
}

bool AudioClip::Decode() {
    std::lock_guard lock(mutex_);
    const int opening = AudioDevice::OpenedGeneration();
    if (opening == 0) return false;
    if (chunk_ && decodedFor_ == opening) return true;
    // A failure is remembered for this opening, so the error is logged once and not at each play;
    // a new opening tries again.
    if (failed_ && decodedFor_ == opening) return false;
    // Samples made for an earlier opening of the device may be in another format.
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    decodedFor_ = opening;
    // SDL reads the bytes in place without copying. The 1 passed to the loader makes it close rw,
    // also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) {
        failed_ = true;
        Log::Error("the sound '" + name_ + "' does not decode: " + Mix_GetError() + "; it stays silent");
        return false;
    }
    failed_ = false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The loader has converted the samples to the device's format, so the device's numbers give
    // the duration. For 16-bit stereo at 44100 Hz a frame is 2 * (16 / 8) = 4 bytes, and 176400
    // bytes are 44100 frames, or 1 second.
    Mix_QuerySpec(&freq, &format, &channels);
    const int frameBytes = std::max(1, channels * (SDL_AUDIO_BITSIZE(format) / 8));
    duration_ = freq > 0 ? static_cast<float>(chunk_->alen / frameBytes) / static_cast<float>(freq) : 0.f;
    return true;
}

bool AudioClip::IsDecoded() const {
    std::lock_guard lock(mutex_);
    // Samples from an earlier opening do not count, although they stay allocated until the next
    // Decode.
    return chunk_ != nullptr && decodedFor_ == AudioDevice::OpenedGeneration();
}

float AudioClip::Duration() const {
    std::lock_guard lock(mutex_);
    return chunk_ ? duration_ : 0.f;
}

Mix_Chunk* AudioClip::Chunk() {
    if (!Decode()) return nullptr;
    // Locked only after Decode has returned, since Decode takes the same non-recursive mutex. The
    // clip keeps ownership of the chunk, so callers must not free it.
    std::lock_guard lock(mutex_);
    return chunk_;
}

Mix_Music* AudioClip::Music() {
    std::lock_guard lock(mutex_);
    const int opening = AudioDevice::OpenedGeneration();
    if (opening == 0) return nullptr;
    if (music_ && musicFor_ != opening) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    if (!music_) {
        musicFor_ = opening;
        // The music streams from bytes_ while it plays, so those bytes must stay unchanged and the
        // clip must outlive the playback.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music_) Log::Error("the music '" + name_ + "' does not open: " + std::string(Mix_GetError()));
    }
    return music_;
}

bool ReadValue(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               AudioClipRef& out) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    ContentFile file;
    if (!resources::ReadValue(j, at, ctx, file)) return false;
    // The last four characters, lowered below: "click.OGG" gives ".ogg". A shorter path gives an
    // empty string and is refused.
    std::string ext = file.relative.size() >= 4 ? file.relative.substr(file.relative.size() - 4) : "";
    // Taken as unsigned char because tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext != ".ogg" && ext != ".wav") {
        ctx.Error(at, "a sound is an .ogg or .wav file, not '" + file.relative + "'");
        return false;
    }
    std::string error;
    // The absolute path is the sharing key; the relative one becomes the clip's name. The
    // extension has only been a first check, as the bytes decide the real format.
    AudioClipRef clip = AudioClip::Shared(file.absolute, file.relative, &error);
    if (!clip) {
        ctx.Error(at, error);
        return false;
    }
    out = std::move(clip);
    return true;
}

}  // namespace engine::audio
