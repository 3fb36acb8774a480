#pragma once
// Where a phone's service would show a screen of its own (more games, a login screen, the game
// centre's views), the desktop game says in a short message box, in the player's language, what
// it does instead.
#include <string>

namespace app {

// Text ids (category 1) of the notices.
constexpr int kNoticeNoMoreGames = 112;
constexpr int kNoticeNoAccount = 113;       // "{folder}": the folder the account file goes in
constexpr int kNoticeNoGameCentreViews = 114;

// Opens the notice with one accept button over the running scene; nothing when no scene that
// hosts popups is running or another popup is on the way. True when it opened.
bool ShowDesktopNotice(int textId, const std::string& folder = "");

}  // namespace app
