/*
 * Builds a page from a framed statistics list, a title and a back button placed in the menu it
 * inherits. Each Show lets the base page act first, then rereads the values and rewinds the list.
 * Both ways of going back meet in OnBackButton, which filters the request before calling the
 * inherited back handler.
 */
#include "Game/Menus/CharacterMenu.h"

#include "Game/Assets/FrameSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Menus/StatsContent.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuFrame.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr int kTextCategory = 1;
constexpr int kTextTitle = 54;
constexpr int kTopRight = ScreenUtils::AlignRight | ScreenUtils::AlignTop;
}  // namespace

CharacterMenu* CharacterMenu::create() {
    auto* page = new CharacterMenu();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

// Kept out of the header, where StatsContent is incomplete and unique_ptr could not delete it.
CharacterMenu::~CharacterMenu() = default;

bool CharacterMenu::init() {
    // Has to come first, as the back button below is added to the base page's m_menu without a
    // null check.
    if (!BaseMenuPage::init()) return false;
    FrameSpriteDesc desc = MenuFrame::Standard();
    desc.innerSize = engine::CCSize(200, 200);
    FrameSprite* frame = FrameSprite::create(desc);
    if (frame != nullptr) {
        addChild(frame, 0);
        ScreenUtils::NodeSetPosOnScreen(frame, kTopRight, engine::CCPoint(-20, -20), true);
    }
    TextManager& texts = TextManager::Instance();
    if (engine::CCLabelBMFont* title =
            engine::CCLabelBMFont::create(texts.Text(kTextCategory, kTextTitle).c_str(), texts.GetFontFile("fonts/title"))) {
        ScreenUtils::NodeSetPosOnScreen(title, ScreenUtils::AlignLeft | ScreenUtils::AlignTop, engine::CCPoint(15, -20), true);
        title->setScale(0.75f);
        addChild(title, 5);
    }
    m_back = BackButton::create(this, menu_selector(CharacterMenu::OnBackButton));
    if (m_back != nullptr) {
        m_menu->addChild(m_back);
        ScreenUtils::NodeSetPosOnScreen(m_back, ScreenUtils::AlignRight | ScreenUtils::AlignBottom, engine::CCPoint(-10, 10),
                                        true);
    }
    m_list = ScrollingList::create(true);
    // Still a usable page: m_stats stays null too, and Show skips both.
    if (m_list == nullptr) return true;
    const engine::CCSize size = frame != nullptr ? frame->getContentSize() : engine::CCSize(200, 200);
    // Falls back to 200 by 200 when there is no frame. Dividing undoes the screen scale: 400 wide
    // at scale 2 gives 200.
    m_list->SetSize(engine::CCSize(size.width / ScreenUtils::GetScaleX(3), size.height / ScreenUtils::GetScaleY(3)));
    m_list->spacing = 0;
    ScreenUtils::NodeSetPosOnScreen(m_list, kTopRight, engine::CCPoint(-140, -137), true);
    addChild(m_list, 3);
    m_list->FitInto(frame, MenuFrame::kRim);
    m_stats = std::make_unique<StatsContent>(m_list);
    return true;
}

void CharacterMenu::Show(int sceneMode, bool reshow) {
    BaseMenuPage::Show(sceneMode, reshow);
    if (m_stats != nullptr) m_stats->Refresh();
    if (m_list != nullptr) m_list->ScrollToStart();
}

// Passes the button itself as sender, so this route meets the same checks as a press.
void CharacterMenu::OnBack() { OnBackButton(m_back); }

void CharacterMenu::OnBackButton(engine::CCObject* sender) {
    // The null test matters when the button could not be created: OnBack then passes null, which
    // would equal m_back and get through.
    if (PopupWindow::IsBusy() || sender == nullptr || sender != m_back) return;
    SoundManager::Instance().PlayEffect("ui_click");
    CallBackHandler();
}

}  // namespace game
