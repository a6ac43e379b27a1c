/*
 * Adapts the engine's file layer to the storage interface by forwarding each call, so storage code
 * can run on real files or on a substitute. An opened stream is wrapped in an object that owns it.
 * Failure reasons are written by the layer straight through the caller's error pointer.
 */
#include "engine/storage/file_system.h"

#include "engine/platform/file_layer.h"

namespace engine::storage {
namespace {

class LayerWritableFile : public WritableFile {
  public:
    explicit LayerWritableFile(std::unique_ptr<files::WriteStream> stream) : stream_(std::move(stream)) {}

    bool Append(std::string_view bytes, std::string* error) override { return stream_->Append(bytes, error); }
    bool Sync(std::string* error) override { return stream_->Sync(error); }
    bool Close(std::string* error) override { return stream_->Close(error); }

  private:
    std::unique_ptr<files::WriteStream> stream_;
};

// The game's file layer: a folder, a FIFO or a device in place of a save file is
// refused, never read or waited on.
class LayerFileSystem : public FileSystem {
  public:
    ReadStatus ReadFile(const std::string& path, size_t maxBytes, std::string& out,
                        std::string* error) override {
        // Missing stays apart from Failed, so that a file that is not there is not taken for a
        // damaged one. A value outside the three cases also ends as Failed.
        switch (files::ReadWhole(path, maxBytes, out, error)) {
            case files::ReadStatus::Ok:
                return ReadStatus::Ok;
            case files::ReadStatus::Missing:
                return ReadStatus::Missing;
            case files::ReadStatus::Failed:
                break;
        }
        return ReadStatus::Failed;
    }

    std::unique_ptr<WritableFile> CreateEmpty(const std::string& path, std::string* error) override {
        auto stream = files::OpenWrite(path, files::WriteMode::Truncate, error);
        // Returning null here means a wrapper always holds a stream, which is why its methods use
        // it without checking.
        if (!stream) return nullptr;
        return std::make_unique<LayerWritableFile>(std::move(stream));
    }

    bool Rename(const std::string& from, const std::string& to, std::string* error) override {
        return files::Rename(from, to, error);
    }
    bool Link(const std::string& from, const std::string& to, std::string* error) override {
        return files::Link(from, to, error);
    }
    bool Remove(const std::string& path, std::string* error) override { return files::Remove(path, error); }
    bool Exists(const std::string& path) override { return files::Exists(path); }
    bool SyncFolder(const std::string& folder, std::string* error) override {
        return files::SyncFolder(folder, error);
    }
};

}  // namespace

FileSystem& FileSystem::Real() {
    // Built on the first call and kept until the program exits, so references to it can be held
    // for long.
    static LayerFileSystem real;
    return real;
}

}  // namespace engine::storage
