/*
 * Carries out what enemy kinds have in common by reading the kind's data table: settings, random
 * looks, ragdoll pushes, the chieftain overlay and sounds. Derived kinds register animations
 * through here, which also finds out whether the figure really has them. One that is lacking marks
 * the enemy incomplete, and the report is shared by all enemies of the kind through a process-wide
 * set.
 */
#include "Game/Enemies/Kinds/EnemyKind.h"

#include <set>
#include <stdexcept>

#include "Engine/Base/ProgramState.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Services/IPlatformService.h"

namespace game {
namespace {

// "kind/animation" of each figure found lacking an animation: told once.
std::set<std::string>& ReportedMissingAnimations() {
    static std::set<std::string> reported;
    return reported;
}

// Clearing the set lets the same animation be reported again after a reset.
const bool kResetRegistered = engine::ProgramState::AddReset("enemies: missing animations told", engine::StateScope::kProcess,
                                                             [] { ReportedMissingAnimations().clear(); });

}  // namespace

std::shared_ptr<FTCSettings> EnemyKind::LoadSettings() { return FTCSettings::Load(m_data.settingsName); }

void EnemyKind::SetupOutfit(FTCCharacter* figure) {
    if (figure == nullptr) return;
    auto draw = [&](const std::vector<std::string>& table) {
        // An empty table draws no random number, so a kind without weapons uses one draw here, not
        // two.
        if (table.empty()) return;
        const std::string& look = table[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(table.size())))];
        // An empty name is a valid result of the draw and leaves the figure's own parts on.
        if (!look.empty()) figure->Skin().Apply(look);
    };
    draw(m_data.outfits);
    draw(m_data.weapons);
}

b2Vec2 EnemyKind::GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) {
    // A blow without a zone counts as zone 0; whatever is neither head nor torso takes the legs'
    // impulse.
    const int zone = attack.zone != nullptr ? attack.zone->zone : 0;
    const KindImpulse& impulse = zone == TargetZoneHead ? m_data.head : zone == TargetZoneTorso ? m_data.torso : m_data.legs;
    // The caller's bone stays as it was when the ragdoll has none of that name.
    if (CharacterRagdollBone* named = GetRagdollBone(impulse.bone)) bone = named;
    if (fatal && GetRagdoll() != nullptr) GetRagdoll()->BreakRandomJoints(impulse.joints, impulse.force, impulse.delay);
    // Drawn in separate statements to fix the order, x before y; as constructor arguments their
    // order would be unspecified, and a seeded run could differ.
    const float x = Random::Float(impulse.xMin, impulse.xMax);
    const float y = Random::Float(impulse.yMin, impulse.yMax);
    return b2Vec2(x, y);
}

std::shared_ptr<OverlaySettings> EnemyKind::CreateOverlay(int overlayId) {
    auto settings = std::make_shared<OverlaySettings>(0, m_data.ragdollAnimation, "");
    // Other ids still get settings, but with no entry, rather than null.
    if (overlayId == 0)
        settings->AddEntry(OverlayEntry(m_data.chieftainPart, engine::CCPoint(0, 0), engine::CCPoint(0, 0), 0.0f, true,
                                        m_data.chieftainSprite));
    return settings;
}

void EnemyKind::PlayHitSound() { SoundManager::Instance().PlayEffect(m_data.hitSound); }

void EnemyKind::PlayDeathSound() { SoundManager::Instance().PlayEffect(m_data.deathSound); }

void EnemyKind::PlayTauntSound() { SoundManager::Instance().PlayOwnedEffect(SoundOwnerKey(), m_data.tauntSound, false); }

void EnemyKind::AddKindAnimations(std::span<const FigureAnimationRow> rows) {
    for (const FigureAnimationRow& row : rows) AddKindAnimation(row.id, row.name);
}

void EnemyKind::AddKindAnimation(CharacterAnimationId id, const std::string& name, int hitFrame, float reach) {
    AddAnimation(id, name, hitFrame, reach);
    FTCCharacter* figure = GetSkeleton();
    if (figure == nullptr || figure->Animations().Has(name)) return;
    // Set before the check for an earlier report, so later enemies of the kind are incomplete too,
    // though only the first one reports, under a key such as
    // "Enemy::DarkKnight/darknight_battle_idle".
    m_lacksAnimation = true;
    if (!ReportedMissingAnimations().insert(m_data.typeName + "/" + name).second) return;
    ReportErrorToPlatform(std::runtime_error("the figure \"" + GetCharacterName() + "\" has no animation \"" + name + "\"; the kind is left out"),
                          "Making enemy: " + m_data.typeName, "EnemyKind::AddKindAnimation", __LINE__);
}

}  // namespace game
