// Shared integers.
#include "rules/QVNumber.h"

// Wraps the value in a new autoreleased object at each call.
QVNumber* QVNumber::create(std::int32_t value) { return engine::makeAutoreleased<QVNumber>(value); }
