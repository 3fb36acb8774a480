#pragma once
// Settings that some texts carry: the support e-mail address (about page, feedback mail) and
// the store link of the share texts. One value each, shared by every language.
#include <string>

namespace game {

const std::string& SupportAddress();
const std::string& StoreLink();

// Tables built after a change use the new address; tables already built keep theirs.
void SetSupportAddress(std::string address);
void SetStoreLink(std::string link);

}  // namespace game
