#pragma once
// A sound: the bytes of an OGG or WAV file, decoded into the mixer's sample format on
// first use (or ahead of time, from any thread, with Decode). Without an open audio
// device nothing is decoded and the clip plays silently.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::audio {

class AudioClip {
  public:
    // Reads a file (.ogg or .wav by its first bytes). Null with a reason on failure.
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string name, std::string* error);
    static std::shared_ptr<AudioClip> FromMemory(std::vector<std::uint8_t> bytes, std::string name,
                                                 std::string* error);
    // FromFile, shared: while any user holds the clip of a file, asking again for that
    // file gives the same clip. Safe from any thread.
    static std::shared_ptr<AudioClip> Shared(const std::string& path, std::string name, std::string* error);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The name reported to observers: the content path, or the name given.
    const std::string& Name() const { return name_; }
    bool IsOgg() const { return ogg_; }

    // Decodes for the open device; safe from a worker thread. False when no device is
    // open or the data does not decode (logged once).
    bool Decode();
    bool IsDecoded() const;
    // Seconds of sound; 0 until decoded.
    float Duration() const;

    // For the mixer (main thread): the decoded samples, and a streaming decoder for music.
    Mix_Chunk* Chunk();
    Mix_Music* Music();

  private:
    AudioClip(std::vector<std::uint8_t> bytes, std::string name, bool ogg)
        : bytes_(std::move(bytes)), name_(std::move(name)), ogg_(ogg) {}
    void FreeDecoded();

    std::vector<std::uint8_t> bytes_;
    std::string name_;
    bool ogg_;
    mutable std::mutex mutex_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    int decodedFor_ = 0;  // the device opening the samples were made for
    int musicFor_ = 0;
    float duration_ = 0.f;
    bool failed_ = false;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace engine::audio

namespace engine::resources {
class JsonPath;
class ReadContext;
}  // namespace engine::resources

namespace engine::audio {

// A sound file of the content ("sounds/click.ogg"): inside the content folder, .ogg or
// .wav, and really a sound of that kind. Files are loaded once per runtime and shared.
// null reads as no clip.
bool ReadValue(const nlohmann::json& j, const resources::JsonPath& at, resources::ReadContext& ctx,
               AudioClipRef& out);

}  // namespace engine::audio
