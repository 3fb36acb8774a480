#pragma once
// Desktop cross-promotion client: there is never content. Every request fails at the next
// frame (so the game forgets it and may send another); nothing is ever displayed.
#include <set>

#include "Platform/LifeToken.h"
#include "Platform/Services/CrossPromotionClient.h"

namespace platform {

class NoContentCrossPromotion final : public ICrossPromotionClient {
public:
    void OpenSession(const std::string& token, const std::string& secret) override {}
    void Preload(const std::string& placement) override {}
    int SendContentRequest(const std::string& token, const std::string& secret, const std::string& placement,
                           ICrossPromotionListener* listener) override;
    void Cancel(int requestId) override { m_cancelled.insert(requestId); }

private:
    int m_nextId = 1;
    std::set<int> m_cancelled;
    LifeToken m_life;
};

}  // namespace platform
