#pragma once
// The audio device: SDL's audio subsystem and the mixer opened over it. Opening may
// fail (no sound card, no driver); then the game runs silent and says so once.

#include <string>

namespace engine::audio {

struct DeviceFormat {
    int frequency = 44100;
    int channels = 2;
    int chunkSamples = 1024;
};

class AudioDevice {
  public:
    AudioDevice() = default;
    ~AudioDevice() { Close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open(const DeviceFormat& format = {});
    void Close();
    bool IsOpen() const { return open_; }
    const std::string& Failure() const { return failure_; }

    // A number for the current opening of the device (0 while closed): decoded sounds
    // remember it, so samples made for an earlier opening are made again.
    static int OpenedGeneration();

  private:
    bool open_ = false;
    bool ownsSubsystem_ = false;
    std::string failure_;
};

// A 0–1 volume on the mixer's scale.
int MixerVolume(float volume);

}  // namespace engine::audio
