// Texts by key, always fresh from the host.
#include "services/QVCLocalizabaleString.h"

#include "services/UtilsJNIFunctions.h"

QVCLocalizabaleString* QVCLocalizabaleString::create() {
    QVCLocalizabaleString* strings = engine::makeAutoreleased<QVCLocalizabaleString>();
    strings->init();
    return strings;
}

std::string QVCLocalizabaleString::getStringForKey(const char* key) const {
    return UtilsJNIFunctions::getLocalString(key);
}
