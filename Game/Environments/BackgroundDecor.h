#pragma once
// One kind of background decoration (a cage, a torso on a rope, a statue, a fountain): a sprite
// with optional random child parts, a rope to hang from the top of the screen and swing, random
// position offsets and a particle effect. The zone backgrounds keep lists of these records, pick
// one and build its node with the look of the layer it goes on; placing the node is theirs.
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

class ParticleSystemQuad;

// The look of the decorations of one layer.
struct DecorDesc {
    engine::ccColor3B color{255, 255, 255};  // node, rope, parts; start and end colour of particles
    float scaleMin = 1.f;                    // node scale drawn from [min, max)
    float scaleMax = 1.f;
    float ropeScaleX = 0.f;                  // rope x scale = node scale x this
};

// One child part; offsets are design points from the node's lower left corner (or its centre).
struct DecorPart {
    DecorPart(std::string name_, const engine::CCPoint& offset_, bool randomFlip_)
        : name(std::move(name_)), offset(offset_), randomFlip(randomFlip_) {}
    std::string name;
    engine::CCPoint offset;
    bool randomFlip;
};

class BackgroundDecor {
public:
    BackgroundDecor(std::string name_, int partChance_, bool centerParts_)
        : name(std::move(name_)), partChance(partChance_), centerParts(centerParts_) {}

    // The node, not yet added anywhere; `position` gets the random offsets (and, hanging, the
    // screen height). Null when the frame is in no loaded sheet (or the figure's files are missing).
    engine::CCSprite* CreateSprite(const DecorDesc& desc, engine::CCPoint& position) const;
    // The decoration's particle system at (0, 0) with free particles in the look's colour, or
    // null when it has none or the file cannot be read.
    ParticleSystemQuad* CreateParticle(const DecorDesc& desc) const;

    // Hangs the kind on a rope of a length drawn from [ropeMin, ropeMax) (design points).
    BackgroundDecor& SetHanging(float ropeMin, float ropeMax, const engine::CCPoint& ropeOffset);
    BackgroundDecor& AddPartGroups(const std::vector<std::vector<DecorPart>>& groups);
    BackgroundDecor& SetOffsetX(float min, float max);

    std::string name;
    std::vector<std::vector<DecorPart>> partGroups;  // one alternative of a group is added by chance
    int partChance;                                  // percent per group
    bool centerParts;
    std::string particle;
    float offsetXMin = 0.f, offsetXMax = 0.f;
    float offsetYMin = 0.f, offsetYMax = 0.f;
    bool hanging = false;
    engine::CCPoint ropeOffset;
    float ropeMin = 0.f, ropeMax = 0.f;
    // A skeletal figure (its files and cache key are `name`) playing `animation` in a loop, in
    // place of the sprite.
    bool animated = false;
    std::string animation;
};

// A decoration on a rope from the top of the screen: its frame, its rope's length range and the
// rope's offset from the frame (design points); a cage may carry a torso part.
struct HangingDecorRow {
    const char* name;
    float ropeMin, ropeMax, ropeY;
    bool cage;
};
// The cages and bodies on ropes over the forest, the cave and the swamp; a zone may give them
// longer ropes (design points added to the longest).
std::vector<HangingDecorRow> CagesAndBodies(float longerRopes = 0.f);
// The torso a cage may carry: one of two, the second `secondTorsoY` points up the cage.
std::vector<std::vector<DecorPart>> CageTorsos(float secondTorsoY);
// The decorations of the rows, each hung up to 100 points either side of the place asked for, the
// cages with their parts and every one with the particle effect, if any.
std::vector<BackgroundDecor> MakeHangingDecor(const std::vector<HangingDecorRow>& rows,
                                              const std::vector<std::vector<DecorPart>>& cageParts,
                                              const std::string& particle = "");

// Removes and returns a uniformly chosen element, keeping the others' order; throws "Unexpected
// error: Invalid index to vector." on an empty bag.
std::string TakeRandomElement(std::vector<std::string>& bag);
int TakeRandomElement(std::vector<int>& bag);

}  // namespace game
