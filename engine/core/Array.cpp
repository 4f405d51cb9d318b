// The retaining array.
#include "engine/core/Array.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Assert.h"

namespace engine {

// Each slot of the vector accounts for one reference to its object: insertion and copying retain,
// removal releases, and an object added twice is retained twice. Single removals end in
// removeObjectAtIndex, which, like removeAllObjects, takes the pointer out before releasing it,
// because a release may run a destructor that looks at this array.
Array* Array::create() { return makeAutoreleased<Array>(); }

Array::~Array() { removeAllObjects(); }

void Array::insertObjectAtFront(Ref* object) { insertObject(object, 0); }

// An index equal to the count is allowed and appends.
void Array::insertObject(Ref* object, std::size_t index) {
    ENGINE_ASSERT(object != nullptr, "Array cannot hold a null object");
    ENGINE_ASSERT(index <= items_.size(), "Array insert position out of range");
    object->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    items_.reserve(items_.size() + other->items_.size());
    for (Ref* object : *other) addObject(object);
}

bool Array::removeObject(const Ref* object) {
    std::size_t index = indexOfObject(object);
    if (index == npos) return false;
    removeObjectAtIndex(index);
    return true;
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    // Emptied before the releases: a release may reach this array again.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* object : old) object->release();
    // The room stays for the next fill, unless a release filled the array meanwhile.
    if (items_.empty()) {
        // clear() drops the pointers already released but keeps the capacity, which the swap hands
        // back.
        old.clear();
        items_.swap(old);
    }
}

std::size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(std::distance(items_.begin(), it));
}

Array* Array::copy() const {
    Array* result = create();
    result->items_ = items_;
    // The vector copy duplicates only pointers, so the new array must take references of its own.
    for (Ref* object : result->items_) object->retain();
    return result;
}

}  // namespace engine
