/*
 * Passes the run's requests on to the current level's HUD, the sound manager, the game controller
 * and the level session, and copies the reward and health numbers of enemy and boss kinds out of
 * their factories. It has no fields, so each call finds its target afresh and follows a change of
 * level or hero. Where there is no HUD, hero or descriptor, the call does nothing or returns
 * default values.
 */
#include "Game/Level/Scene/LevelRunContext.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/BossFactory.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Menus/UserInterfaceLayer.h"

namespace game {
namespace {

// Null between levels and also while the level has no HUD, so callers need just one test.
UserInterfaceLayer* CurrentHud() {
    LevelBase* level = LevelSession::Instance().GetCurrentLevel();
    return level != nullptr ? level->GetLayers().GetHud() : nullptr;
}

}  // namespace

void LevelRunContext::QueueHudCrystals(int32_t amount) {
    // Without a HUD the amount is dropped, not saved for a later one; the same goes for the score.
    if (UserInterfaceLayer* hud = CurrentHud()) hud->QueueCrystalGain(amount);
}

void LevelRunContext::QueueHudScore(int32_t amount) {
    if (UserInterfaceLayer* hud = CurrentHud()) hud->QueueScoreGain(amount);
}

void LevelRunContext::PlayEffect(const char* name) { SoundManager::Instance().PlayEffect(name); }

void LevelRunContext::PlayOwnedEffect(int32_t owner, const char* name) {
    SoundManager::Instance().PlayOwnedEffect(owner, name, false);
}

void LevelRunContext::StopOwnedEffect(int32_t owner, const char* name) {
    SoundManager::Instance().StopOwnedEffect(owner, name);
}

bool LevelRunContext::IsSurvival() const { return GameController::Instance().IsSurvival(); }
bool LevelRunContext::IsBossEscaped() const { return GameController::Instance().GetBossCountdown().IsTimedOut(); }
int32_t LevelRunContext::GetAdventureLevelIndex() const { return LevelSession::Instance().GetAdventureLevelIndex(); }

void LevelRunContext::StandUpHero() {
    if (Character* hero = GameController::Instance().GetHero()) hero->StandUp(0.5f);
}

// Both hold input state, so both are reset: clearing one alone would leave the other's earlier
// input in place.
void LevelRunContext::ClearHeroControls() {
    HeroController::Instance()->Clear();
    SwipeTracker::Instance().Reset();
}

// Copies the kind's row field by field. A kind without a descriptor gets KillValues as
// constructed, and the check comes before GetDescriptor so that no missing row is asked for.
KillValues LevelRunContext::GetEnemyValues(EnemyType kind) const {
    KillValues values;
    const EnemyFactory& factory = EnemyFactory::Instance();
    if (!factory.HasDescriptor(kind)) return values;
    const EnemyDescriptor& row = factory.GetDescriptor(kind);
    values.experienceFactor = row.experienceFactor;
    values.scoreFactor = row.scoreFactor;
    values.crystalFactor = row.crystalFactor;
    values.killAchievementKind = row.killAchievementId;
    values.killQuestId = row.killQuestId;
    values.hpBase = row.hpBase;
    values.hpPerLevel = row.hpPerLevel;
    values.hpMin = row.hpMin;
    values.hpMax = row.hpMax;
    // The first variant's health factor serves as the reward factor: variants with 3 and 5 give 3,
    // and the second is not looked at. A kind with no variants gets 1, which also keeps front()
    // from being called on an empty list.
    values.chieftainRewardFactor = row.chieftainVariants.empty() ? 1.0f : row.chieftainVariants.front().hpFactor;
    return values;
}
// Works as for enemies, but the achievement, quest and chieftain fields are not set here and keep
// KillValues' defaults.
KillValues LevelRunContext::GetBossValues(BossType kind) const {
    KillValues values;
    const BossFactory& factory = BossFactory::Instance();
    if (!factory.HasDescriptor(kind)) return values;
    const BossDescriptor& row = factory.GetDescriptor(kind);
    values.experienceFactor = row.experienceFactor;
    values.scoreFactor = row.scoreFactor;
    values.crystalFactor = row.crystalFactor;
    values.hpBase = row.hpBase;
    values.hpPerLevel = row.hpPerLevel;
    values.hpMin = row.hpMin;
    values.hpMax = row.hpMax;
    return values;
}

}  // namespace game
