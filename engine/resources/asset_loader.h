#pragma once
// The addressable loader. Load(address) starts loading a template or data asset of the
// content pack (LoadFile(path) a content file) and gives a handle: done flag, progress
// from 0 to 1, error text, result. Release(handle) gives it back. Loads of one address
// share one asset; it stays in memory while any unreleased handle or any loaded asset
// that refers to it holds it, and is freed when the last one lets go (the next load
// reads it again).
//
// Threads: file reading, JSON parsing, data-asset field reading and file decoding run on
// the loader's worker threads; what must be made on the main thread (a template's tree,
// a decoder's finish step such as a texture) is made in Update(), which the runtime's
// loader runs every frame in the update phase. Handles are used on the main thread.
//
// A load that fails (missing file or address, broken JSON, a content error, a failed
// dependency) finishes its handle with an error naming the file and the JSON path;
// nothing of it stays registered, and a later load tries again from the start.
//
// A data asset is done when its references (AssetRef, FileRef) are; a template when the
// templates it copies are read, its tree is built, and its components' references are
// loaded.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/asset.h"
#include "engine/ecs/worker_pool.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/content_pack.h"
#include "engine/resources/data_asset_registry.h"
#include "engine/resources/file_decoder.h"

namespace engine::resources {

namespace detail {
struct LoadEntry;
struct HandleState;
struct Mailbox;
struct WorkResult;
}  // namespace detail

class AssetHandle {
  public:
    AssetHandle() = default;

    // Made by Load and not yet released.
    bool IsValid() const;
    bool IsDone() const;
    bool Failed() const;
    // Grows from 0 to 1 (1 once done, also after a failure).
    float Progress() const;
    // Empty unless the load failed.
    const std::string& Error() const;
    // Null until done, after a failure and after release.
    std::shared_ptr<Asset> Result() const;
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(Result());
    }
    // The address it loads, or "file://" and the content path.
    const std::string& Key() const;

    // Main thread. Runs `done` once the handle is done: now if it is, else at the end
    // of the Update() that finishes it. Not run for a handle released before.
    void OnDone(std::function<void(const AssetHandle&)> done) const;

    bool operator==(const AssetHandle& o) const { return state_ == o.state_; }

  private:
    friend class AssetLoader;
    std::shared_ptr<detail::HandleState> state_;
};

struct LoaderOptions {
    const ComponentRegistry* components = nullptr;  // default: the global registries
    const DataAssetRegistry* dataAssets = nullptr;
    const FileDecoderRegistry* decoders = nullptr;
    unsigned threads = 0;  // 0: follow the machine, at most 4
    // Keep failed loads for the loader's life, so loading the address again gives the
    // same failure instead of trying again (the content checker reports each problem
    // once). The game leaves this off: a failed load is tried afresh.
    bool rememberFailures = false;
};

class AssetLoader {
  public:
    explicit AssetLoader(LoaderOptions options = {});
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // The loader of the current runtime, finishing loads in every update phase.
    static AssetLoader& Default();

    // Opens the content folder (main thread, before the first load); its problems are in
    // Pack().Errors().
    const ContentPack& Open(const std::string& contentRoot);
    const ContentPack& Pack() const { return pack_; }

    AssetHandle Load(std::string_view address);
    AssetHandle LoadFile(std::string_view contentPath);
    // Releasing a handle twice is a logged no-op.
    void Release(AssetHandle& handle);

    // Main-thread step: takes finished worker results, builds and binds what is ready,
    // runs done callbacks.
    void Update();
    // Runs Update() until the handle is done (tools and checks that load on the spot).
    // False when it failed or is not valid.
    bool Wait(const AssetHandle& handle);

    bool IsLoaded(std::string_view address) const;
    // Unreleased handles plus loaded assets holding it.
    int ReferenceCount(std::string_view address) const;
    // Templates, data assets and files in memory.
    size_t LoadedCount() const;
    // Loads still in progress.
    size_t PendingCount() const;
    // Blocks until every file read handed to the worker threads has finished (its result
    // waits for the next Update()), at most `seconds`; false when some are still reading.
    // A headless run waits so, that a frame never sees only a part of a batch of reads
    // and the frames a load takes do not depend on how fast the workers were.
    bool WaitForReads(double seconds);
    // Runs a task on the loader's worker threads (decoding the pictures a loaded screen
    // will draw). Any thread.
    void RunOnWorker(std::function<void()> task);

  private:
    using EntryPtr = std::shared_ptr<detail::LoadEntry>;

    void RequireMainThread(const char* what) const;
    AssetHandle MakeHandle(EntryPtr entry, std::string key);
    EntryPtr Acquire(const std::string& key, const std::function<EntryPtr()>& start);
    EntryPtr AcquireAddress(const ContentPack::Address& address);
    EntryPtr AcquireDefinition(const ContentPack::Address& address);
    EntryPtr AcquireFile(const std::string& relative);
    EntryPtr FailedEntry(std::string key, std::string error);
    void Drop(const EntryPtr& entry);
    void Fail(const EntryPtr& entry, std::string error);
    void Finish(const EntryPtr& entry);
    void NotifyDone(detail::LoadEntry& entry);
    void ApplyResult(detail::WorkResult& result);
    void BeginResolve(const EntryPtr& entry, std::vector<ReadContext::PendingAssetRef> refs);
    bool Advance(const EntryPtr& entry);
    bool AdvanceTemplate(const EntryPtr& entry);
    bool AdvanceResolve(const EntryPtr& entry);
    void BuildTemplate(const EntryPtr& entry);
    bool Reaches(const detail::LoadEntry& from, const detail::LoadEntry& target,
                 std::vector<std::string>& path, int depth) const;
    void RunCallbacks();

    LoaderOptions options_;
    ContentPack pack_;
    std::map<std::string, EntryPtr, std::less<>> live_;
    std::vector<EntryPtr> waiting_;
    std::vector<
        std::pair<std::shared_ptr<detail::HandleState>, std::vector<std::function<void(const AssetHandle&)>>>>
        callbacks_;
    std::shared_ptr<detail::Mailbox> mailbox_;
    std::uint64_t nextId_ = 1;
    std::thread::id owner_;
    // Last: destroyed first, so no worker runs while the rest goes.
    std::unique_ptr<ecs::WorkerPool> pool_;
};

}  // namespace engine::resources
