#pragma once
// A per-entity dynamic buffer: an ordered, growable list of plain elements, held by an
// entity like a component. The component type is Buffer<Element>; queries name it so
// (All<Buffer<NameElement>>) and worlds add it with AddBuffer<Element>.
//
// Changing the elements of a buffer is not a structural change: a pass may append to
// or remove from buffers while it iterates. Adding or removing the buffer itself is.

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::ecs {

template <class T>
class Buffer {
  public:
    using Element = T;

    Buffer() = default;
    Buffer(std::initializer_list<T> items) : items_(items) {}
    explicit Buffer(std::vector<T> items) : items_(std::move(items)) {}

    size_t Length() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    // Bounds-checked: an index past the end throws std::out_of_range.
    T& operator[](size_t index) { return items_.at(index); }
    const T& operator[](size_t index) const { return items_.at(index); }

    void Add(T item) { items_.push_back(std::move(item)); }
    void Insert(size_t index, T item) {
        if (index > items_.size()) throw std::out_of_range("buffer insert at " + std::to_string(index));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    // Keeps the order of the remaining elements.
    void RemoveAt(size_t index) {
        if (index >= items_.size()) throw std::out_of_range("buffer remove at " + std::to_string(index));
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Faster, moves the last element into the hole.
    void RemoveAtSwapBack(size_t index) {
        if (index >= items_.size()) throw std::out_of_range("buffer remove at " + std::to_string(index));
        if (index + 1 != items_.size()) items_[index] = std::move(items_.back());
        items_.pop_back();
    }
    void Clear() { items_.clear(); }
    void Reserve(size_t n) { items_.reserve(n); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& Items() const { return items_; }

    bool operator==(const Buffer&) const = default;

  private:
    std::vector<T> items_;
};

template <class T>
struct IsBuffer : std::false_type {};
template <class T>
struct IsBuffer<Buffer<T>> : std::true_type {};

}  // namespace engine::ecs
