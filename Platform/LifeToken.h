#pragma once
// Lets work posted to a later frame find out whether the object that posted it still exists.
#include <memory>

namespace platform {

class LifeToken {
public:
    LifeToken() : m_token(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    std::weak_ptr<char> Watch() const { return m_token; }

private:
    std::shared_ptr<char> m_token;
};

}  // namespace platform
