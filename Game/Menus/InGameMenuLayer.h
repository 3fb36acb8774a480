#pragma once
// The base of the two menus a level slides in over the running game: the pause menu, and the
// end-of-run (or end-of-level) menu when the level is finished. It holds what both menus share:
// the frame and the button row laid out from the screen's centre, the click lock that lets one
// press act at a time, the confirmation asked before a running game is left, and the menu's part
// in sharing gameplay videos (the share view, and the one question whether it opens by itself).
#include <functional>
#include <string>

#include "Engine/engine.h"
#include "Game/UI/MenuItemSpriteSheet.h"

namespace game {

class FenwaxMenu;
class LabelSprite;
class VideoRecorderDelegate;
struct PopupResult;

class InGameMenuLayer : public engine::CCLayer {
public:
    static constexpr int kConfirmTextId = 28;       // "Do you want to exit the game? ..."
    static constexpr int kVideoQuestionTextId = 43;

    InGameMenuLayer();
    ~InGameMenuLayer() override;

    // When the menu starts sliding in: lays it out for its role.
    virtual void Show(bool levelFinished);
    // When the slide has ended.
    virtual void OnMenuShown(bool levelFinished) {}
    // The crystal balance shown by the menu (after the run's start spent boosts, a quest's reward).
    virtual void UpdateCrystals() {}
    void onEnter() override;

    // The gameplay-video share view: always when forced, else only with the auto-show setting on.
    void ShowVideoShare(bool force);
    // The recorder's share view closed: asks once whether it should open by itself.
    void AskAboutVideoSharing();
    void OnVideoQuestionResult(PopupResult* result);

    int GetShownCount() const { return m_shownCount; }
    bool IsLevelFinished() const { return m_levelFinished; }
    bool IsClickLocked() const { return m_clickLock; }
    FenwaxMenu* GetButtonMenu() const { return m_buttonMenu; }

protected:
    // The frame (380 x 250 inside) and the button menu; the subclasses' init calls it first.
    bool BuildFrame();
    // A button of the row, pressed into Click; null when its frames are missing.
    CCMenuItemSpriteSheet* AddButton(const char* normal, const char* pressed);
    // The point of the screen's centre plus `offset` design points, in the layer's coordinates.
    static engine::CCPoint Centre(const engine::CCPoint& offset);
    // Puts the node at Centre(offset) with its anchor in its middle.
    static void PlaceAt(engine::CCNode* node, const engine::CCPoint& offset);
    // A caption-and-value label of the run's (text 1/captionId), at scale 0.65.
    LabelSprite* AddRunLabel(int captionId, std::function<std::string()> source, const engine::CCPoint& offset);
    // The title label in the language's "fonts/title".
    engine::CCLabelBMFont* AddTitle(const engine::CCPoint& offset);

    // The press handler of every button: nothing while a popup animates or a press is handled;
    // otherwise the lock is taken, the click plays, and OnButton acts.
    void Click(engine::CCObject* sender);
    virtual void OnButton(engine::CCObject* sender) = 0;
    // After the run the action runs at once; during it the player is asked first.
    void Confirm(std::function<void()> action);
    void OnConfirmResult(PopupResult* result);
    void ReleaseClickLock() { m_clickLock = false; }

    FenwaxMenu* m_buttonMenu = nullptr;  // child; the buttons are its children

private:
    static int OnShareViewClosed(void* userData, VideoRecorderDelegate* delegate, void* outWord);

    int m_shownCount = 0;
    bool m_levelFinished = false;
    bool m_clickLock = false;
    std::function<void()> m_pendingAction;
    bool m_registered = false;  // the recorder's share-view receiver
};

}  // namespace game
