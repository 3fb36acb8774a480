#pragma once
// The shape every enemy kind shares: its names, looks, sounds, ragdoll pushes and chieftain look
// come from one table of the kind, and the kind's own class adds its animations, hit zones, body
// size, speeds and whatever behaviour of its own it has.
#include <span>
#include <string>
#include <vector>

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/OgreFigure.h"

namespace game {

// The ragdoll's push when a blow lands on a zone: the bone, the joints broken by a killing blow
// and the ranges the push is drawn from (N·s).
struct KindImpulse {
    std::string bone;
    int joints = 0;
    float force = 0.0f;
    float delay = 0.0f;  // seconds
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
};

struct EnemyKindData {
    std::string typeName;      // "Enemy::Orc": the figure's cache key
    std::string settingsName;  // "<name>_bones.xml"
    std::vector<std::string> outfits;  // the first is "": the figure's own parts
    std::vector<std::string> weapons;
    std::string hitSound, deathSound, tauntSound;
    KindImpulse head, torso, legs;
    std::string ragdollAnimation;  // the overlays' pose
    std::string chieftainPart, chieftainSprite;
};

class EnemyKind : public Enemy {
public:
    EnemyKind(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const std::string& name,
              const EnemyKindData& data)
        : Enemy(descriptor, std::move(context), name), m_data(data) {}

    std::string GetName() const override { return m_data.typeName; }
    std::shared_ptr<FTCSettings> LoadSettings() override;
    void SetupOutfit(FTCCharacter* figure) override;
    b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) override;
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    void PlayHitSound() override;
    void PlayDeathSound() override;
    void PlayTauntSound() override;

    const EnemyKindData& GetKindData() const { return m_data; }
    bool IsComplete() const override { return !m_lacksAnimation; }

protected:
    // Registers the animation; a name the figure's files lack is reported once per kind and leaves
    // the enemy incomplete.
    void AddKindAnimation(CharacterAnimationId id, const std::string& name, int hitFrame = 0, float reach = 0.0f);
    // The rows in order, none of them a hit.
    void AddKindAnimations(std::span<const FigureAnimationRow> rows);

    const EnemyKindData& m_data;
    bool m_lacksAnimation = false;
};

}  // namespace game
