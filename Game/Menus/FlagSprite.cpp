/*
 * Draws one level's flag on the world map and turns short touches on it into a selection call. The
 * map first hands over path dots, lock and callback; Refresh then tears down and rebuilds the
 * sprites from stored progress, with dots and padlock on the parent node and the rest under the
 * flag itself. After that update() drives two things: the time since the last press, which
 * OnRelease compares with the tap limit, and the dot-by-dot reveal that Refresh starts for a newly
 * opened level. UpdateFriends can also run alone to swap the avatar.
 */
#include "Game/Menus/FlagSprite.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Services/FacebookAvatarDownloader.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/TouchArea.h"

namespace game {

namespace {

using engine::CCPoint;

constexpr int kStateLocked = 0;
constexpr int kStateOpen = 1;
constexpr int kStateCompleted = 2;
constexpr int kStateNewlyOpened = 3;

engine::CCSprite* Frame(const std::string& name) { return TextureManager::Instance().CreateSprite(name, 1); }

// A sprite action that breathes between two scales forever, each half with a sine-in ease.
engine::CCAction* Pulse(float firstScale, float firstSeconds, float secondScale, float secondSeconds) {
    return engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
        engine::CCEaseSineIn::create(engine::CCScaleTo::create(firstSeconds, firstScale)),
        engine::CCEaseSineIn::create(engine::CCScaleTo::create(secondSeconds, secondScale))));
}

void PressThunk(void* target, void*, void* args) {
    static_cast<FlagSprite*>(target)->OnPress(*static_cast<CCPoint*>(args));
}
void ReleaseThunk(void* target, void*, void* args) {
    static_cast<FlagSprite*>(target)->OnRelease(*static_cast<CCPoint*>(args));
}

}  // namespace

FlagSprite* FlagSprite::create(int levelIndex) {
    auto* flag = new FlagSprite();
    if (!flag->init(levelIndex)) {
        delete flag;
        return nullptr;
    }
    flag->autorelease();
    return flag;
}

bool FlagSprite::init(int levelIndex) {
    if (!engine::CCNodeRGBA::init()) return false;
    m_levelState = kStateLocked;
    m_levelIndex = levelIndex;
    return true;
}

void FlagSprite::onEnter() {
    engine::CCNodeRGBA::onEnter();
    scheduleUpdate();
}

void FlagSprite::onExit() {
    engine::CCNodeRGBA::onExit();
    unscheduleUpdate();
}

void FlagSprite::AddPathDot(const CCPoint& point, bool isLockDot) {
    // The index is taken before the push, so it names this very dot: marking the third one stores
    // 2. A later lock dot replaces an earlier one.
    if (isLockDot) m_lockDotIndex = static_cast<int>(m_dotPositions.size());
    m_dotPositions.push_back(point);
}

TouchArea* FlagSprite::MakeTouchArea(const engine::CCSize& size, const CCPoint& position) {
    TouchArea* area = TouchArea::create(size);
    if (area == nullptr) return nullptr;
    area->setPosition(position);
    area->onPress = {this, PressThunk};
    area->onRelease = {this, ReleaseThunk};
    return area;
}

void FlagSprite::Refresh() {
    // Only the flag's own children go here, which is why their pointers are nulled right after.
    // Dots and padlock hang on the map and are removed separately below.
    removeAllChildrenWithCleanup(true);
    m_banner = nullptr;
    m_bannerArea = nullptr;
    m_lockArea = nullptr;
    m_avatar = nullptr;
    m_friendId.clear();
    m_stars = 0;
    engine::CCNode* map = getParent();
    for (engine::CCSprite* dot : m_dotSprites)
        if (dot->getParent() != nullptr) dot->removeFromParentAndCleanup(true);
    m_dotSprites.clear();
    if (m_padlock != nullptr) {
        m_padlock->removeFromParentAndCleanup(true);
        m_padlock = nullptr;
    }

    GameProgress& progress = GameProgress::Instance();
    const LevelProgress* p = &progress.GetLevelProgress(m_levelIndex);
    m_worldOpen = progress.IsWorldOpen(m_levelIndex);
    if (p->state == kStateNewlyOpened) {
        m_dotsAnimating = true;
        m_nextDot = 0;
        progress.OpenLevel(m_levelIndex);
        p = &progress.GetLevelProgress(m_levelIndex);
    }
    const int state = p->state;

    if (state != kStateLocked && map != nullptr) {
        for (size_t n = 0; n < m_dotPositions.size(); ++n) {
            engine::CCSprite* dot = Frame("dot.png");
            if (dot == nullptr) continue;
            dot->setAnchorPoint(CCPoint(0, 1));
            dot->setPosition(m_dotPositions[n]);
            // During a reveal the dots start hidden and update() shows them. Otherwise a closed
            // world shows the path only up to its lock dot: with index 3, dots 0 to 3 are visible
            // and 4 onward are not; with -1 none are.
            dot->setVisible(!m_dotsAnimating && (m_worldOpen || static_cast<int>(n) <= m_lockDotIndex));
            m_dotSprites.push_back(dot);
            map->addChild(dot, 0);
        }
    }
    m_levelState = state;

    // Index 9 is level 10 and index 19 is level 20, both boss levels. A closed world takes the
    // lock image whatever the level's own state is.
    const bool boss = (m_levelIndex + 1) % 10 == 0;
    std::string image = boss ? "wrbanner_boss_done.png" : "wrbanner_done.png";
    if (state == kStateLocked || !m_worldOpen)
        image = boss ? "wrbanner_boss_lock.png" : "wrbanner_lock.png";
    else if (state == kStateOpen)
        image = boss ? "wrbanner_boss_progress.png" : "wrbanner_progress.png";
    m_banner = Frame(image);
    if (m_banner != nullptr) {
        m_banner->setAnchorPoint(CCPoint(0.5f, 0));
        addChild(m_banner, 1);
    }

    m_bannerArea = MakeTouchArea(engine::CCSize(40, 80), CCPoint(0, 20));
    if (m_banner != nullptr && state == kStateOpen && m_worldOpen) m_banner->runAction(Pulse(0.96f, 0.4f, 1.0f, 0.4f));
    if (m_bannerArea != nullptr) addChild(m_bannerArea, 0);

    if (m_banner != nullptr) {
        TextManager& texts = TextManager::Instance();
        engine::CCLabelBMFont* number = engine::CCLabelBMFont::create(
            StringUtils::IntToString(m_levelIndex + 1).c_str(), texts.GetFontFile("fonts/small"));
        if (number != nullptr) {
            number->setPosition(CCPoint(12.5f, 20.5f));
            number->setRotation(-19);
            number->setScale(0.8f);
            if (state == kStateLocked) number->setColor(engine::ccc3(165, 147, 137));
            m_banner->addChild(number, 1);
        }
    }

    if (state == kStateCompleted) {
        int n = 0;
        // Each of the low three bits of quest is worth one star. A value of 5 (binary 101) gives n
        // = 2, and row 2 of kX puts the stars at x -7 and 7.
        for (int bit = 0; bit < 3; ++bit)
            if ((p->quest >> bit) & 1) ++n;
        static const float kX[4][3] = {{0, 0, 0}, {0, 0, 0}, {-7, 7, 0}, {-15, 0, 15}};
        for (int i = 0; i < n; ++i) {
            engine::CCSprite* star = Frame("star_on.png");
            if (star == nullptr) continue;
            star->setPosition(CCPoint(kX[n][i], -4));
            star->runAction(Pulse(1.05f, 0.2f, 0.95f, 0.4f));
            addChild(star, 2);
        }
        m_stars = n;
    }

    if (m_hasLock && !m_worldOpen && map != nullptr) {
        m_padlock = Frame("map_lock.png");
        if (m_padlock != nullptr) {
            m_padlock->setPosition(m_lockPosition + CCPoint(5, -2));
            map->addChild(m_padlock, 5);
        }
        // The padlock is placed in map coordinates, but its touch area is a child of the flag, so
        // the flag's position is subtracted. A lock at (105, 60) and a flag at (80, 40) give a
        // padlock at (110, 58) and an area at (30, 18).
        m_lockArea = MakeTouchArea(engine::CCSize(30, 50), m_lockPosition + CCPoint(5, -2) - getPosition());
        if (m_lockArea != nullptr) addChild(m_lockArea, 0);
        if (m_bannerArea != nullptr) m_bannerArea->enabled = false;
    }
    UpdateFriends();
}

void FlagSprite::UpdateFriends() {
    const auto& byLevel = GameProgress::Instance().GetFriendsByLevel(false);
    auto it = byLevel.find(m_levelIndex);
    if (it == byLevel.end() || it->second.empty()) return;
    const GameProgress::FriendRow& best = it->second.front();
    // The same friend keeps the picture already shown. m_friendId is set only once a picture is
    // up, so a file that was absent is looked for again on the next call.
    if (m_avatar != nullptr && m_friendId == best.first) return;
    if (m_avatar != nullptr) {
        m_avatar->removeFromParentAndCleanup(true);
        m_avatar = nullptr;
        m_friendId.clear();
    }
    if (best.second.score == 0) return;
    const std::string path = FacebookAvatarDownloader::GetAvatarPath(best.first);
    if (!engine::CCFileUtils::sharedFileUtils()->isFileExist(path)) return;
    engine::CCSprite* avatar = engine::CCSprite::create(path.c_str());
    if (avatar == nullptr || avatar->getContentSize().width <= 0) return;
    avatar->setScale(15.f / avatar->getContentSize().width);
    avatar->setPosition(CCPoint(15, 14));
    addChild(avatar, 0);
    m_avatar = avatar;
    m_friendId = best.first;
}

void FlagSprite::OnPress(const CCPoint& point) {
    m_pressTime = 0;
    m_pressPoint = point;
}

void FlagSprite::OnRelease(const CCPoint& point) {
    if (m_pressTime >= kTapSeconds) return;
    const CCPoint d = point - m_pressPoint;
    // The limit itself is already too far: a move of (6, 8) gives 36 + 64 = 100 and is refused,
    // while (6, 7) gives 85 and counts as a tap.
    if (d.x * d.x + d.y * d.y >= kTapDistanceSq) return;
    // A locked banner answers too: the map says why it is locked.
    if (m_selectionTarget != nullptr && m_selection != nullptr) {
        int index = m_levelIndex;
        m_selection(m_selectionTarget, this, &index);
    }
}

void FlagSprite::update(float dt) {
    engine::CCNodeRGBA::update(dt);
    m_pressTime += dt;
    if (!m_dotsAnimating) return;
    if (m_dotTimer > kDotSeconds) {
        if (m_nextDot < static_cast<int>(m_dotSprites.size())) {
            // The reveal is switched off before the lock dot is shown, so that dot still appears
            // and is the last one; the path beyond it stays hidden.
            if (!m_worldOpen && m_lockDotIndex != -1 && m_nextDot == m_lockDotIndex) m_dotsAnimating = false;
            engine::CCSprite* dot = m_dotSprites[m_nextDot];
            dot->setVisible(true);
            dot->setScale(0);
            dot->runAction(engine::CCEaseElasticOut::create(engine::CCScaleTo::create(0.3f, 1.0f), 0.75f));
            ++m_nextDot;
        } else {
            m_dotsAnimating = false;
        }
        m_dotTimer = 0;
    }
    // Time is added after the check, and whatever exceeds kDotSeconds is dropped at the reset.
    // With frames of 0.1 s the timer reaches 0.2, which is not enough, then 0.3, so a dot appears
    // every third frame.
    if (m_dotsAnimating) m_dotTimer += dt;
}

}  // namespace game
