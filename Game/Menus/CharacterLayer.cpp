/*
 * Puts together a framed statistics list, a title and a back button, then waits for its owner to
 * drive it. Refresh rereads the rows and rewinds the list, while a press on the back button only
 * runs the callback the owner has set; the layer never closes itself.
 */
#include "Game/Menus/CharacterLayer.h"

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
constexpr int kRightCentre = ScreenUtils::AlignRight | ScreenUtils::AlignCenterY;
}  // namespace

CharacterLayer* CharacterLayer::create() {
    auto* layer = new CharacterLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Defined here, where StatsContent is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CharacterLayer::~CharacterLayer() = default;

bool CharacterLayer::init() {
    // The one failure that makes init return false; a missing frame, title, button or list just
    // leaves that part out.
    if (!engine::CCLayer::init()) return false;
    m_menu = FenwaxMenu::create();
    if (m_menu != nullptr) addChild(m_menu);

    FrameSpriteDesc desc = MenuFrame::Standard();
    desc.innerSize = engine::CCSize(200, 200);
    FrameSprite* frame = FrameSprite::create(desc);
    if (frame != nullptr) {
        addChild(frame, 0);
        ScreenUtils::NodeSetPosOnScreen(frame, kRightCentre, engine::CCPoint(-20, 25), true);
    }
    TextManager& texts = TextManager::Instance();
    if (engine::CCLabelBMFont* title = engine::CCLabelBMFont::create(texts.Text(1, 54).c_str(), texts.GetFontFile("fonts/title"))) {
        ScreenUtils::NodeSetPosOnScreen(title, ScreenUtils::AlignLeft | ScreenUtils::AlignTop, engine::CCPoint(18, -15), true);
        addChild(title, 5);
    }
    m_backButton = BackButton::create(this, menu_selector(CharacterLayer::OnBack));
    if (m_backButton != nullptr && m_menu != nullptr) {
        m_menu->addChild(m_backButton);
        ScreenUtils::NodeSetPosOnScreen(m_backButton, ScreenUtils::AlignRight | ScreenUtils::AlignBottom,
                                        engine::CCPoint(-10, 10), true);
    }
    m_list = ScrollingList::create(true);
    if (m_list != nullptr) {
        const engine::CCSize size = frame != nullptr ? frame->getContentSize() : engine::CCSize(200, 200);
        // The frame's size is divided by the scale factors, then trimmed: a 400 by 400 frame at
        // scale 2 gives 196 by 194.
        m_list->SetSize(engine::CCSize(size.width / ScreenUtils::GetScaleX(3) - 4, size.height / ScreenUtils::GetScaleY(3) - 6));
        m_list->spacing = 0;
        ScreenUtils::NodeSetPosOnScreen(m_list, kRightCentre, engine::CCPoint(-140, 25), true);
        addChild(m_list, 3);
        m_list->FitInto(frame, MenuFrame::kRim);
        // Created only with a list to fill, so m_stats is null whenever m_list is.
        m_stats = std::make_unique<StatsContent>(m_list);
    }
    return true;
}

void CharacterLayer::Refresh() {
    ++m_refreshCount;
    if (m_stats != nullptr) m_stats->Refresh();
    if (m_list != nullptr) m_list->ScrollToStart();
}

void CharacterLayer::OnBack(engine::CCObject* sender) {
    // Clicks are ignored while a popup or a menu slides.
    if (PopupWindow::IsBusy() || sender != m_backButton) return;
    SoundManager::Instance().PlayEffect("ui_click");
    // With no callback set, the press just plays its click.
    if (m_back) m_back();
}

}  // namespace game
