#pragma once
// A crystal of one of four tiers (worth 1 to 4), drawn as a looping "ignis" animation. The crystals
// handed out and not yet collected are kept in one compact list, which is all the magnet looks at.
// The tier picker chooses the tier of every crystal the loader places.
#include <string>
#include <vector>

#include "Game/Pickables/Pickable.h"

namespace game {

class FTCCharacter;

class Crystal : public Pickable {
public:
    static constexpr const char* kTypeName = "Pickable::Crystal";

    Crystal(const PickableDescriptor& descriptor, std::unique_ptr<PickableContext>& context, std::string animation);
    ~Crystal() override;

    bool init() override;
    void Update(float dt) override;
    // A collected crystal waits for its segment to go with nothing to step, until it is handed
    // out again.
    bool HasStepWork() const override { return !m_collected || m_flying || m_sensorPending; }
    std::string GetName() const override { return kTypeName; }
    void OnRemove() override;
    void Deactivate() override;

    // The crystals out in a level and not yet collected, in no particular order.
    static const std::vector<Crystal*>& GetUncollected();

    int GetWorth() const { return m_worth; }
    const std::string& GetAnimationName() const { return m_animationName; }
    FTCCharacter* GetFigure() const { return m_figure; }

    // The name of the tier to place ("crystal1" ... "crystal4"). A tier holds for a whole group of
    // crystals: a new one is drawn for the first crystal ever and whenever `forceNew` (the group's
    // first crystal), weighted by the run's distance and the crystal upgrade.
    static const std::string& PickCrystalTier(bool forceNew);
    // The same draw, as the tier (0 to 3), and a tier's name.
    static int PickTier(bool forceNew);
    static const std::string& TierName(int tier);
    // The tier last drawn (0 to 3), -1 before the first draw; lives for the program.
    static int GetLastTier();
    static void SetLastTierForTesting(int tier);

protected:
    void OnActivated() override;
    void OnCollected() override;

private:
    void PlayLoop();
    void Enlist();
    void Delist();
    // The figure is the object's sprite too.
    void SetFigure(FTCCharacter* figure);

    FTCCharacter* m_figure = nullptr;  // first: beside the step flags the step reads with it
    std::string m_animationName;
    int m_worth = 0;
    int m_listSlot = -1;  // its place in the uncollected list, -1 when not in it
    // The figure may not be opaque: it faded at a pick-up, or it is new (a copy of a figure that
    // may have faded).
    bool m_faded = true;
};

}  // namespace game
