/*
 * Creates autoreleased RGBA nodes and expands the shared macro into the class's four out-of-line
 * members.
 */
#include "Engine/Nodes/CCNodeRGBA.h"

namespace engine {

CCNodeRGBA* CCNodeRGBA::create() {
    auto* node = new CCNodeRGBA();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

CC_RGBA_PROTOCOL_DEFINE(CCNodeRGBA)

}  // namespace engine
