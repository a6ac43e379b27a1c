#pragma once
// A typed value bound to one key of the save store: read when made, kept in memory,
// every change published on a stream, written back on request.
//
// T is bool, std::int32_t, float, DateTime, std::string, a record (with
// to_json/from_json and ==) or a std::vector of those.
//
// A temp value (isSystem false) re-reads its key whenever a slot is loaded and keeps
// its value when the new slot has no entry for it; that subscription ends when the
// object does, so owners that come and go (clue points of every level visited) leave
// nothing behind.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "game/persistence/save_handler.h"

namespace game {

template <class T>
class SaveObject {
  public:
    SaveObject(std::string id, T defaultValue, bool isSystem = true, std::int32_t groupId = 0)
        : state_(std::make_shared<State>()) {
        state_->_id = std::move(id);
        state_->_isSystem = isSystem;
        state_->_groupID = groupId;
        Value(isSystem ? SaveHandler::GetSystemData<T>(state_->_id, defaultValue)
                       : SaveHandler::GetTempData<T>(state_->_id, defaultValue, groupId));
        state_->_onValueChange.emplace(state_->_value);
        std::weak_ptr<State> weak = state_;
        if (isSystem) {
            // Progress brought from another phone replaces every table at once.
            state_->slotLoaded =
                SaveHandler::TablesReplaced().Subscribe([weak, defaultValue](const engine::rx::Unit&) {
                    if (auto s = weak.lock()) Assign(*s, SaveHandler::GetSystemData<T>(s->_id, defaultValue));
                });
        } else {
            state_->slotLoaded = SaveHandler::TempDataUpdate().Subscribe([weak](const engine::rx::Unit&) {
                if (auto s = weak.lock())
                    Assign(*s, SaveHandler::GetTempData<T>(s->_id, s->_value, s->_groupID));
            });
        }
    }
    ~SaveObject() { End(); }
    SaveObject(SaveObject&& other) noexcept = default;
    SaveObject& operator=(SaveObject&& other) noexcept {
        if (this != &other) {
            End();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    SaveObject(const SaveObject&) = delete;
    SaveObject& operator=(const SaveObject&) = delete;

    const std::string& Id() const { return state_->_id; }
    bool IsSystem() const { return state_->_isSystem; }
    std::int32_t GroupId() const { return state_->_groupID; }

    const T& Value() const { return state_->_value; }
    // Sets and publishes the value without writing it to the store.
    void Value(const T& value) { Assign(*state_, value); }

    void SetValue(const T& value, bool saveImmediately) {
        Value(value);
        Write(saveImmediately);
    }
    // Writes the current value, then publishes it again (subscribers that have it
    // already see nothing).
    void Save(bool saveImmediately) {
        Write(saveImmediately);
        if (state_->_onValueChange) state_->_onValueChange->OnNext(state_->_value);
    }

    // A new view on every access: the current value at once to the view's first
    // subscriber, then every value that differs from the one delivered before it.
    engine::rx::Observable<T> OnValueChange() const {
        return state_->_onValueChange->AsObservable().Share().DistinctUntilChanged();
    }

  private:
    struct State {
        std::string _id;
        bool _isSystem = true;
        std::int32_t _groupID = 0;
        T _value{};
        std::optional<engine::rx::BehaviorSubject<T>> _onValueChange;
        engine::rx::Disposable slotLoaded;
    };

    static void Assign(State& s, const T& value) {
        s._value = value;
        if (s._onValueChange) s._onValueChange->OnNext(value);
    }
    void Write(bool saveImmediately) {
        if (state_->_isSystem) {
            SaveHandler::SetSystemData<T>(state_->_id, state_->_value, saveImmediately);
        } else {
            SaveHandler::SetTempData<T>(state_->_id, state_->_value, state_->_groupID, saveImmediately);
        }
    }
    void End() {
        if (state_) state_->slotLoaded.Dispose();
    }

    std::shared_ptr<State> state_;
};

}  // namespace game
