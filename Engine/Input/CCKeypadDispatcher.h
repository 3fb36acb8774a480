#pragma once
// Delivers the back (and menu) key to every registered delegate in registration order. Changes
// during a dispatch: additions join after it, removals take effect at once. While the running
// scene is a transition the key is dropped, so two scenes never both handle one press.
#include <vector>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCKeypadDelegate;

class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher() = default;
    ~CCKeypadDispatcher() override;

    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);
    bool isRegistered(CCKeypadDelegate* delegate) const;
    // Returns true when the key was delivered (to at least one delegate).
    bool dispatchKeypadMSG(ccKeypadMSGType type);

private:
    struct Entry {
        CCKeypadDelegate* delegate;
        CCObject* object;  // retained
        bool removed = false;
    };
    void purge();
    std::vector<Entry*> m_entries;
    std::vector<Entry*> m_pending;
    int m_dispatchDepth = 0;
};

}  // namespace engine
