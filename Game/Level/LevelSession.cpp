/*
 * Provides the one shared session, built on first use.
 */
#include "Game/Level/LevelSession.h"

namespace game {

LevelSession& LevelSession::Instance() {
    static LevelSession session;
    return session;
}

}  // namespace game
