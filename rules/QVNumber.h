// A shared signed 32-bit integer: the card indexes kept in the draw pile and the discard record.
#pragma once

#include <cstdint>

#include "rules/QVCObject.h"

class QVNumber : public QVCObject {
public:
    // A new autoreleased number.
    static QVNumber* create(std::int32_t value);

    std::int32_t getValue() const { return value_; }

protected:
    explicit QVNumber(std::int32_t value) : value_(value) {}

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    std::int32_t value_;
};
