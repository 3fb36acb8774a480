#pragma once
// The about page of the shop scene's page set: the game's name, the support line, the version and
// the privacy policy in a small panel, and two buttons that open the maker's social-network pages
// in the system browser. Its back button and the back key return to the options page.
#include "Game/UI/BaseMenuPage.h"

namespace game {

class BackButton;
class CCMenuItemSpriteSheet;

class AboutMenu : public BaseMenuPage {
public:
    static constexpr int kPageOptions = 1;
    // The web addresses the page opens.
    static constexpr const char* kFacebookPageUrl = "https://www.facebook.com/QuillmoorGame";
    static constexpr const char* kTwitterPageUrl = "https://twitter.com/QuillmoorGame";
    static constexpr const char* kPrivacyPolicyUrl = "https://quillmoor.example.com/privacy";

    static AboutMenu* create();
    bool init() override;
    // As the back button.
    void OnBack() override;
    void OnButton(engine::CCObject* sender);

    BackButton* GetBackButton() const { return m_back; }
    CCMenuItemSpriteSheet* GetFacebookButton() const { return m_facebook; }
    CCMenuItemSpriteSheet* GetTwitterButton() const { return m_twitter; }
    engine::CCMenuItemLabel* GetPrivacyItem() const { return m_privacy; }
    engine::CCLabelBMFont* GetVersionLabel() const { return m_version; }

private:
    BackButton* m_back = nullptr;
    CCMenuItemSpriteSheet* m_facebook = nullptr;
    CCMenuItemSpriteSheet* m_twitter = nullptr;
    engine::CCMenuItemLabel* m_privacy = nullptr;
    engine::CCLabelBMFont* m_version = nullptr;
};

}  // namespace game
