// A reference-counted list of Ref objects that retains its elements while it holds them.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Recycled.h"
#include "engine/core/Ref.h"

namespace engine {

// Recycled: queries hand out new lists all the time, and most are dropped when the frame ends.
class Array : public Ref, public Recycled<Array> {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A new, empty, autoreleased array.
    static Array* create();

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Ref* objectAtIndex(std::size_t index) const {
        ENGINE_ASSERT(index < items_.size(), "Array index out of range");
        return items_[index];
    }
    template <typename T>
    T* objectAtIndexAs(std::size_t index) const { return static_cast<T*>(objectAtIndex(index)); }
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }

    // Inline, as the two below: every deal, play and query list goes through them.
    void addObject(Ref* object) {
        ENGINE_ASSERT(object != nullptr, "Array cannot hold a null object");
        object->retain();
        items_.push_back(object);
    }
    // Room for this many elements without growing again; for lists whose size is known ahead.
    void reserve(std::size_t capacity) { items_.reserve(capacity); }
    void insertObjectAtFront(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    void addObjectsFromArray(const Array* other);

    // Removes the first element that is this very object; false when absent.
    bool removeObject(const Ref* object);
    void removeObjectAtIndex(std::size_t index) {
        ENGINE_ASSERT(index < items_.size(), "Array index out of range");
        Ref* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();  // after the erase: a destructor that looks at this array sees it consistent
    }
    void removeLastObject();
    void removeAllObjects();

    // Index of the first element that is this very object, or npos.
    std::size_t indexOfObject(const Ref* object) const;
    bool containsObject(const Ref* object) const { return indexOfObject(object) != npos; }

    // A new autoreleased array holding the same elements (each retained once more).
    Array* copy() const;

    // Iteration over a snapshot is the caller's business: copy() first when the loop may change
    // the array.
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }

protected:
    Array() = default;
    ~Array() override;

private:
    template <typename T, typename... Args>
    friend T* makeAutoreleased(Args&&... args);

    std::vector<Ref*> items_;  // each element retained once by this array
};

}  // namespace engine
