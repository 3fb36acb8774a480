/*
 * Builds the popup shown for one level: title, stored score, goals, close and play buttons, and a
 * strip of friends' scores when there is someone to show. The init method fills m_content and
 * places the buttons first, then tries the strip and shifts the layout according to whether
 * m_strip was set. The strip is added to the popup itself rather than to m_content, so it has its
 * own life: built hidden, slid in by OnShown and removed by Close.
 */
#include "Game/Menus/LevelDetailPopup.h"

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ScrollingList.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kTextCategory = 1;
constexpr int kTextScore = 94;
constexpr float kStripHeight = 70.f;
constexpr float kItemSize = 50.f;

CCPoint WindowCentre() {
    const engine::CCSize size = engine::CCDirector::sharedDirector()->getWinSize();
    return CCPoint(size.width / 2, size.height / 2);
}

// A friend's picture: the downloaded avatar, or the sheet's stand-in.
engine::CCSprite* Avatar(const std::string& id) {
    const std::string path = FacebookAvatarDownloader::GetAvatarPath(id);
    if (engine::CCFileUtils::sharedFileUtils()->isFileExist(path))
        if (engine::CCSprite* sprite = engine::CCSprite::create(path.c_str())) return sprite;
    // Reached both when the file is absent and when it exists but cannot be loaded as a sprite.
    return TextureManager::Instance().CreateSprite("avatar.png", 1);
}

}  // namespace

LevelDetailPopup* LevelDetailPopup::create(int levelIndex) {
    auto* popup = new LevelDetailPopup();
    if (!popup->init(levelIndex)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool LevelDetailPopup::init(int levelIndex) {
    if (!PopupWindow::init()) return false;
    m_content = engine::CCNodeRGBA::create();
    // Lets a fade of m_content carry over to the title, score and goals inside it.
    m_content->setCascadeOpacityEnabled(true);
    addChild(m_content, 2);

    const LevelProgress& progress = GameProgress::Instance().GetLevelProgress(levelIndex);
    TextManager& texts = TextManager::Instance();
    // Levels count from 0 in the data and from 1 on screen, so index 4 has a title that starts
    // with "5. ".
    const std::string title = StringUtils::IntToString(levelIndex + 1) + ". " + texts.Text(kTitleCategory, levelIndex);
    m_title = engine::CCLabelBMFont::create(title.c_str(), texts.GetFontFile("fonts/title"));
    if (m_title != nullptr) {
        m_title->setPosition(CCPoint(0, 124));
        ScreenUtils::FitNodeWidth(m_title, kTitleWidth, 1.0f);
        m_content->addChild(m_title);
    }

    LabelSpriteDesc score;
    score.InitCaption(texts.Text(kTextCategory, kTextScore) + ": ", StringUtils::IntToString(static_cast<int>(progress.score)));
    score.spacing = 10;
    score.centred = true;  // between the close and play buttons
    if (LabelSprite* line = LabelSprite::create(score)) {
        line->setPosition(CCPoint(0, -80));
        m_content->addChild(line);
    }

    // The level's three goals with the stored record, at the panel's own place.
    m_goals = LevelQuests::create(levelIndex, false);
    if (m_goals != nullptr) m_content->addChild(m_goals);

    engine::CCMenuItem* close = AddButton(kTextCategory, 0, PopupButtonReject);
    engine::CCMenuItem* play = AddButton(kTextCategory, 0, PopupButtonResume);
    frameBodySize = engine::CCSize(320, 240);
    const CCPoint centre = WindowCentre();
    if (close != nullptr) ScreenUtils::NodeSetPos(close, centre, CCPoint(-117, -64), false);
    if (play != nullptr) ScreenUtils::NodeSetPos(play, centre, CCPoint(120, -64), false);
    ScreenUtils::NodeSetPos(m_content, centre, CCPoint(0, 10), false);

    BuildFriendsStrip(levelIndex);
    engine::CCMenu* buttons = GetButtonMenu();
    // A strip at the bottom needs room, so the content stays at its offset of 10, the buttons go
    // up by 10 and the frame offset becomes 30. Without one, content is placed again at -20 and
    // the buttons go down by 20 to match.
    if (m_strip != nullptr) {
        if (buttons != nullptr) buttons->setPosition(buttons->getPosition() + CCPoint(0, 10));
        frameOffset = CCPoint(0, 30);
    } else {
        ScreenUtils::NodeSetPos(m_content, centre, CCPoint(0, -20), false);
        if (buttons != nullptr) buttons->setPosition(buttons->getPosition() + CCPoint(0, -20));
    }
    return true;
}

void LevelDetailPopup::BuildFriendsStrip(int levelIndex) {
    const auto& byLevel = GameProgress::Instance().GetFriendsByLevel(false);
    auto it = byLevel.find(levelIndex);
    if (it == byLevel.end() || it->second.empty()) return;
    const std::string& self = FacebookUser::Id();
    bool hasFriend = false;
    for (const GameProgress::FriendRow& row : it->second) hasFriend = hasFriend || row.first != self;
    // A list that holds only the player's own row gives no strip, and m_strip stays null, which
    // the other methods take as the sign. Once one friend is present, the player's row is shown
    // among the rest.
    if (!hasFriend) return;

    m_friends = ScrollingList::create(false);
    if (m_friends == nullptr) return;
    m_friends->setContentSize(engine::CCSize(0, 0));
    const engine::CCSize window = engine::CCDirector::sharedDirector()->getWinSize();
    m_strip = engine::CCLayerColor::create(engine::ccc4(0, 0, 0, 255), 2 * window.width, kStripHeight);
    addChild(m_strip, 30);

    TextManager& texts = TextManager::Instance();
    for (const GameProgress::FriendRow& row : it->second) {
        engine::CCNode* item = engine::CCNode::create();
        item->setContentSize(engine::CCSize(kItemSize, kItemSize));
        if (engine::CCSprite* picture = Avatar(row.first)) {
            // A picture 100 wide gets a scale of 0.5 to fill the 50-point item; one that reports
            // no width keeps its own scale, which avoids a division by zero.
            if (picture->getContentSize().width > 0) picture->setScale(kItemSize / picture->getContentSize().width);
            item->addChild(picture);
        }
        engine::CCLabelBMFont* score = engine::CCLabelBMFont::create(
            StringUtils::IntToString(static_cast<int>(row.second.score)).c_str(), texts.GetFontFile("fonts/small"));
        if (score != nullptr) {
            score->setPosition(CCPoint(0, -33));
            item->addChild(score);
        }
        m_friends->AddItem(item, true, 0);
    }
    const float n = static_cast<float>(it->second.size());
    m_friends->SetSize(engine::CCSize(window.width, 300));
    // The extent grows by one item width per row, the player's included: six rows give 50 * 6 -
    // 110 = 190.
    m_friends->scrollExtent = engine::CCSize(kItemSize * n - 110, 60);
    m_friends->setPosition(CCPoint(25, 42));
    ScreenUtils::NodeSetPosOnScreen(m_strip, ScreenUtils::AlignLeft | ScreenUtils::AlignBottom, CCPoint(0, 0), true);
    m_strip->addChild(m_friends);
    m_strip->setVisible(false);
    m_friends->clipping = false;
}

void LevelDetailPopup::OnShown() {
    if (m_strip == nullptr) return;
    // The resting place has to be read before the strip is moved, since it is the target of the
    // slide. The start lies 100 below it, more than the strip's height of 70, and the way back
    // takes a quarter of a second.
    const CCPoint place = m_strip->getPosition();
    m_strip->setVisible(true);
    m_strip->setPosition(place + CCPoint(0, -100));
    m_strip->runAction(engine::CCEaseSineOut::create(engine::CCMoveTo::create(0.25f, place)));
}

void LevelDetailPopup::Close(int immediate) {
    PopupWindow::Close(immediate);
    // The list is a child of the strip and goes with it, so both pointers are cleared together. A
    // repeated Close, or an OnShown that comes afterwards, then finds null and leaves the strip
    // alone.
    if (m_strip != nullptr) {
        m_strip->removeFromParentAndCleanup(true);
        m_strip = nullptr;
        m_friends = nullptr;
    }
}

}  // namespace game
