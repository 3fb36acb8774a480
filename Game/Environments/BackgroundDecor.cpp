/*
 * Builds randomly varied background sprites from a reusable description. The setters and
 * MakeHangingDecor fill in a BackgroundDecor; CreateSprite then draws scale, flip, offset, rope
 * and parts afresh on each call, and CreateParticle makes the matching effect in the same colour.
 * Rope lengths and sideways offsets are scaled to the screen when they are set, part offsets only
 * when a sprite is built, so the scale mode must be settled before the setters run.
 */
#include "Game/Environments/BackgroundDecor.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// Draws without putting back: an entry cannot come up again until the caller refills the bag,
// though equal entries count separately. An empty bag ends in the throw, which carries a C string
// and not a std::exception.
template <typename T>
T TakeFrom(std::vector<T>& bag) {
    const int32_t i = Random::Int(0, static_cast<int32_t>(bag.size()));
    if (bag.empty() || i < 0 || static_cast<size_t>(i) >= bag.size()) throw "Unexpected error: Invalid index to vector.";
    T element = bag[static_cast<size_t>(i)];
    bag.erase(bag.begin() + i);
    return element;
}


// A fresh swing each time the node enters the stage, out of step with the others.
void StartSwing(engine::CCNode* node) {
    const float d = Random::Float(3.f, 7.f);
    auto* swing = engine::CCRepeatForever::create(engine::CCSequence::create(
        engine::CCEaseSineInOut::create(engine::CCRotateTo::create(d, -3.f)),
        engine::CCEaseSineInOut::create(engine::CCRotateTo::create(d, 3.f)), nullptr));
    node->runAction(swing);
    // The first step of an interval action only starts its clock, whatever time it is given. The
    // second one then moves the swing to a random point of its first leg.
    swing->step(0.f);
    swing->step(Random::Float(0.f, d));
}

}  // namespace

std::string TakeRandomElement(std::vector<std::string>& bag) { return TakeFrom(bag); }
int TakeRandomElement(std::vector<int>& bag) { return TakeFrom(bag); }

BackgroundDecor& BackgroundDecor::SetHanging(float min, float max, const engine::CCPoint& offset) {
    const int mode = ScreenUtils::CurrentScaleMode;
    hanging = true;
    ropeMin = min * ScreenUtils::GetScaleY(mode);
    ropeMax = max * ScreenUtils::GetScaleY(mode);
    ropeOffset = engine::CCPoint(offset.x * ScreenUtils::GetScaleX(mode), offset.y * ScreenUtils::GetScaleY(mode));
    return *this;
}

// Groups are added to those already there, and their offsets must be unscaled, since CreateSprite
// scales them.
BackgroundDecor& BackgroundDecor::AddPartGroups(const std::vector<std::vector<DecorPart>>& groups) {
    partGroups.insert(partGroups.end(), groups.begin(), groups.end());
    return *this;
}

BackgroundDecor& BackgroundDecor::SetOffsetX(float min, float max) {
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    offsetXMin = min * sx;
    offsetXMax = max * sx;
    return *this;
}

// Shifts the caller's position as well as making the node; when it returns null the position is
// left untouched.
engine::CCSprite* BackgroundDecor::CreateSprite(const DecorDesc& desc, engine::CCPoint& position) const {
    TextureManager& textures = TextureManager::Instance();
    engine::CCSprite* node = nullptr;
    if (animated) {
        FTCCharacter* figure = FTCPrototypeCache::Create(name, name, FTCCharacter::kLoadBinary, nullptr);
        if (figure == nullptr) return nullptr;
        figure->PlayAnimation(animation, FTCCharacter::kLoop | FTCCharacter::kRandomStart, 0.f,
                              engine::CCPoint(0.f, 0.f), 0);
        figure->schedule(schedule_selector(FTCCharacter::Update), 0.f);
        node = figure;
    } else {
        node = textures.CreateSprite(name, 1);
    }
    if (node == nullptr) return nullptr;
    node->setColor(desc.color);
    node->setScale(Random::Float(desc.scaleMin, desc.scaleMax));
    // A figure's parts are its child sprites: they turn with it.
    const bool flip = Random::CoinFlip();
    node->setFlipX(flip);
    // Flipping a sprite does not reach its children, hence the loop. The rope and the parts are
    // added later and keep their own direction.
    if (flip && node->getChildren() != nullptr)
        for (engine::CCObject* child : *node->getChildren())
            if (auto* part = dynamic_cast<engine::CCSprite*>(child)) part->setFlipX(true);
    position.x += Random::Float(offsetXMin, offsetXMax);
    position.y += Random::Float(offsetYMin, offsetYMax);
    // The size before scaling: children are placed in the node's own space, and its scale then
    // applies to them too.
    const engine::CCSize size = node->getContentSize();

    if (hanging) {
        if (engine::CCSprite* rope = textures.CreateSprite("decor_rope.png", 1)) {
            rope->setColor(node->getColor());
            rope->setPosition(engine::CCPoint(size.width * 0.5f, size.height - 2.f) + ropeOffset);
            rope->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
            const float length = Random::Float(ropeMin, ropeMax);
            rope->setScaleX(node->getScale() * desc.ropeScaleX);
            const float ropeHeight = rope->getContentSize().height;
            // Stretches the picture to the drawn length: 150 over a picture 50 high gives a scale
            // of 3.
            rope->setScaleY(ropeHeight > 0.f ? length / ropeHeight : 1.f);
            node->addChild(rope);
            // The anchor is also the pivot of the swing. A node 100 high with a length of 150 gets
            // 1.5, so it turns about a point 50 above its top edge, like a pendulum.
            node->setAnchorPoint(engine::CCPoint(0.5f, size.height > 0.f ? length / size.height : 0.f));
        }
        // Puts the pivot on the screen's top edge, overriding the caller's height and the random
        // vertical offset.
        position.y = ScreenUtils::GetScreenSize().height;
        node->setOnEnterCallback(StartSwing);
    }

    const int mode = ScreenUtils::CurrentScaleMode;
    for (const std::vector<DecorPart>& group : partGroups) {
        // Each group is drawn for separately and gives at most one part. The draw runs from 0 to
        // 100, so a chance of 100 lets every filled group through.
        if (group.empty() || Random::Int(0, 101) > partChance) continue;
        const DecorPart& part = group[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(group.size())))];
        engine::CCSprite* child = textures.CreateSprite(part.name, 1);
        if (child == nullptr) continue;
        child->setColor(node->getColor());
        engine::CCPoint p(part.offset.x * ScreenUtils::GetScaleX(mode), part.offset.y * ScreenUtils::GetScaleY(mode));
        if (centerParts) p = p + engine::CCPoint(size.width * 0.5f, size.height * 0.5f);
        if (part.randomFlip && Random::CoinFlip()) {
            child->setFlipX(true);
            // Mirrors the place along with the picture: in a node 60 wide, a part at 10 moves to
            // 50.
            p.x = size.width - p.x;
        }
        child->setPosition(p);
        node->addChild(child);
    }
    return node;
}

std::vector<HangingDecorRow> CagesAndBodies(float longerRopes) {
    std::vector<HangingDecorRow> rows = {{"decor_cage_01.png", 130.f, 180.f, 0.f, true},
                                         {"decor_cage_02.png", 130.f, 180.f, 0.f, true},
                                         {"decor_torso_02.png", 104.f, 140.f, -2.f, false},
                                         {"decor_torso_01.png", 104.f, 140.f, -7.f, false},
                                         {"decor_death_body_01.png", 104.f, 140.f, -2.f, false},
                                         {"decor_death_body_02.png", 104.f, 140.f, -2.f, false},
                                         {"decor_death_body_03.png", 104.f, 140.f, -2.f, false},
                                         {"decor_death_body_04.png", 104.f, 140.f, -2.f, false}};
    // Only the upper limit grows: with 40 extra, a cage's rope is drawn between 130 and 220
    // instead of 130 and 180.
    for (HangingDecorRow& row : rows) row.ropeMax += longerRopes;
    return rows;
}

// Both torsos sit in one group, so a cage holds one of them at most.
std::vector<std::vector<DecorPart>> CageTorsos(float secondTorsoY) {
    return {{DecorPart("decor_torso_01.png", engine::CCPoint(10.f, 14.f), true),
             DecorPart("decor_torso_03.png", engine::CCPoint(9.f, secondTorsoY), true)}};
}

std::vector<BackgroundDecor> MakeHangingDecor(const std::vector<HangingDecorRow>& rows,
                                              const std::vector<std::vector<DecorPart>>& cageParts,
                                              const std::string& particle) {
    std::vector<BackgroundDecor> kinds;
    for (const HangingDecorRow& row : rows) {
        BackgroundDecor decor(row.name, 70, false);
        decor.particle = particle;
        // Takes the row's unscaled numbers and scales them at once, so the finished list fits the
        // scale mode of this moment.
        decor.SetHanging(row.ropeMin, row.ropeMax, engine::CCPoint(0.f, row.ropeY));
        decor.SetOffsetX(-100.f, 100.f);
        if (row.cage) decor.AddPartGroups(cageParts);
        kinds.push_back(decor);
    }
    return kinds;
}

ParticleSystemQuad* BackgroundDecor::CreateParticle(const DecorDesc& desc) const {
    if (particle.empty()) return nullptr;
    ParticleSystemQuad* system = ParticleSystemQuad::create(particle.c_str());
    if (system == nullptr) return nullptr;
    // Particles already emitted stay where they are when the emitter moves, so they do not swing
    // along with a hanging node.
    system->setPositionType(engine::kCCPositionTypeFree);
    const engine::ccColor4F c{desc.color.r / 255.f, desc.color.g / 255.f, desc.color.b / 255.f, 1.f};
    system->setStartColor(c);
    // Start and end colours are equal, so the particles keep the decor's tint at full opacity
    // throughout, apart from any variance in their description.
    system->setEndColor(c);
    system->setPosition(engine::CCPointZero);
    return system;
}

}  // namespace game
