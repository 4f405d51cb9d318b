// The object through which a screen asks the host for its texts by key. Not shared: each user
// makes its own, which goes with the frame.
#pragma once

#include <string>

#include "rules/QVCObject.h"

class QVCLocalizabaleString : public QVCObject {
public:
    // A new autoreleased, initialised object.
    static QVCLocalizabaleString* create();

    // The host's text for the key, or the key itself without a host.
    std::string getStringForKey(const char* key) const;

protected:
    QVCLocalizabaleString() = default;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
};
