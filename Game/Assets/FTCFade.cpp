/*
 * Runs a figure's opacity to a target through an engine action while the parts' own opacity stays
 * locked. To and Finish share one callback slot, and the action's last step calls Finish, which
 * fires the callback and then unlocks the parts.
 */
#include "Game/Assets/FTCFade.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"

namespace game {

void FTCFade::To(float duration, GLubyte opacity, std::function<void()> callback) {
    m_figure.EnsurePosed();
    // The slot is emptied before the call, so a callback that starts another fade does not find
    // itself there.
    std::function<void()> pending = std::move(m_callback);
    m_callback = nullptr;
    if (pending) pending();
    m_callback = std::move(callback);
    if (!(duration > 0.f)) {
        m_figure.setOpacity(opacity);
        return;
    }
    auto* end = engine::CCCallFunc::create([this] { Finish(); });
    end->setTargetCallback(&m_figure);  // the figure stays while its fade may still end
    m_figure.runAction(engine::CCSequence::createWithTwoActions(engine::CCFadeTo::create(duration, opacity), end));
    for (const auto& [name, part] : m_figure.m_skeleton.GetParts()) part->SetOpacityLocked(true);
}

void FTCFade::Finish() {
    m_figure.EnsurePosed();
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
    for (const auto& [name, part] : m_figure.m_skeleton.GetParts()) part->SetOpacityLocked(false);
}

}  // namespace game
