#pragma once
// A local notification as the system hands it to the application: its user information, the
// key and value pairs that whoever scheduled it put in.
#include <map>
#include <string>

namespace platform {

struct LocalNotification {
    std::map<std::string, std::string> userInfo;
};

}  // namespace platform
