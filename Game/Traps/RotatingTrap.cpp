/*
 * Gives a trap its decorative arm and recycles arms through a process-wide pool keyed by an
 * integer, here the arm's length. On init an arm is taken from the pool or built, detached from
 * its old layer, reset and added to the new one; on removal it goes back, still attached to the
 * old layer. A trap without an arm is valid, so the methods that use it check for it first. The
 * pool is emptied when a level is left and on a process state reset.
 */
#include "Game/Traps/RotatingTrap.h"

#include <deque>
#include <map>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/LevelFramework/LevelKindHooks.h"

namespace game {
namespace {

// Never destroyed: its arms hold engine nodes, which must not be released after the engine is gone.
std::map<int, std::deque<std::unique_ptr<Chain>>>& ArmPool() {
    static auto* pool = new std::map<int, std::deque<std::unique_ptr<Chain>>>();
    return *pool;
}

constexpr int kArmPlayFlags = FTCCharacter::kLoop | FTCCharacter::kNoSeamInterpolation;
// The middle pieces sit this much lower than the start piece's height, which hides the seam
// between them.
constexpr float kPieceOverlap = 0.75f;  // design points

FTCCharacter* NewPiece() {
    return FTCPrototypeCache::Create(RotatingTrap::kPieceFigure, RotatingTrap::kPieceFigure, FTCCharacter::kLoadBinary,
                                      nullptr);
}

}  // namespace

// Detaching comes before the release, since the release may free the node. The middle pieces are
// children and go with it; a chain whose builder failed has nothing to free.
Chain::~Chain() {
    if (construction == nullptr) return;
    construction->removeFromParentAndCleanup(true);
    construction->release();
}

void Chain::Update(float dt) {
    if (animating && construction != nullptr) {
        construction->Update(dt);
        for (FTCCharacter* piece : middlePieces) piece->Update(dt);
    }
    // The switch is read after the pieces have been updated, so even with it off an arm gets one
    // update and a proper pose. A missing entry counts as on. Nothing here sets the flag back, so
    // an arm stays still through later uses from the pool.
    const std::map<int, bool>& switches = GraphicsSwitches::Instance();
    auto it = switches.find(RotatingTrap::kArmAnimationSwitch);
    if (it != switches.end() && !it->second) animating = false;
}

void Chain::SetPaused(bool paused) {
    if (construction == nullptr) return;
    construction->GetState().paused = paused;
    // Each piece has its own animation state, so pausing the parent alone would leave the middle
    // pieces moving.
    for (FTCCharacter* piece : middlePieces) piece->GetState().paused = paused;
}

RotatingTrap::~RotatingTrap() = default;

bool RotatingTrap::init() {
    if (!Trap::init()) return false;
    StringUtils::FromString(m_length, Properties::Get(m_properties, "length", "0"));
    m_randomInitialRotation = m_properties.count("randominitrotation") != 0;
    // Zero, negative or absent lengths mean no arm, and init still succeeds.
    if (m_length <= 0) {
        m_length = 0;
        return true;
    }
    // With the length as the key, a pooled arm already has the right number of middle pieces and
    // needs no rebuilding.
    m_arm = TakeArm(m_length, &RotatingTrap::BuildArm);
    if (!m_arm) return true;
    // A pooled arm still sits in the layer of its last trap, and may carry that trap's flip.
    m_arm->construction->removeFromParentAndCleanup(false);
    m_arm->construction->setRotation(0.0f);
    m_arm->construction->PlayAnimation("construction_start_complet", kArmPlayFlags, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
    if (m_layer != nullptr) m_layer->AddSprite(m_arm->construction, 1, 1);
    // The qualified call keeps an override in a derived class from running before that class has
    // finished its own init. The step of 0.1 s puts the pieces into their first pose.
    RotatingTrap::Update(0.1f);
    return true;
}

void RotatingTrap::setPosition(const engine::CCPoint& position) {
    Trap::setPosition(position);
    // The arm lives in the segment's layer, so it takes the local position and not the world
    // position passed in.
    if (m_arm && m_context) m_arm->construction->setPosition(m_context->localPosition);
}

void RotatingTrap::Update(float dt) {
    Trap::Update(dt);
    if (m_arm) m_arm->Update(dt);
}

void RotatingTrap::OnRemove() {
    GameObject::OnRemove();
    // The move leaves the member null, so later calls on this trap can't touch an arm that another
    // trap may have taken over.
    if (m_arm) ReturnArm(m_length, std::move(m_arm));
}

void RotatingTrap::SetFlippedY(bool flipped) {
    // The middle pieces are children of the start piece, so one rotation turns the whole arm.
    if (m_arm) m_arm->construction->setRotation(flipped ? 180.0f : 0.0f);
}

void RotatingTrap::SetArmed(bool armed) {
    Trap::SetArmed(armed);
    if (m_arm) m_arm->SetPaused(!armed);
}

// The builder must leave one retained reference on the start piece, because the chain's destructor
// releases it. If it makes no start piece, the empty chain is dropped and the caller gets null.
std::unique_ptr<Chain> RotatingTrap::TakeArm(int key, const ArmBuilder& builder) {
    std::deque<std::unique_ptr<Chain>>& list = ArmPool()[key];
    if (!list.empty()) {
        std::unique_ptr<Chain> arm = std::move(list.front());
        list.pop_front();
        return arm;
    }
    auto arm = std::make_unique<Chain>();
    builder(*arm, key);
    if (arm->construction == nullptr) return nullptr;
    return arm;
}

void RotatingTrap::ReturnArm(int key, std::unique_ptr<Chain> arm) {
    // Added at the back while TakeArm takes from the front, so the arm that has waited longest is
    // used first.
    if (arm) ArmPool()[key].push_back(std::move(arm));
}

// Tints are applied only while an arm is built, so emptying the pool between levels also keeps one
// level's colours out of the next.
void RotatingTrap::ClearSpritePool() { ArmPool().clear(); }

namespace {
// The arms the removed traps handed back go with the level, or with a test that stopped in it.
const bool hooked = LevelKindHookRegistry::Register("rotating trap", {.atLeave = &RotatingTrap::ClearSpritePool});
const bool kResetRegistered =
    engine::ProgramState::AddReset("traps: rotating arms", engine::StateScope::kProcess, &RotatingTrap::ClearSpritePool);
}  // namespace

size_t RotatingTrap::GetPooledArmCount(int key) {
    // Uses find, because indexing would add an empty list for a key that is merely asked about.
    auto it = ArmPool().find(key);
    return it != ArmPool().end() ? it->second.size() : 0;
}

void RotatingTrap::TintParts(FTCCharacter* character) {
    // Accepts null so that callers can pass a piece whose creation failed.
    if (character == nullptr) return;
    ILevelObjectHost* host = ILevelObjectHost::Current();
    for (const auto& [name, part] : character->GetParts()) {
        if (part == nullptr) continue;
        const int index = name.find("chain") != std::string::npos ? 1 : 0;
        part->setColor(host != nullptr ? host->GetLevelColor(index, 0xFFFFFF) : engine::ccc3(255, 255, 255));
    }
}

void RotatingTrap::BuildArm(Chain& arm, int length) {
    arm.construction = NewPiece();
    if (arm.construction == nullptr) return;
    // This is the reference the chain releases; it keeps the arm alive while it is in no layer.
    arm.construction->retain();
    int startHeight = 0;
    // The sum is cut to a whole number after each part: heights of 20.6 and 10.7 give 20, then 30.
    for (const auto& [name, part] : arm.construction->GetParts()) {
        if (part != nullptr && (name == "construction_01" || name == "construction_start"))
            startHeight = static_cast<int>(static_cast<float>(startHeight) + part->getContentSize().height);
    }
    TintParts(arm.construction);
    for (int i = 0; i < length; ++i) {
        FTCCharacter* piece = NewPiece();
        // A failed piece ends the stack early; the shorter arm is still used.
        if (piece == nullptr) break;
        piece->PlayAnimation("construction_midle_complet", kArmPlayFlags, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
        arm.construction->addChild(piece);
        FTCSprite* middle = piece->GetPart("construction_02");
        const float h = middle != nullptr ? middle->getContentSize().height : 0.0f;
        // With a start height of 30 and middle parts 25 high, the pieces sit at 29.25, 54.25,
        // 79.25 and so on. If the part is not found, the height is 0 and all pieces share the
        // first place.
        piece->setPosition(engine::CCPoint(0.0f, static_cast<float>(startHeight) - kPieceOverlap + h * static_cast<float>(i)));
        arm.middlePieces.push_back(piece);
        TintParts(piece);
    }
}

const std::string& RotatingTrap::IdleSound() {
    static const std::string name = "rotating_blades_idle";
    return name;
}

int32_t RotatingTrap::IdleSoundOwner() {
    // One key for all users makes the loop a shared one. The standard promises equal hashes only
    // within one run of the program, so the value must not be stored.
    static const int32_t owner = static_cast<int32_t>(std::hash<std::string>{}("GameObject"));
    return owner;
}

}  // namespace game
