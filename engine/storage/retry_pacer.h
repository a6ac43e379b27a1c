#pragma once
// When to try a failed write again: on the next frame, then with doubling gaps up to
// about a second, so a full disk is retried steadily without a write every frame.

#include <algorithm>
#include <cstdint>

namespace engine::storage {

class RetryPacer {
  public:
    static constexpr int kMaxGapFrames = 64;

    bool Due(std::int64_t frame) const { return frame >= nextFrame_; }
    void Failed(std::int64_t frame) {
        ++failures_;
        nextFrame_ = frame + gap_;
        gap_ = std::min(gap_ * 2, kMaxGapFrames);
    }
    void Succeeded() {
        failures_ = 0;
        gap_ = 1;
        nextFrame_ = 0;
    }
    int Failures() const { return failures_; }

  private:
    std::int64_t nextFrame_ = 0;
    int gap_ = 1;
    int failures_ = 0;
};

}  // namespace engine::storage
