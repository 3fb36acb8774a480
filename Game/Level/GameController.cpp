#include "Game/Level/GameController.h"

namespace game {

GameController& GameController::Instance() {
    static GameController controller;
    return controller;
}

void GameController::OnSwipe(int direction, const engine::CCPoint&, const engine::CCPoint&) {
    if (m_heroInput != nullptr) m_heroInput->OnSwipe(direction);
}

void GameController::OnTap(const engine::CCPoint& point) {
    if (m_heroInput != nullptr) m_heroInput->OnTap(point);
}

void GameController::OnMultiTouch() {
    if (m_heroInput != nullptr) m_heroInput->OnHoldBegan();
}

void GameController::OnTouchReset() {
    if (m_heroInput != nullptr) m_heroInput->OnHoldEnded();
}

void GameController::OnTouchMoved(const engine::CCPoint& point) {
    if (m_heroInput != nullptr) m_heroInput->OnTouchMoved(point);
}

}  // namespace game
