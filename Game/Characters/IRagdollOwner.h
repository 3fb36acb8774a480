#pragma once
// What a character's ragdoll needs of the character that owns it. The character base implements
// it; tests use a small stand-in.
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "Engine/engine.h"

namespace game {

struct AttackData;
class FTCCharacter;
class FTCSettings;
class IContactListener;
class RagdollDesc;
struct CharacterRagdollBone;
struct StandingUpData;

class IRagdollOwner {
public:
    virtual FTCCharacter* GetRagdollFigure() const = 0;    // the displayed figure with its parts
    virtual engine::CCNode* GetRagdollNode() = 0;          // position (design points) and facing
    virtual b2Body* GetRagdollMainBody() const = 0;        // the character's own body, may be null
    virtual IContactListener* GetRagdollContactListener() = 0;
    virtual std::shared_ptr<FTCSettings> LoadRagdollSettings() = 0;
    virtual std::string GetRagdollTypeName() const = 0;    // the figure cache key ("Enemy::Orc")
    virtual std::string GetRagdollFigureName() const = 0;  // the name the figure files carry
    virtual std::string GetRagdollAnimationName() const = 0;  // a variant of the ragdoll animation
    virtual bool IsRagdollOwnerEnemy() const = 0;
    virtual bool IsRagdollOwnerDead() const = 0;
    // The owner's current state is the ragdoll state: only then does the trigger probe follow.
    virtual bool IsRagdollOwnerLying() const = 0;
    // The kind may edit the copy of the description before the bones are built.
    virtual void PrepareRagdoll(unsigned mode, RagdollDesc& description) = 0;
    // The push of a blow on the ragdoll (N·s); the kind may pick another bone (`bone` starts as
    // the root) and break joints on a fatal blow.
    virtual b2Vec2 GetHitImpulse(const AttackData& attack, bool fatal, CharacterRagdollBone*& bone) = 0;
    // The kind's last word on that push, after it was turned to face the attacker and scaled.
    virtual b2Vec2 AdjustHitImpulse(const AttackData& attack, const b2Vec2& impulse) = 0;
    // The ragdoll has faded away: release it and fade the attached nodes.
    virtual void DisappearFromRagdoll() = 0;
    // The ragdoll has ended: go to the standing-up state with this record.
    virtual void OnRagdollStoodUp(const std::shared_ptr<StandingUpData>& data) = 0;

protected:
    ~IRagdollOwner() = default;
};

}  // namespace game
