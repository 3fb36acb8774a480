#pragma once
// The small framed message of the shop's first visit: the tutorial's two texts one after the
// other, with an accept button. Every accepted step is reported to the page (0 on Start, then 1,
// 2, ...), which demonstrates the categories and ends the tutorial after the second step. The
// frame grows with its text; the node stands at the middle of the frame's bottom edge.
#include "Engine/engine.h"

namespace game {

class FrameSprite;

class ShopTutorialFrame : public engine::CCNodeRGBA {
public:
    // (target, the frame, the step number).
    using StepCallback = void (*)(void* target, ShopTutorialFrame* frame, int* step);

    static ShopTutorialFrame* create();
    bool init() override;

    // The most the frame may take (design points); the page gives what its other pieces leave.
    void SetRoom(const engine::CCSize& room);
    // Back to the first text; reports step 0.
    void Start();
    void OnAccept(engine::CCObject* sender);
    void SetStepCallback(void* target, StepCallback callback) {
        m_callbackTarget = target;
        m_callback = callback;
    }

    // Off while the page is covered by a popup: the popup does not keep touches from the frame.
    void SetTouchEnabled(bool enabled) {
        if (m_menu != nullptr) m_menu->setEnabled(enabled);
    }

    int GetStep() const { return m_step; }
    engine::CCMenuItem* GetAcceptButton() const { return m_acceptButton; }
    engine::CCLabelBMFont* GetLabel() const { return m_label; }

private:
    void ShowText(int id);
    // A frame to hold `textHeight` design points of text above the accept button.
    void Fit(float textHeight);
    float InnerWidth() const;
    void Report();

    engine::CCMenuItem* m_acceptButton = nullptr;
    engine::CCLabelBMFont* m_label = nullptr;
    FrameSprite* m_frame = nullptr;
    engine::CCMenu* m_menu = nullptr;
    engine::CCSize m_room{270.f, 120.f};
    int m_step = 0;
    void* m_callbackTarget = nullptr;
    StepCallback m_callback = nullptr;
};

}  // namespace game
