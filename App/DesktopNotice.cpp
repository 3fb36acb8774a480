/*
 * Looks up a text in the player's language and opens it as a popup, or returns false when the
 * scene or another popup stands in the way.
 */
#include "App/DesktopNotice.h"

#include "Engine/engine.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/BasicScene.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"

namespace app {

bool ShowDesktopNotice(int textId, const std::string& folder) {
    // The cast also gives null when no scene is running.
    if (dynamic_cast<game::BasicScene*>(engine::CCDirector::sharedDirector()->getRunningScene()) == nullptr) return false;
    if (game::PopupWindow::IsBusy()) return false;
    std::string text = game::TextManager::Instance().Text(1, textId);
    game::StringUtils::ReplaceAll(text, "{folder}", folder);
    return game::PopupWindow::Open(game::MessageBox::create(text, game::MessageBox::kTypeAccept, 1.0f));
}

}  // namespace app
