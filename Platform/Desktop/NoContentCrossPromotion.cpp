/*
 * Hands out an id for each content request and posts its failure to the main thread, where a
 * cancelled id or a destroyed client ends it without a call.
 */
#include "Platform/Desktop/NoContentCrossPromotion.h"

#include "Platform/MainThreadDispatcher.h"

namespace platform {

int NoContentCrossPromotion::SendContentRequest(const std::string&, const std::string&, const std::string&,
                                                ICrossPromotionListener* listener) {
    int id = m_nextId++;
    PostToMainThread([this, alive = m_life.Watch(), id, listener] {
        if (alive.expired()) return;
        if (m_cancelled.erase(id) > 0 || !listener) return;
        listener->OnRequestFailed(id, "no content available");
    });
    return id;
}

}  // namespace platform
