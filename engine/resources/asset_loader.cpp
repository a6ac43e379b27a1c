/*
 * Loads templates, data assets and plain files from a content folder and shares them by key,
 * counting their holders. Loading hands the file to a worker pool; the worker parses or decodes it
 * and posts a result to the mailbox. Update(), on the thread that made the loader, takes the
 * results in and moves entries on: a template first gathers the definitions it copies, then, like
 * a data asset, waits for what its references name. Done callbacks run last. A read takes effect
 * only through Update() or Wait(), and a handle gives its count back through Release().
 */
#include "engine/resources/asset_loader.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_layer.h"
#include "engine/resources/content_json.h"
#include "engine/resources/content_path.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/template_asset.h"

namespace engine::resources {

namespace detail {

// Decides what a worker makes of the bytes and how ApplyResult() takes them in. A Template entry
// has no read of its own: it lives off Definition entries, which several templates can share.
enum class EntryKind { DataAsset, Template, Definition, File };
// Reading: a worker has the file. Collecting: a template waits for the files it copies.
// Resolving: waits for what its references name. Dropped: nobody holds it any more.
enum class EntryState { Reading, Collecting, Resolving, Ready, Failed, Dropped };

// One load, shared by its handles and by the entries that depend on it. Its fields belong to the
// main thread; workers get copies of what they need and share just readProgress.
struct LoadEntry {
    EntryKind kind = EntryKind::DataAsset;
    std::string key;
    std::string file;      // relative to the content root, for messages
    std::string absolute;  // what workers read
    EntryState state = EntryState::Reading;
    // Handles and dependent entries together: two Load() calls for an address plus one template
    // that refers to it make 3. Drop() takes the entry apart when the count reaches 0.
    int refs = 0;
    // Held through its own shared pointer, so a worker can go on storing into it after the entry
    // is gone.
    std::shared_ptr<std::atomic<float>> readProgress = std::make_shared<std::atomic<float>>(0.f);

    std::shared_ptr<Asset> asset;
    std::string kindName;  // "template", a data-asset type, a decoder's name
    std::string error;

    // Kept until every dependency is ready, then bound together. Several may name the same
    // dependency, which has a single place in deps.
    std::vector<ReadContext::PendingAssetRef> pendingRefs;
    std::map<std::string, std::shared_ptr<LoadEntry>> deps;  // by reference key, each holding one count

    // Templates: the definitions of the template and of every template it copies.
    std::map<std::string, std::shared_ptr<LoadEntry>> definitions;
    // Addresses whose copies have been looked at already, so a definition is expanded once however
    // often the entry is advanced.
    std::set<std::string> expanded;
    // Definitions.
    std::shared_ptr<const TemplateDefinition> definition;
    std::vector<std::pair<std::string, std::string>> copies;  // address, JSON pointer of the copy
    // Templates: where each definition of the closure is copied (file: pointer).
    std::map<std::string, std::string> copiedAt;

    // Handles to notify when the load ends. They are weak because a handle state owns its entry,
    // and owning pointers both ways would keep both alive.
    std::vector<std::weak_ptr<HandleState>> handles;

    bool Done() const { return state == EntryState::Ready || state == EntryState::Failed; }
};

// What the copies of one handle share. Release() empties the entry and sets released, so the entry
// may be followed only after IsValid() has said yes.
struct HandleState {
    std::shared_ptr<LoadEntry> entry;
    std::string key;
    std::string error;  // kept when the entry fails
    bool released = false;
    // The highest progress reported so far; mutable because the const Progress() raises it.
    mutable float shownProgress = 0.f;
    std::vector<std::function<void(const AssetHandle&)>> onDone;
};

// What a worker hands to the main thread. If errors has a line in it the load fails and the other
// fields are ignored; otherwise the entry's kind tells which of them are filled.
struct WorkResult {
    std::weak_ptr<LoadEntry> target;
    std::vector<std::string> errors;
    std::shared_ptr<Asset> asset;
    std::string kindName;
    std::vector<ReadContext::PendingAssetRef> refs;
    std::shared_ptr<const TemplateDefinition> definition;
    std::vector<std::pair<std::string, std::string>> copies;
    // Null when no decoder claims the file; ApplyResult() then skips the finishing step and keeps
    // the raw bytes.
    const FileDecoder* decoder = nullptr;
    std::uint64_t ticket = 0;  // the order the read was asked for
};

// Shared by the loader and its read jobs, so a job can post without touching the loader itself.
struct Mailbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<WorkResult> results;
    int reading = 0;  // reads handed to the workers whose results have not come
    std::uint64_t tickets = 0;

    // A read is handed out; its ticket orders its result among those that arrive together.
    std::uint64_t Expect() {
        std::lock_guard lock(mutex);
        ++reading;
        return ++tickets;
    }
    void Post(WorkResult r) {
        {
            // The result goes in and the count goes down under one lock, so whoever sees reading
            // == 0 also finds the results of those reads in the mailbox.
            std::lock_guard lock(mutex);
            results.push_back(std::move(r));
            if (reading > 0) --reading;
        }
        arrived.notify_all();
    }
};

namespace {

// An entry's own share and its dependencies weigh the same. An entry that is resolving (1), with
// one dependency ready (1) and one half read (0.9 * 0.5 = 0.45), shows 2.45 / 3, about 0.82. A
// failed entry counts as 1 too, since nothing more will come of it. The depth limit bounds the
// recursion.
float Progress(const LoadEntry& e, int depth = 0) {
    if (e.Done() || depth > 64) return 1.f;
    float own = 0.f;
    switch (e.state) {
        case EntryState::Reading:
            // A read alone reaches 0.9 at most; the rest comes when its result has been applied.
            own = 0.9f * e.readProgress->load();
            break;
        case EntryState::Collecting: {
            float sum = 0.f;
            for (auto& [a, d] : e.definitions) sum += Progress(*d, depth + 1);
            // The average can fall when a newly found definition joins the map, as it starts at 0.
            // AssetHandle::Progress() hides such steps back.
            own = e.definitions.empty() ? 0.f : 0.9f * sum / static_cast<float>(e.definitions.size());
            break;
        }
        default:
            own = 1.f;
    }
    float sum = own;
    for (auto& [k, d] : e.deps) sum += Progress(*d, depth + 1);
    return std::min(1.f, sum / static_cast<float>(1 + e.deps.size()));
}

}  // namespace
}  // namespace detail

using detail::EntryKind;
using detail::EntryState;
using detail::LoadEntry;

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// Reads a whole file in pieces, so a large file shows progress.
bool ReadFile(const std::string& path, std::atomic<float>& progress, std::vector<std::byte>& out,
              std::string* error) {
    std::string why;
    files::RwPtr in = files::OpenRead(path, files::kContentLimit, &why);
    if (!in) {
        *error = "cannot be read: " + why;
        return false;
    }
    const Sint64 total = SDL_RWsize(in.get());
    // SDL reports a size it cannot tell as a negative number, which the cast to size_t would turn
    // into a huge one.
    const auto size = static_cast<size_t>(total > 0 ? total : 0);
    out.resize(size);
    constexpr size_t kPiece = 64 * 1024;
    // A file of 150 KiB is read as 64, 64 and 22 KiB, and progress goes to about 0.43, 0.85 and 1.
    // An empty file skips the loop.
    for (size_t done = 0; done < size;) {
        const size_t n = std::min(kPiece, size - done);
        // With an element size of 1 the result is a count of bytes, so a short read counts as a
        // failure, with no second try.
        if (SDL_RWread(in.get(), out.data() + done, 1, n) != n) {
            *error = "reading stopped after " + std::to_string(done) + " bytes";
            return false;
        }
        done += n;
        progress.store(static_cast<float>(done) / static_cast<float>(size));
    }
    // Needed for an empty file, for which the loop stored nothing.
    progress.store(1.f);
    return true;
}

std::optional<Json> ParseJson(const std::vector<std::byte>& bytes, const std::string& file,
                              std::vector<std::string>& errors) {
    return ParseContentJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file,
                            errors);
}

// The templates a definition copies ("instance" children, at any depth), with the JSON
// pointer of each copy.
void ScanCopies(const Json& object, const JsonPath& at,
                std::vector<std::pair<std::string, std::string>>& out) {
    // Children that are not objects are passed over without an error here. An object may have both
    // an instance and children, and then both are followed: an instance in the first child is
    // noted with a pointer ending in children/0/instance.
    if (!object.is_object()) return;
    if (auto it = object.find("instance"); it != object.end() && it->is_string())
        out.emplace_back(it->get<std::string>(), (at / "instance").ToString());
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) ScanCopies((*it)[i], at / "children" / i, out);
}

// Everything a read needs, copied so that the worker does not look into the entry. The target is
// weak and is not locked on the worker, so a job does not keep a released entry alive. The
// registries are plain pointers and must outlive the pool's jobs.
struct ReadJob {
    std::weak_ptr<LoadEntry> target;
    EntryKind kind;
    std::string key;
    std::string file;
    std::string absolute;
    std::string contentRoot;
    std::shared_ptr<std::atomic<float>> progress;
    const DataAssetRegistry* dataAssets;
    const FileDecoderRegistry* decoders;
    std::shared_ptr<detail::Mailbox> mailbox;
    std::uint64_t ticket = 0;

    // Posts one result for success and for a caught exception alike; the count raised by Expect()
    // goes down again only through that post.
    void operator()() const {
        detail::WorkResult r;
        r.target = target;
        r.ticket = ticket;
        try {
            Run(r);
        } catch (const std::exception& e) {
            r.errors.push_back(JsonPath(file).ToString() + ": reading failed: " + e.what());
        }
        mailbox->Post(std::move(r));
    }

    // Files go to a decoder, or stay raw, before any parsing; definitions are parsed and kept as
    // JSON; what remains is a data asset. Templates do not come here, as AcquireAddress() submits
    // no job for them.
    void Run(detail::WorkResult& r) const {
        std::vector<std::byte> bytes;
        std::string why;
        if (!ReadFile(absolute, *progress, bytes, &why)) {
            r.errors.push_back(JsonPath(file).ToString() + ": " + why);
            return;
        }
        if (kind == EntryKind::File) return Decode(r, std::move(bytes));
        auto json = ParseJson(bytes, file, r.errors);
        if (!json) return;
        if (kind == EntryKind::Definition) {
            // The scan has to come before the next statement, which moves the JSON into the
            // definition.
            ScanCopies(*json, JsonPath(file), r.copies);
            r.definition =
                std::make_shared<TemplateDefinition>(TemplateDefinition{key, file, std::move(*json)});
            return;
        }
        ReadDataAsset(r, *json);
    }

    // Reads "type" first, as it chooses the registry entry that makes the asset and reads the
    // other fields with the same reader. References are only collected here; they are bound on the
    // main thread once their targets are ready.
    void ReadDataAsset(detail::WorkResult& r, const Json& json) const {
        const JsonPath at(file);
        ReadContext ctx(contentRoot);
        FieldReader reader(json, at, ctx);
        std::string type;
        reader.Required("type", type);
        const DataAssetRegistry::Entry* kindEntry = nullptr;
        // The type is looked up only if it was read without an error, so a missing or malformed
        // one is not reported a second time as unknown.
        if (ctx.Ok()) {
            kindEntry = dataAssets->Find(type);
            if (!kindEntry) ctx.Error(at / "type", "unknown data asset type '" + type + "'");
        }
        if (!kindEntry) {
            r.errors = ctx.Errors();
            return;
        }
        auto asset = kindEntry->make();
        asset->SetName(key);
        kindEntry->read(*asset, reader);
        reader.Finish();
        r.errors = ctx.Errors();
        r.refs = ctx.TakeAssetRefs();
        r.asset = std::move(asset);
        r.kindName = type;
    }

    // The worker's half of decoding. A decoder may have a finish step as well, which ApplyResult()
    // runs on the main thread. A file without a decoder becomes a RawFile holding its bytes.
    void Decode(detail::WorkResult& r, std::vector<std::byte> bytes) const {
        r.decoder = decoders->ForPath(file);
        if (!r.decoder) {
            auto raw = std::make_shared<RawFile>();
            raw->bytes = std::move(bytes);
            r.asset = std::move(raw);
            r.kindName = "file";
            return;
        }
        r.kindName = r.decoder->name;
        // Stands as the reason when the decoder has no decode function, or gives null without
        // saying why.
        std::string why = "the decoder gave nothing";
        r.asset = r.decoder->decode ? r.decoder->decode(bytes, file, &why) : nullptr;
        if (!r.asset)
            r.errors.push_back(JsonPath(file).ToString() + ": cannot be decoded as " + r.decoder->name +
                               ": " + why);
    }
};

// The runtime's loader, finishing loads in the update phase (after hand-overs from
// other threads, before timers).
struct DefaultLoader {
    AssetLoader loader;
    int hook = -1;
    DefaultLoader() {
        // The hook captures this, so it must be removed before the loader goes; the destructor
        // does so while there is still a runtime to remove it from.
        hook = Runtime::Current().AddHook(Phase::Update, hook_order::kMainThreadQueue + 10,
                                          [this] { loader.Update(); });
    }
    ~DefaultLoader() {
        if (Runtime::HasCurrent()) Runtime::Current().RemoveHook(hook);
    }
};

}  // namespace

// ---- AssetHandle

bool AssetHandle::IsValid() const {
    // A failed load still has a valid handle; only an empty or a released one is invalid. The
    // other methods rely on this check before they follow the entry, which Release() takes away.
    return state_ && !state_->released;
}

bool AssetHandle::IsDone() const {
    return IsValid() && state_->entry->Done();
}

bool AssetHandle::Failed() const {
    return IsValid() && state_->entry->state == EntryState::Failed;
}

float AssetHandle::Progress() const {
    if (!IsValid()) return 0.f;
    // Keeps the highest value seen, so a progress bar does not run backwards when a template finds
    // more definitions to read.
    state_->shownProgress = std::max(state_->shownProgress, detail::Progress(*state_->entry));
    return state_->shownProgress;
}

const std::string& AssetHandle::Error() const {
    static const std::string none;
    if (!state_) return none;
    // While the handle holds its entry the text comes from there. After Release() the entry is
    // gone and the copy saved in the state answers instead.
    if (state_->entry && state_->entry->state == EntryState::Failed) return state_->entry->error;
    return state_->error;
}

// Null while loading, after a failure and after release. A pointer fetched earlier keeps the asset
// itself alive past Release(), though the loader no longer counts that holder.
std::shared_ptr<Asset> AssetHandle::Result() const {
    return IsValid() && state_->entry->state == EntryState::Ready ? state_->entry->asset : nullptr;
}

const std::string& AssetHandle::Key() const {
    static const std::string none;
    return state_ ? state_->key : none;
}

// If the load is already over, the callback runs inside this call and its exceptions reach the
// caller. Otherwise it waits for RunCallbacks(), which logs them. A late callback can therefore
// run before earlier ones still queued.
void AssetHandle::OnDone(std::function<void(const AssetHandle&)> done) const {
    if (!IsValid() || !done) return;
    if (IsDone())
        done(*this);
    else
        state_->onDone.push_back(std::move(done));
}

// ---- AssetLoader

AssetLoader::AssetLoader(LoaderOptions options)
    : options_(options), mailbox_(std::make_shared<detail::Mailbox>()), owner_(std::this_thread::get_id()) {
    // Registries left null in the options fall back to the global ones, so the read jobs can use
    // the pointers without checking.
    if (!options_.components) options_.components = &ComponentRegistry::Global();
    if (!options_.dataAssets) options_.dataAssets = &DataAssetRegistry::Global();
    if (!options_.decoders) options_.decoders = &FileDecoderRegistry::Global();
    // Zero threads means the pool's default count, but at most 4.
    const unsigned threads =
        options_.threads ? options_.threads : std::min(4u, ecs::WorkerPool::DefaultWorkerCount());
    pool_ = std::make_unique<ecs::WorkerPool>(threads);
}

AssetLoader::~AssetLoader() {
    pool_.reset();  // running reads finish; their results are never looked at
    live_.clear();
    waiting_.clear();
}

AssetLoader& AssetLoader::Default() {
    return Runtime::Current().Service<DefaultLoader>().loader;
}

// The main thread is the one that constructed the loader. The word passed in completes the
// sentence: "load" gives "the asset loader must load on the main thread".
void AssetLoader::RequireMainThread(const char* what) const {
    if (std::this_thread::get_id() != owner_)
        throw std::logic_error(std::string("the asset loader must ") + what + " on the main thread");
}

const ContentPack& AssetLoader::Open(const std::string& contentRoot) {
    RequireMainThread("open content");
    // Live entries carry paths and keys of the folder they came from. With rememberFailures,
    // failed loads stay in live_ after their release and so hold the folder in place too.
    if (!live_.empty()) throw std::logic_error("the content folder cannot change while assets are loaded");
    pack_ = ContentPack::Open(contentRoot);
    for (auto& e : pack_.Errors()) Log::Error("content: " + e);
    return pack_;
}

// Takes over the count the entry was acquired with and adds none. An entry that is already done
// gets no link back to the handle, as there will be nothing to notify.
AssetHandle AssetLoader::MakeHandle(EntryPtr entry, std::string key) {
    AssetHandle h;
    h.state_ = std::make_shared<detail::HandleState>();
    h.state_->entry = std::move(entry);
    h.state_->key = std::move(key);
    if (!h.state_->entry->Done()) h.state_->entry->handles.push_back(h.state_);
    return h;
}

// Made for loads that cannot even start. It is not put into live_, so a later request tries again,
// but it has a count of 1 and is released like other entries.
AssetLoader::EntryPtr AssetLoader::FailedEntry(std::string key, std::string error) {
    auto e = std::make_shared<LoadEntry>();
    e->key = std::move(key);
    e->state = EntryState::Failed;
    e->error = std::move(error);
    e->refs = 1;
    return e;
}

// Returns the live entry with one more count, or calls start to make one. The caller owns that
// count and must store it or Drop() it. start may acquire further entries, as AcquireAddress()
// does for a template's definition, so live_ is changed only after it returns.
AssetLoader::EntryPtr AssetLoader::Acquire(const std::string& key, const std::function<EntryPtr()>& start) {
    if (auto it = live_.find(key); it != live_.end()) {
        ++it->second->refs;
        return it->second;
    }
    EntryPtr e = start();
    e->key = key;
    e->refs = 1;
    if (e->state != EntryState::Failed) live_[key] = e;
    return e;
}

AssetLoader::EntryPtr AssetLoader::AcquireAddress(const ContentPack::Address& address) {
    if (!address.error.empty()) return FailedEntry(address.address, address.error);
    return Acquire(address.address, [&] {
        auto e = std::make_shared<LoadEntry>();
        e->file = address.file;
        e->absolute = address.absolute;
        e->key = address.address;
        if (address.kind == AddressKind::Template) {
            e->kind = EntryKind::Template;
            // A template begins with its own definition as the sole one known; AdvanceTemplate()
            // adds those it copies as they turn up.
            e->state = EntryState::Collecting;
            e->definitions[address.address] = AcquireDefinition(address);
            waiting_.push_back(e);
        } else {
            e->kind = EntryKind::DataAsset;
            // The read is counted before it is submitted, so a quick worker cannot post a result
            // that was not yet expected.
            const std::uint64_t ticket = mailbox_->Expect();
            pool_->Submit(ReadJob{e, e->kind, address.address, e->file, e->absolute, pack_.Root(),
                                  e->readProgress, options_.dataAssets, options_.decoders, mailbox_, ticket});
        }
        return e;
    });
}

AssetLoader::EntryPtr AssetLoader::AcquireDefinition(const ContentPack::Address& address) {
    // Keys with "://" cannot be addresses: a file name holds no "/".
    return Acquire("definition://" + address.address, [&] {
        auto e = std::make_shared<LoadEntry>();
        e->kind = EntryKind::Definition;
        e->file = address.file;
        e->absolute = address.absolute;
        const std::uint64_t ticket = mailbox_->Expect();
        // The job gets the plain address, which ends up in the TemplateDefinition; the prefixed
        // key stays with the entry.
        pool_->Submit(ReadJob{e, e->kind, address.address, e->file, e->absolute, pack_.Root(),
                              e->readProgress, options_.dataAssets, options_.decoders, mailbox_, ticket});
        return e;
    });
}

AssetLoader::EntryPtr AssetLoader::AcquireFile(const std::string& relative) {
    const std::string key = ReferenceKey(true, relative);
    std::string why;
    const std::string absolute = ResolveContentPath(pack_.Root(), relative, &why);
    // A path that cannot be resolved yields a failed entry instead of an exception, so LoadFile()
    // and BeginResolve() handle it like other failed loads.
    if (absolute.empty()) return FailedEntry(key, JsonPath(relative).ToString() + ": " + why);
    return Acquire(key, [&] {
        auto e = std::make_shared<LoadEntry>();
        e->kind = EntryKind::File;
        e->file = NormaliseContentPath(relative);
        e->absolute = absolute;
        const std::uint64_t ticket = mailbox_->Expect();
        pool_->Submit(ReadJob{e, e->kind, key, e->file, e->absolute, pack_.Root(), e->readProgress,
                              options_.dataAssets, options_.decoders, mailbox_, ticket});
        return e;
    });
}

// Problems with the address come back as a handle that has failed already; only a call from the
// wrong thread throws here. A handle for a failed load has to be released as well.
AssetHandle AssetLoader::Load(std::string_view address) {
    RequireMainThread("load");
    const std::string key(address);
    if (!pack_.Exists()) return MakeHandle(FailedEntry(key, "no content folder is open"), key);
    const ContentPack::Address* a = pack_.Find(address);
    if (!a) return MakeHandle(FailedEntry(key, "no template or data asset at address '" + key + "'"), key);
    return MakeHandle(AcquireAddress(*a), key);
}

AssetHandle AssetLoader::LoadFile(std::string_view contentPath) {
    RequireMainThread("load");
    if (!pack_.Exists())
        return MakeHandle(FailedEntry(ReferenceKey(true, contentPath), "no content folder is open"),
                          ReferenceKey(true, contentPath));
    EntryPtr e = AcquireFile(std::string(contentPath));
    return MakeHandle(e, e->key);
}

void AssetLoader::Release(AssetHandle& handle) {
    RequireMainThread("release");
    if (!handle.state_) return;
    if (handle.state_->released) {
        Log::Warning("the asset handle of '" + handle.state_->key + "' was released twice");
        return;
    }
    auto& s = *handle.state_;
    s.released = true;
    s.onDone.clear();
    // The entry is about to leave the handle, so its error is copied now for Error() to go on
    // returning.
    if (s.entry->state == EntryState::Failed) s.error = s.entry->error;
    // The handle is emptied before the count goes down, so it no longer points at an entry that
    // Drop() is taking apart.
    EntryPtr entry = std::move(s.entry);
    s.entry.reset();
    Drop(entry);
}

// Gives back one count. At zero the entry lets go of what it holds and drops its dependencies and
// definitions in turn; one that another entry shares merely goes from 2 to 1 and stays.
void AssetLoader::Drop(const EntryPtr& entry) {
    if (--entry->refs > 0) return;
    // A remembered failure stays in live_ with a count of 0, so the next request for its key gets
    // the same error without another read.
    if (entry->state == EntryState::Failed && options_.rememberFailures) return;
    // Tells ApplyResult() to ignore a result still on its way, and lets Update() clear the entry
    // out of waiting_.
    if (entry->state != EntryState::Failed) entry->state = EntryState::Dropped;
    entry->asset.reset();
    entry->pendingRefs.clear();
    entry->definition.reset();
    auto deps = std::move(entry->deps);
    auto definitions = std::move(entry->definitions);
    entry->deps.clear();
    entry->definitions.clear();
    // The key may belong to a newer entry by now: Fail() removes a failed one from live_ while
    // handles still hold it, and a later load puts a fresh one there. Only the entry's own place
    // may be erased.
    if (auto it = live_.find(entry->key); it != live_.end() && it->second == entry) live_.erase(it);
    for (auto& [k, d] : deps) Drop(d);
    for (auto& [k, d] : definitions) Drop(d);
}

// Ends a load with an error. The holders' counts stay as they are, so each still has to release
// the entry; only what the entry itself held is dropped. Entries that depend on it find the Failed
// state in AdvanceResolve() or AdvanceTemplate() and fail in their turn.
void AssetLoader::Fail(const EntryPtr& entry, std::string error) {
    entry->state = EntryState::Failed;
    entry->error = std::move(error);
    entry->asset.reset();
    entry->pendingRefs.clear();
    auto deps = std::move(entry->deps);
    auto definitions = std::move(entry->definitions);
    entry->deps.clear();
    entry->definitions.clear();
    // Nothing of a failed load stays: the next load of the address starts afresh.
    if (auto it = live_.find(entry->key);
        !options_.rememberFailures && it != live_.end() && it->second == entry)
        live_.erase(it);
    for (auto& [k, d] : deps) Drop(d);
    for (auto& [k, d] : definitions) Drop(d);
    NotifyDone(*entry);
}

void AssetLoader::Finish(const EntryPtr& entry) {
    entry->state = EntryState::Ready;
    NotifyDone(*entry);
}

// Queues the callbacks instead of calling them, because entries are still being worked on at this
// point and a callback may load or release. Taking the list out of the handle makes each callback
// run once at most.
void AssetLoader::NotifyDone(LoadEntry& entry) {
    for (auto& weak : entry.handles)
        if (auto h = weak.lock(); h && !h->released && !h->onDone.empty())
            callbacks_.emplace_back(h, std::exchange(h->onDone, {}));
    entry.handles.clear();
}

void AssetLoader::Update() {
    RequireMainThread("update");
    std::vector<detail::WorkResult> results;
    {
        std::lock_guard lock(mailbox_->mutex);
        // A swap keeps the lock short, so workers can go on posting while the results are applied.
        results.swap(mailbox_->results);
    }
    // In the order the reads were asked for, not the order the workers finished them: what
    // the results set going (instantiations, callbacks) then happens in the same order on a
    // fast and on a busy machine.
    std::sort(results.begin(), results.end(),
              [](const detail::WorkResult& a, const detail::WorkResult& b) { return a.ticket < b.ticket; });
    for (auto& r : results) ApplyResult(r);
    // Finishing one load may let others go on (a dependency became ready).
    for (bool moved = true; moved;) {
        moved = false;
        // Advancing an entry can add others to waiting_, which would invalidate a loop over it.
        // The copy also keeps the entries alive for the round.
        auto snapshot = waiting_;
        // Advance() stands on the left so that it is called for each entry; the other way round,
        // the first success would skip the rest of the round.
        for (auto& e : snapshot) moved = Advance(e) || moved;
        waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                      [](const EntryPtr& e) {
                                          return e->state != EntryState::Collecting &&
                                                 e->state != EntryState::Resolving;
                                      }),
                       waiting_.end());
    }
    RunCallbacks();
}

void AssetLoader::RunCallbacks() {
    // The list is taken out first, since a callback that calls Wait() runs a nested Update(),
    // which queues and runs callbacks of its own.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& [state, list] : callbacks) {
        AssetHandle h;
        h.state_ = state;
        for (auto& fn : list) {
            // Checked before each call, as an earlier callback in the list may have released the
            // handle.
            if (state->released) break;
            try {
                fn(h);
            } catch (const std::exception& e) {
                Log::Error("a done callback of '" + state->key + "' failed: " + e.what());
            }
        }
    }
}

// Waits for the workers only and applies nothing; false means the time ran out. Update() must
// still take the results in, and may then ask for more reads, such as the definitions a template
// copies.
bool AssetLoader::WaitForReads(double seconds) {
    std::unique_lock lock(mailbox_->mutex);
    return mailbox_->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [&] { return mailbox_->reading == 0; });
}

// Drives Update() itself, so callbacks of other loads can run inside this call. Returns false for
// a failed load, and also for a handle that was invalid or that a callback released meanwhile.
bool AssetLoader::Wait(const AssetHandle& handle) {
    while (handle.IsValid() && !handle.IsDone()) {
        Update();
        if (handle.IsDone()) break;
        // The lock ends with each turn of the loop, before Update() locks the same mutex again.
        std::unique_lock lock(mailbox_->mutex);
        mailbox_->arrived.wait_for(lock, std::chrono::milliseconds(20),
                                   [&] { return !mailbox_->results.empty(); });
    }
    return handle.IsValid() && !handle.Failed();
}

// Moves a read entry on according to its kind. Definitions and files have no references and finish
// here; a data asset goes on to BeginResolve().
void AssetLoader::ApplyResult(detail::WorkResult& r) {
    EntryPtr e = r.target.lock();
    if (!e || e->state != EntryState::Reading) return;  // released meanwhile
    if (!r.errors.empty()) return Fail(e, Join(r.errors));
    switch (e->kind) {
        case EntryKind::Definition:
            e->definition = std::move(r.definition);
            e->copies = std::move(r.copies);
            Finish(e);
            return;
        case EntryKind::File: {
            std::shared_ptr<Asset> asset = std::move(r.asset);
            // The decoder's second half, run here because ApplyResult() is on the main thread. It
            // may replace the asset; null or an exception fails this load alone and the other
            // results are still applied.
            if (r.decoder && r.decoder->finish) {
                std::string why = "the decoder made nothing";
                try {
                    asset = r.decoder->finish(std::move(asset), e->file, &why);
                } catch (const std::exception& ex) {
                    asset = nullptr;
                    why = ex.what();
                }
                if (!asset)
                    return Fail(e, JsonPath(e->file).ToString() + ": cannot be made as " + r.decoder->name +
                                       ": " + why);
            }
            asset->SetName(e->file);
            e->asset = std::move(asset);
            e->kindName = r.kindName;
            Finish(e);
            return;
        }
        case EntryKind::DataAsset:
            e->asset = std::move(r.asset);
            e->kindName = r.kindName;
            BeginResolve(e, std::move(r.refs));
            return;
        case EntryKind::Template:
            return;  // templates have no worker step of their own
    }
}

// Searches the dependencies depth first for target, adding keys to path on the way and taking them
// off again when a branch leads nowhere. On success, path is left holding the way to target.
bool AssetLoader::Reaches(const LoadEntry& from, const LoadEntry& target, std::vector<std::string>& path,
                          int depth) const {
    if (depth > 256) return false;
    for (auto& [k, d] : from.deps) {
        // A finished entry waits for nothing, so it cannot be part of a circle.
        if (d->Done()) continue;
        path.push_back(d->key);
        if (d.get() == &target || Reaches(*d, target, path, depth + 1)) return true;
        path.pop_back();
    }
    return false;
}

// Acquires what the references name and sets the entry waiting. Errors are gathered over all
// references before failing, so one load reports them together; Fail() then drops the dependencies
// already acquired.
void AssetLoader::BeginResolve(const EntryPtr& entry, std::vector<ReadContext::PendingAssetRef> refs) {
    std::vector<std::string> errors;
    for (auto& ref : refs) {
        const std::string key = ReferenceKey(ref.file, ref.key);
        // A second reference to the same target takes no second count. It stays in the list all
        // the same, and so is bound later like the first.
        if (entry->deps.count(key)) continue;
        EntryPtr dep;
        if (ref.file) {
            dep = AcquireFile(ref.key);
        } else {
            const ContentPack::Address* a = pack_.Find(ref.key);
            if (!a) {
                errors.push_back(ref.at.ToString() + ": no template or data asset at address '" + ref.key +
                                 "'");
                continue;
            }
            dep = AcquireAddress(*a);
        }
        std::vector<std::string> path{entry->key, dep->key};
        // Entries in a circle would wait for each other for ever. If a already waits for b and b
        // now names a, Reaches() finds b from a and the message reads "b -> a -> b"; an asset that
        // names itself gives "a -> a".
        if (dep == entry || (!dep->Done() && Reaches(*dep, *entry, path, 0))) {
            std::string chain;
            for (auto& p : path) chain += (chain.empty() ? "" : " -> ") + p;
            errors.push_back(ref.at.ToString() + ": the references go round in a circle: " + chain);
            // The count just acquired is not stored in deps, so it has to be given back here.
            Drop(dep);
            continue;
        }
        entry->deps[key] = std::move(dep);
    }
    entry->pendingRefs = std::move(refs);
    if (!errors.empty()) return Fail(entry, Join(errors));
    entry->state = EntryState::Resolving;
    // An entry without references is queued too, and AdvanceResolve() finishes it within the same
    // Update(). A template may still be in the list from collecting; once it is done, Advance()
    // does nothing for the second place.
    waiting_.push_back(entry);
}

// True means that something changed and other entries may now be able to go on, so Update() makes
// another round.
bool AssetLoader::Advance(const EntryPtr& entry) {
    if (entry->state == EntryState::Collecting) return AdvanceTemplate(entry);
    if (entry->state == EntryState::Resolving) return AdvanceResolve(entry);
    return false;
}

// Gathers the definitions a template needs, level by level: when its own is ready, the ones it
// copies are acquired, then the ones those copy. The template is built once all are ready and no
// new address turns up.
bool AssetLoader::AdvanceTemplate(const EntryPtr& entry) {
    bool ready = true;
    std::vector<std::pair<std::string, std::string>> more;
    for (auto& [address, def] : entry->definitions) {
        if (def->state == EntryState::Failed) {
            // The template's own definition has no place where it is copied, so its error is
            // passed on as it is. For the others the place of the copy goes in front.
            auto at = entry->copiedAt.find(address);
            if (at == entry->copiedAt.end())
                Fail(entry, def->error);
            else
                Fail(entry, at->second + ": '" + address + "' cannot be loaded:\n  " + def->error);
            // Fail() has emptied the map this loop walks, so the loop must not go on.
            return true;
        }
        if (def->state != EntryState::Ready) {
            ready = false;
            continue;
        }
        if (!entry->expanded.insert(address).second) continue;
        for (auto& copy : def->copies)
            if (!entry->definitions.count(copy.first)) more.push_back(copy);
    }
    // Copies of unknown addresses are left to the builder, which names where they are.
    for (auto& [copy, at] : more) {
        const ContentPack::Address* a = pack_.Find(copy);
        // Checked a second time because two definitions may copy the same address, which puts it
        // into more twice.
        if (!a || a->kind != AddressKind::Template || entry->definitions.count(copy)) continue;
        entry->copiedAt[copy] = at;
        if (!a->error.empty()) {
            Fail(entry, at + ": '" + copy + "' cannot be loaded:\n  " + a->error);
            return true;
        }
        entry->definitions[copy] = AcquireDefinition(*a);
        // The new definition may be ready already if another template holds it, but its own copies
        // are not yet known, so another round is needed before building. The true returned below
        // brings that round about.
        ready = false;
    }
    if (!ready) return !more.empty();
    BuildTemplate(entry);
    return true;
}

// Builds the object tree from the gathered definitions. The asset shares the definitions, so it
// keeps them after the entries are dropped. References met while building are resolved as for a
// data asset, and Result() does not show the asset until then.
void AssetLoader::BuildTemplate(const EntryPtr& entry) {
    auto t = std::make_shared<TemplateAsset>();
    t->SetName(entry->key);
    t->registry_ = options_.components;
    t->contentRoot_ = pack_.Root();
    for (auto& [address, def] : entry->definitions) t->definitions_[address] = def->definition;
    ReadContext ctx(pack_.Root());
    std::shared_ptr<GameObject> tree;
    try {
        tree = t->Build(ctx);
    } catch (const std::exception& ex) {
        // An exception joins the errors the build has already recorded, so both appear in the
        // message.
        ctx.Error(JsonPath(entry->file), std::string("building failed: ") + ex.what());
    }
    if (!tree || !ctx.Ok()) return Fail(entry, Join(ctx.Errors()));
    t->Keep(std::move(tree));
    entry->asset = t;
    entry->kindName = "template";
    BeginResolve(entry, ctx.TakeAssetRefs());
}

bool AssetLoader::AdvanceResolve(const EntryPtr& entry) {
    // Failures are looked for before anything is waited for, so one bad dependency fails the entry
    // at once, even with others still being read.
    for (auto& [key, dep] : entry->deps) {
        if (dep->state != EntryState::Failed) continue;
        std::string at = JsonPath(entry->file).ToString(), written = dep->key;
        // Finds the first reference with this key, so that the message names the place and the
        // spelling used in the content. Errors of deeper dependencies follow below it, one reason
        // under another.
        for (auto& ref : entry->pendingRefs)
            if (ReferenceKey(ref.file, ref.key) == key) {
                at = ref.at.ToString();
                written = ref.key;
                break;
            }
        Fail(entry, at + ": '" + written + "' cannot be loaded:\n  " + dep->error);
        return true;
    }
    // Nothing is bound until every dependency is ready.
    for (auto& [key, dep] : entry->deps)
        if (dep->state != EntryState::Ready) return false;
    std::vector<std::string> errors;
    for (auto& ref : entry->pendingRefs) {
        // at() finds the key, since BeginResolve() fails the entry if a reference was left without
        // a dependency.
        const EntryPtr& dep = entry->deps.at(ReferenceKey(ref.file, ref.key));
        std::string why;
        // A refusal, such as a target of the wrong type, does not stop the loop, so the other
        // refusals are reported with it.
        if (!ref.bind(dep->asset, &why))
            errors.push_back(ref.at.ToString() + ": '" + ref.key + "' is " +
                             (dep->kindName == "template" ? "a template" : "a " + dep->kindName) + ", " +
                             why);
    }
    if (!errors.empty()) {
        Fail(entry, Join(errors));
        return true;
    }
    entry->pendingRefs.clear();
    // A template also keeps its dependencies' assets under their reference keys, besides the
    // binding done above.
    if (auto* t = dynamic_cast<TemplateAsset*>(entry->asset.get()))
        for (auto& [key, dep] : entry->deps) t->resolved_[key] = dep->asset;
    Finish(entry);
    return true;
}

bool AssetLoader::IsLoaded(std::string_view address) const {
    auto it = live_.find(address);
    return it != live_.end() && it->second->state == EntryState::Ready;
}

// Counts dependent entries as well as handles, so it can be above zero when no handle to the
// address is left.
int AssetLoader::ReferenceCount(std::string_view address) const {
    auto it = live_.find(address);
    return it == live_.end() ? 0 : it->second->refs;
}

// Definitions are left out, or a loaded template would count twice, once for itself and once for
// its definition.
size_t AssetLoader::LoadedCount() const {
    size_t n = 0;
    for (auto& [k, e] : live_)
        if (e->kind != EntryKind::Definition && e->state == EntryState::Ready) ++n;
    return n;
}

// Failed entries count as done, so remembered failures do not show up as pending.
size_t AssetLoader::PendingCount() const {
    size_t n = 0;
    for (auto& [k, e] : live_)
        if (e->kind != EntryKind::Definition && !e->Done()) ++n;
    return n;
}

// Shares the threads with the reads, so long tasks hold loading up. The mailbox does not count the
// task, and WaitForReads() does not wait for it.
void AssetLoader::RunOnWorker(std::function<void()> task) {
    pool_->Submit(std::move(task));
}

}  // namespace engine::resources
