/*
 * Builds traps from level objects and wires them together in two phases. CreateTrap reads the
 * properties, has the factory build the trap, files it under its link name and hands it to the
 * host; LinkTriggers then connects what shares a name and empties the lists. The lists hold plain
 * pointers without ownership, so linking has to happen while the listed traps still exist. The
 * static preload calls need no loader and fill the caches ahead of play.
 */
#include "Game/Traps/TrapLoader.h"

#include <stdexcept>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Traps/Trap.h"
#include "Game/Traps/BearTrap.h"
#include "Game/Traps/GroundSpears.h"
#include "Game/Traps/RotatingTrap.h"
#include "Game/Traps/Teleport.h"
#include "Game/Traps/TrapTrigger.h"

namespace game {

void TrapLoader::CreateTrap(const std::shared_ptr<GroundObject>& object) {
    const std::string& names = object->GetRequiredProperty(GroundObject::kValue);
    std::string props = object->GetPropertyText(GroundObject::kProps);
    const engine::CCSize size = StringUtils::ParseSize(object->GetRequiredProperty(GroundObject::kTileSize));
    const std::string& worldTrigger = object->GetPropertyText(9);
    const std::string& localTrigger = object->GetPropertyText(8);
    engine::CCPoint worldPoint, localPoint;
    const bool trigger = !worldTrigger.empty() && !localTrigger.empty();
    if (trigger) {  // read before anything is built, so a bad point builds nothing
        worldPoint = StringUtils::ParsePoint(worldTrigger);
        localPoint = StringUtils::ParsePoint(localTrigger);
    }
    TrapFactory* factory = TrapFactory::Instance();
    // Unknown names are refused before the trap is built, and the error carries the name that
    // failed.
    if (std::string unknown; factory->FindUnknownPiece(names, unknown))
        throw std::runtime_error("no trap kind is called \"" + unknown + "\"");

    BatchNodeLayer* layer = m_host != nullptr ? m_host->GetSegmentLayer(object->segment) : nullptr;
    auto context =
        std::make_unique<TrapContext>(GetTrapLevel(), std::move(props), size, layer, object->segmentPosition, 0);
    Trap* trap = factory->CreateByName(names, context);
    if (trap == nullptr) return;
    trap->setPosition(object->position);

    // The set name takes precedence; the member name serves only when the object has no set.
    const std::string& link = !object->setName.empty() ? object->setName : object->memberName;
    const int kind = trap->GetDescriptor().kind;
    // A trap trigger is filed here and again in m_trapsByName below, so LinkTriggers also offers
    // triggers as targets to the triggers of their name.
    if (kind == TrapAttacker::KindTrapTrigger && !link.empty())
        m_triggersByName[link].push_back(static_cast<TrapTrigger*>(trap));
    if (kind == TrapAttacker::KindTeleport) {
        if (!link.empty()) m_teleportsByName[link].push_back(trap);
    } else {
        // A trap without a link goes under the empty name, which no trigger is ever filed under,
        // so it is not linked.
        m_trapsByName[link].push_back(trap);
    }
    if (object->HasProperty(GroundObject::kFlipY)) trap->SetFlippedY(true);
    const std::string& segment = object->GetPropertyText(GroundObject::kSegmentName);
    if (!segment.empty()) trap->SetSegmentProperty(segment);
    const std::string& level = object->GetPropertyText(GroundObject::kLevel);
    if (!level.empty()) trap->SetLevelProperty(level);
    if (trigger) trap->CreateTrigger(worldPoint, localPoint);
    // The creator has autoreleased the trap, so the host must take it before the pool is drained.
    if (m_host != nullptr) m_host->AddLevelObject(object->segment, trap, 0);
}

void TrapLoader::LinkTriggers() {
    for (auto& [name, triggers] : m_triggersByName) {
        auto traps = m_trapsByName.find(name);
        if (traps == m_trapsByName.end()) continue;
        for (TrapTrigger* trigger : triggers)
            for (Trap* trap : traps->second) trigger->AddTarget(trap);
    }
    // Each teleport is offered every one of its name, itself included: two teleports make four
    // calls, and AddPartner does the choosing.
    for (auto& [name, teleports] : m_teleportsByName)
        for (Trap* teleport : teleports)
            for (Trap* partner : teleports) static_cast<Teleport*>(teleport)->AddPartner(static_cast<Teleport*>(partner));
    // Clearing the lists keeps a name used again in a later segment from linking to this segment's
    // traps.
    m_trapsByName.clear();
    m_triggersByName.clear();
    m_teleportsByName.clear();
}

int TrapLoader::GetTrapLevel() const {
    if (m_host != nullptr && m_host->GetGameMode() == 0) return 2 * m_host->GetZone();
    // One level per 200 units of distance, at least 1, so 1000 gives 5.
    int d = static_cast<int>(RunStatistics::Instance().GetTotalDistance() / 200.0f);
    if (d < 1) d = 1;
    const int h = CharacterData::Instance().GetLevel();
    // A run level below half the hero's level is raised halfway towards it: 5 against hero level
    // 20 gives 5 + 15 / 2 = 12 in whole numbers. At exactly half, 10 against 20, it stays 10.
    // Testing h first avoids a division by zero.
    if (h > 0 && static_cast<float>(d) / static_cast<float>(h) < 0.5f) return d + (h - d) / 2;
    return d;
}

void TrapLoader::Preload() {
    TrapFactory* factory = TrapFactory::Instance();
    for (int kind = 0; kind <= 12; ++kind) {
        TrapFactory::Creator creator = factory->GetCreator(kind);
        // An id without a registered kind has an empty creator, and calling that would throw.
        if (!creator) continue;
        auto context = std::make_unique<TrapContext>(1, "", engine::CCSize(0.0f, 0.0f), BatchNodeLayer::create(),
                                                     engine::CCPoint(0.0f, 0.0f), 1);
        TrapFactory::InvokeCreator(creator, context);  // what it built goes with the autorelease pool
    }
}

void TrapLoader::PreloadFigures() {
    // The list is kept by hand, so a kind with a new figure has to be added here to be loaded at
    // set-up.
    for (const char* figure : {BearTrap::kFigure, GroundSpears::kFigure, RotatingTrap::kPieceFigure, Teleport::kFigure})
        FTCPrototypeCache::Create(figure, figure, FTCCharacter::kLoadBinary, nullptr);
}

}  // namespace game
