#pragma once
// The large ranged enemy of the later worlds (kind 10), in the dark knight's figure: it shoots arrows
// with a bow it carries as a figure of its own, played on with every step and put on its fist before
// each drawing, and fights with a blade close up that otherwise hangs at its hip.
#include "Game/Enemies/Kinds/EnemyKind.h"

namespace game {

class DarkEldar : public EnemyKind {
public:
    static constexpr float BladeRange = 50.0f;    // design points; the bow from here on
    static constexpr float BowTurn = -115.0f;     // degrees added to the fist's rotation
    static constexpr int HipWeaponOverlay = 2;

    static const EnemyKindData& Data();
    static bool Register();

    DarkEldar(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : EnemyKind(descriptor, std::move(context), "darknight", Data()) {}
    ~DarkEldar() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    void SetupOutfit(FTCCharacter* figure) override;
    float GetAttackRange() override { return 300.0f; }
    void OnAnimationStart(FTCCharacter* skeleton, const std::string& animation) override;
    void OnAnimationFrame(FTCCharacter* skeleton, int frame) override;
    std::shared_ptr<OverlaySettings> CreateOverlay(int overlayId) override;
    AttackTypes GetAttackTypes() override;
    void PlayAttackSound(EnemyAttackType* attackType) override;
    void PlayAttackSwingSound(EnemyAttackType* attackType) override;
    float GetMoveSpeed() override { return 2.7f; }
    float GetMoveAnimationSpeed() override { return 2.4f; }

    FTCCharacter* GetBow() const { return m_bow; }
    // Puts the bow on the fist as the figure stands now (run before each drawing that follows a step).
    void PlaceBow();

private:
    void ForgetBowPlacement();

    FTCCharacter* m_bow = nullptr;  // retained until the level takes the eldar out
    bool m_bowToPlace = false;      // on the list of bows put on their fists before the drawing
    bool m_bowLying = false;        // the last step found the eldar lying: the bow fades with it
    static constexpr const char* kFist = "enemy_darknight_fist";
    FTCSkeleton::PartRef m_fist{kFist};  // the bow follows it
};

}  // namespace game
