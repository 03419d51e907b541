/*
 * Keeps a vector of pointers in step with the reference counts of the objects they point to. Each
 * slot stands for one reference, so adding retains, removing releases, and an object listed twice
 * is held twice. Moves, swaps and sorting only shift pointers and leave the counts alone. Reads
 * hand out plain pointers without retaining them, so a caller that keeps one past a removal needs
 * its own reference.
 */
#pragma once

#include "engine/base/PoolAllocator.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A vector of counted objects that holds one reference on each element.
template <typename T>
class RefVector {
public:
    using Storage = std::vector<T, PoolAllocator<T>>;
    using const_iterator = typename Storage::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : data_(other.data_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~RefVector() { clear(); }

    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The new elements are retained before the old ones are released, so an object in both
            // vectors never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            data_.swap(other.data_);
        }
        return *this;
    }

    void swap(RefVector& other) noexcept { data_.swap(other.data_); }

    void pushBack(T object) {
        object->retain();
        data_.push_back(object);
    }
    void insert(std::size_t index, T object) {
        object->retain();
        // An index equal to size() appends; a larger one is undefined.
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    // Removes the first occurrence, if any.
    void eraseObject(T object) {
        auto it = std::find(data_.begin(), data_.end(), object);
        if (it != data_.end()) {
            data_.erase(it);
            object->release();
        }
    }
    void erase(std::size_t index) {
        T object = data_[index];
        data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
        // Released last, so a destructor that runs here finds the vector already without the
        // object.
        object->release();
    }
    void clear() {
        Storage old;
        // Emptied before the first release, so code run by a dying element sees an empty vector.
        old.swap(data_);
        for (T object : old) object->release();
    }

    // A stable insertion sort by `less`; references are unchanged.
    template <typename Less>
    void sortInPlace(Less less) {
        for (std::size_t i = 1; i < data_.size(); ++i) {
            T object = data_[i];
            std::size_t j = i;
            // For 3, 1, 2 the first pass shifts 3 right and gives 1, 3, 2; the second gives 1, 2,
            // 3. Equal elements stop the shift.
            for (; j > 0 && less(object, data_[j - 1]); --j) data_[j] = data_[j - 1];
            data_[j] = object;
        }
    }
    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    std::ptrdiff_t getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : it - data_.begin();
    }
    T at(std::size_t index) const { return data_.at(index); }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    std::size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }
    const Storage& data() const { return data_; }

private:
    void retainAll() {
        for (T object : data_) object->retain();
    }
    Storage data_;
};

} // namespace engine
