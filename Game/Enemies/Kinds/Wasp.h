#pragma once
// What the two wasps share: wings drawn as a figure of their own over the torso, a flight the wasp
// steps itself in every state but its hit, the place where its flight first chose, the leave it is
// sent on, and the buzz that sounds while one wasp of the kind is near the hero.
#include <string>
#include <vector>

#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class Wasp : public EnemyKind {
public:
    static constexpr float NearHero = 400.0f;  // design points

    struct Looks {
        std::string torsoPart;
        engine::CCPoint wingsOffset;  // from the torso
        float wingsScale;
        std::string buzzSound;
    };

    Wasp(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const std::string& name,
         const EnemyKindData& data, const Looks& looks, std::vector<Wasp*>& nearList)
        : EnemyKind(descriptor, std::move(context), name, data), m_looks(looks), m_nearList(nearList) {}
    ~Wasp() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    void ResetToIdle() override;
    void ApplyChieftainLook() override { SetSkin("chieftain"); }
    std::shared_ptr<OverlaySettings> CreateOverlay(int) override { return nullptr; }
    void PlayAttackSound(EnemyAttackType*) override {}

    FTCCharacter* GetWings() const { return m_wings; }
    bool IsNearHero() const { return m_nearHero; }
    bool IsLeaving() const { return m_leaving; }
    // The living wasps of the kind near the hero.
    const std::vector<Wasp*>& GetNearList() const { return m_nearList; }

protected:
    virtual void StepFlight(float dt) = 0;
    // Remembers where the flight first chose; the distance flown to the right since.
    float FlownSinceStart();
    // The idle state's entry: the flight animation.
    void PlayFlight();

    bool m_leaving = false;

private:
    void LeaveNearList();
    void UpdateBuzz();

    const Looks& m_looks;
    std::vector<Wasp*>& m_nearList;
    FTCCharacter* m_wings = nullptr;  // retained until the level takes the wasp out
    FTCSkeleton::PartRef m_torso{m_looks.torsoPart};  // the wings follow it
    engine::CCPoint m_startPoint{0.0f, 0.0f};
    bool m_startKnown = false;
    bool m_nearHero = false;
};

}  // namespace game
