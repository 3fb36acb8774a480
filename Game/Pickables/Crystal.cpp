#include "Game/Pickables/Crystal.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Foundation/Random.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"

namespace game {
namespace {

constexpr const char* kFigure = "ignis";
constexpr int kLoopFromRandomFrame = 0x12;
constexpr int kCrystalUpgrade = 310;
int g_lastTier = -1;
std::vector<Crystal*> g_uncollected;  // each crystal leaves it when it goes

// The tier drawn is kept until a new one is asked for; a new process starts with none.
const bool kResetRegistered =
    engine::ProgramState::AddReset("pickables: crystal tier", engine::StateScope::kProcess, [] { g_lastTier = -1; });

}  // namespace

Crystal::Crystal(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context,
                 std::string animation)
    : Pickable(descriptor, context), m_animationName(std::move(animation)) {}

Crystal::~Crystal() {
    Delist();
    if (m_sprite != nullptr) {
        if (m_sprite->getParent() != nullptr) m_sprite->removeFromParentAndCleanup(true);
        m_sprite->release();
        SetFigure(nullptr);
    }
}

void Crystal::SetFigure(FTCCharacter* figure) {
    m_figure = figure;
    m_sprite = figure;
}

bool Crystal::init() {
    FTCCharacter* figure = FTCPrototypeCache::Create(kFigure, kFigure, FTCCharacter::kLoadBinary, nullptr);
    if (m_context && m_context->preloadOnly) return false;  // the animation is cached now
    if (!Pickable::init()) return false;
    if (figure != nullptr) {
        SetFigure(figure);
        figure->retain();
        PlayLoop();
    }
    m_worth = m_value;
    return true;
}

void Crystal::PlayLoop() {
    if (FTCCharacter* figure = GetFigure()) {
        figure->PlayAnimation(m_animationName, kLoopFromRandomFrame, 0.0f, engine::CCPoint(0.0f, 0.0f), 0);
    }
}

void Crystal::OnActivated() {
    // A reused crystal faded out at its last pick-up; one never picked up is still opaque.
    if (m_faded) {
        if (FTCCharacter* figure = GetFigure()) figure->setOpacity(255);
        m_faded = false;
    }
    PlayLoop();
    RunStatistics::Instance().CountLevelCrystals(m_worth);
    Enlist();
    StepWorkChanged();  // not collected any more
}

void Crystal::OnRemove() {
    Delist();
    Pickable::OnRemove();
}

const std::vector<Crystal*>& Crystal::GetUncollected() { return g_uncollected; }

void Crystal::Enlist() {
    if (m_listSlot >= 0) return;
    m_listSlot = static_cast<int>(g_uncollected.size());
    g_uncollected.push_back(this);
}

// The last crystal of the list takes the slot: O(1), the order does not matter.
void Crystal::Delist() {
    if (m_listSlot < 0) return;
    Crystal* last = g_uncollected.back();
    g_uncollected[static_cast<size_t>(m_listSlot)] = last;
    last->m_listSlot = m_listSlot;
    g_uncollected.pop_back();
    m_listSlot = -1;
}

void Crystal::Update(float dt) {
    Pickable::Update(dt);
    // The pick-up stopped the figure (OnCollected), which then only fades out by an action: a
    // collected crystal waiting for its segment to go has nothing to step.
    if (m_collected) return;
    if (m_figure != nullptr) m_figure->Update(dt);
}

void Crystal::OnCollected() {
    Delist();
    StepWorkChanged();  // the figure stops below: the level may leave the crystal out of its step
    RunStatistics::Instance().AddCrystals(m_worth, false, false, true);
    if (FTCCharacter* figure = GetFigure()) {
        m_faded = true;
        figure->Fade().To(0.1f, 0, nullptr);
        figure->StopAnimation();
    }
}

void Crystal::Deactivate() {
    Delist();
    Pickable::Deactivate();
    if (m_sprite != nullptr) {
        if (m_sprite->getParent() != nullptr) m_sprite->removeFromParentAndCleanup(true);
        m_sprite->release();
        SetFigure(nullptr);
    }
}

const std::string& Crystal::TierName(int tier) {
    static const std::string names[] = {"crystal1", "crystal2", "crystal3", "crystal4"};
    return names[tier];
}

const std::string& Crystal::PickCrystalTier(bool forceNew) { return TierName(PickTier(forceNew)); }

int Crystal::PickTier(bool forceNew) {
    if (g_lastTier != -1 && !forceNew) return g_lastTier;
    g_lastTier = Random::Int(0, 4);
    const float level = static_cast<float>(Inventory::Instance().GetCount(kCrystalUpgrade));
    const float d = RunStatistics::Instance().GetDistance();
    float w1 = 100.0f, w2 = 0.0f, w3 = 0.0f, w4 = 0.0f;
    if (d > 150.0f) {
        w2 = 30.0f + 2.0f * level;
        w1 = 100.0f - w2;
    }
    if (d > 350.0f) {
        w2 = 20.0f + 2.0f * level;
        w3 = 15.0f + 2.0f * level;
        w1 = 100.0f - w2 - w3;
    }
    if (d > 600.0f) {
        w2 = 20.0f + 2.0f * level;
        w3 = 15.0f + 2.0f * level;
        w4 = 10.0f + 2.0f * level;
        w1 = 100.0f - w2 - w3 - w4;
    }
    const float r = static_cast<float>(Random::Int(0, 100));
    if (r <= w1)
        g_lastTier = 0;
    else if (r <= w1 + w2)
        g_lastTier = 1;
    else if (r <= w1 + w2 + w3)
        g_lastTier = 2;
    else if (r <= w1 + w2 + w3 + w4)
        g_lastTier = 3;
    return g_lastTier;
}

int Crystal::GetLastTier() { return g_lastTier; }

void Crystal::SetLastTierForTesting(int tier) { g_lastTier = tier; }

}  // namespace game
