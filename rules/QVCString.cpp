// Shared text values.
#include "rules/QVCString.h"

QVCString* QVCString::create(std::string_view text) { return engine::makeAutoreleased<QVCString>(text); }
