#pragma once
// The support e-mail address that some texts carry (about page, feedback mail): one setting,
// shared by every language.
#include <string>

namespace game {

const std::string& SupportAddress();

// Tables built after a change use the new address; tables already built keep theirs.
void SetSupportAddress(std::string address);

}  // namespace game
