// Where each room lives when several server processes share the load: join code -> the address
// of the process that holds it. Answers come later, on the server's own thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace net {

class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    // Records the code as this process's; false when another process holds it already (or the
    // directory cannot be reached, when nothing can be promised).
    virtual void claim(const std::string& code, const std::string& address, std::function<void(bool)> done) = 0;
    // The address holding the code, if any.
    virtual void lookup(const std::string& code, std::function<void(std::optional<std::string>)> done) = 0;
    virtual void release(const std::string& code) = 0;
};

}  // namespace net
