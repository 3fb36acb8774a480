/*
 * Places the level's decorations and warms their animations beforehand. Spawn fills a context from
 * the level object, lets the factory draw a kind from the name list, and hands the result to the
 * world; Preload sends the worker kinds through the same factory with a throwaway layer and no
 * world.
 */
#include "Game/Obstacles/DecorationSpawner.h"

#include <stdexcept>
#include <vector>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/DecorationFactory.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Obstacles/Decoration.h"
#include "Game/Obstacles/HungWorker.h"
#include "Game/Obstacles/Worker.h"

namespace game {

void DecorationSpawner::Spawn(const std::shared_ptr<GroundObject>& object) {
    if (!GraphicsSwitches::IsOn(kDecorationsSwitch) || object == nullptr) return;
    const GroundObject::Properties properties = object->properties;
    const std::string names = GroundObject::GetProperty(properties, GroundObject::kValue, "");
    auto context = std::make_unique<DecorationContext>();
    context->preload = false;
    context->layer = m_world != nullptr ? m_world->GetObjectLayer() : nullptr;
    context->props = GroundObject::GetProperty(properties, GroundObject::kProps, "");
    context->world = m_world;
    // The constructed kind moves the context out of this pointer, so the code below reads only
    // object and m_world.
    Decoration* decoration = DecorationFactory::Instance()->CreateRandom(names, context);
    if (decoration == nullptr) {
        // A list whose drawn name has no kind (an empty piece, a name nobody registered).
        bool known = false;
        // One registered name is enough to keep a failure quiet: with "a;b" and only b registered,
        // drawing a places nothing and reports nothing.
        for (const std::string& name : StringUtils::Split(names, ";"))
            known = known || !DecorationFactory::Instance()->IdsForName(name).empty();
        if (!known)
            ReportErrorToPlatform(std::runtime_error("no decoration kind is called \"" + names + "\""),
                                  "Placing level object: " + (m_world != nullptr ? m_world->Describe(*object) : names),
                                  "DecorationSpawner::Spawn", __LINE__);
        return;
    }
    decoration->SetFlipped(Random::Int(0, 101) < 51);
    decoration->setPosition(object->position);
    if (m_world != nullptr) m_world->AddObject(object->segment, decoration, 0);
}

void DecorationSpawner::Preload() {
    for (int id : {Worker::kKindId, HungWorker::kKindId}) {
        auto context = std::make_unique<DecorationContext>();
        context->preload = true;
        context->layer = BatchNodeLayer::create();
        // The result is ignored because a kind in preload mode fails its init on purpose once its
        // animation is cached.
        DecorationFactory::Instance()->CreateById(id, context);
    }
}

}  // namespace game
