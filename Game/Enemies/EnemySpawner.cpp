/*
 * Turns the placeholders of a level's segments into enemies and movement zones, and works out the
 * levels they fight at. Registrations fill the tag, level type and distance tables first, and a
 * placeholder's tags are then matched against them to draw one kind at random. Placeholders
 * without tags wait as zones, and spawned enemies wait in a second list. Once a segment's
 * placeholders have all gone through SpawnAt, OnSegmentSpawned must run to join the two lists and
 * empty them. SetCurrentLevel drops whatever the previous level left pending.
 */
#include "Game/Enemies/EnemySpawner.h"

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string_view>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/IPlatformService.h"

namespace game {

EnemySpawner* EnemySpawner::Instance() { return HeldInstance<EnemySpawner>(); }

// The flag true lets the kind ignore the level type and distance limits under this tag. Since
// emplace never overwrites, the first registration of a kind for a tag stands.
void EnemySpawner::RegisterTag(EnemyType type, const std::string& tag) { m_tagKinds[tag].emplace(type, true); }

void EnemySpawner::RegisterTags(EnemyType type, const std::vector<std::string>& tags) {
    for (const std::string& tag : tags) m_tagKinds[tag].emplace(type, false);
}

void EnemySpawner::SetLevelTypes(EnemyType type, const std::vector<LevelType>& levelTypes) {
    m_levelTypes[type] = levelTypes;
}

void EnemySpawner::SetMinDistance(EnemyType type, float distance) { m_minDistances[type] = distance; }

const std::map<EnemyType, bool>* EnemySpawner::GetTagKinds(std::string_view tag) const {
    auto it = m_tagKinds.find(tag);
    return it != m_tagKinds.end() ? &it->second : nullptr;
}

// The pending lists hold raw enemy and segment pointers, so they are cleared here and never
// carried over into the next level.
void EnemySpawner::SetCurrentLevel(LevelBase* level) {
    m_level = level;
    m_bossPlaced = false;
    m_chieftainRolled = false;
    m_zonePlaceholders.clear();
    m_spawnedEnemies.clear();
    m_refusedKinds.clear();
}

// Splits the tags at semicolons and gathers the kinds they permit: "a;b" looks up "a", then "b",
// and stops when no semicolon is left. An unknown tag adds nothing.
std::vector<EnemyType> EnemySpawner::Candidates(const std::string& tags) const {
    IEnemyWorld& world = IEnemyWorld::Instance();
    const LevelType levelType = world.GetLevelType();
    const bool survival = world.IsSurvival();
    const float distance = RunStatistics::Instance().GetTotalDistance();
    // Kept sorted and distinct, as the draw below indexes it; the tags are read in place.
    std::vector<EnemyType> candidates;
    std::string_view rest(tags);
    for (;;) {
        const size_t end = rest.find(';');
        if (const std::map<EnemyType, bool>* kinds = GetTagKinds(rest.substr(0, end))) {
            for (const auto& [type, bypassLimits] : *kinds) {
                auto at = std::lower_bound(candidates.begin(), candidates.end(), type);
                // Only accepted kinds are skipped here. One refused under an earlier tag is tried
                // again, because a later tag may bypass the limits.
                if (at != candidates.end() && *at == type) continue;
                if (!bypassLimits) {
                    auto levels = m_levelTypes.find(type);
                    // A kind without a level type list fits every level. The minimum distance
                    // counts only in survival.
                    if (levels != m_levelTypes.end() &&
                        std::find(levels->second.begin(), levels->second.end(), levelType) == levels->second.end())
                        continue;
                    auto minimum = m_minDistances.find(type);
                    if (survival && minimum != m_minDistances.end() && minimum->second > distance) continue;
                }
                candidates.insert(at, type);
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return candidates;
}

void EnemySpawner::SpawnAt(const std::shared_ptr<GroundObject>& object) {
    if (object == nullptr) return;
    EnemyPlaceholder placeholder;
    placeholder.position = object->position;
    placeholder.segment = object->segment;
    placeholder.value = object->GetRequiredProperty(GroundObject::kValue);
    placeholder.level = object->GetProperty(GroundObject::kLevel, "");
    placeholder.tileSize = object->GetProperty(GroundObject::kTileSize, "{0,0}");
    // The description is written only if a report needs it: most enemies never do.
    placeholder.segmentName = object->GetProperty(GroundObject::kSegmentName, "its segment");
    SpawnAt(placeholder);
}

void EnemySpawner::SpawnAt(const EnemyPlaceholder& placeholder) {
    IEnemyWorld& world = IEnemyWorld::Instance();
    if (placeholder.value.empty()) {
        m_zonePlaceholders.push_back(placeholder);
        return;
    }
    // The boss is moved into place at most once per level. It is not recorded in m_spawnedEnemies,
    // so OnSegmentSpawned neither gives it a zone nor removes it.
    if (placeholder.value == "boss") {
        CharacterBase* boss = world.GetBoss(true);
        if (boss == nullptr || m_bossPlaced) return;
        boss->setPosition(placeholder.position);
        boss->SyncBodyToNode();
        m_bossPlaced = true;
        return;
    }
    const std::vector<EnemyType> candidates = Candidates(placeholder.value);
    if (candidates.empty())
        throw std::runtime_error("no enemy kind may be placed here for the tags \"" + placeholder.value + "\"");
    // The draw is used as an index, so it relies on Int leaving out its upper bound.
    const EnemyType type = candidates[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(candidates.size())))];

    auto context = std::make_unique<EnemyContext>();
    context->preload = false;
    context->layer = world.GetGameLayer();
    context->level = GetEnemyLevel();
    Enemy* enemy = EnemyFactory::Instance().Create(type, context);
    if (enemy == nullptr) {
        // The first refusal of a kind throws so that it gets reported; later ones return quietly
        // until SetCurrentLevel clears the set.
        if (!m_refusedKinds.insert(type).second) return;
        throw std::runtime_error("the enemy kind " + std::to_string(type) + " could not be made and is left out");
    }

    // Only a won roll sets the flag, which then closes this block until the segment is finished. A
    // placeholder with a level text makes a chieftain without a roll and leaves the flag alone.
    if (!m_chieftainRolled && !world.IsTutorialRunning()) {
        if (!placeholder.level.empty()) {
            enemy->MakeChieftain();
        } else if (RollChieftain()) {
            enemy->MakeChieftain();
            m_chieftainRolled = true;
        }
    }
    enemy->setPosition(placeholder.position);
    world.AddObject(placeholder.segment, enemy, 0);
    enemy->SetState(CharStateBattleIdle);
    m_spawnedEnemies.push_back({enemy, placeholder.position, placeholder.description, placeholder.segmentName});
}

void EnemySpawner::OnSegmentSpawned() {
    EnemyRegistry& registry = EnemyRegistry::Instance();
    const engine::CCSize tile = IEnemyWorld::Instance().GetTileSize();
    // Zones go in before the enemies are assigned, since AssignZones takes out any enemy that no
    // zone holds. Sizes are given in tiles: 4 by 2 with tiles of 32 by 32 makes 128 by 64.
    for (const EnemyPlaceholder& zone : m_zonePlaceholders) {
        const engine::CCSize tiles = StringUtils::ParseSize(zone.tileSize);
        registry.AddZone(zone.segment, zone.position, engine::CCSize(tiles.width * tile.width, tiles.height * tile.height));
    }
    for (const SpawnedEnemy& spawned : m_spawnedEnemies) {
        registry.AssignZones({spawned.enemy});
        // An enemy no longer registered may already be gone. From here its pointer is only
        // compared, never followed, and the report draws on the values copied at spawning.
        if (registry.Contains(spawned.enemy)) continue;
        const std::string description =
            !spawned.description.empty()
                ? spawned.description
                : "the enemy object at " + StringUtils::FloatToString(spawned.position.x, 0) + ", " +
                      StringUtils::FloatToString(spawned.position.y, 0) + " of " + spawned.segmentName;
        // Reported instead of thrown, so the remaining enemies still get their zones and the lists
        // are still cleared.
        ReportErrorToPlatform(std::runtime_error("the enemy stands in no movement zone and is left out"),
                              "Placing level object: " + description, "EnemySpawner::OnSegmentSpawned", __LINE__);
    }
    m_spawnedEnemies.clear();
    m_zonePlaceholders.clear();
    m_chieftainRolled = false;
}

// In survival the level grows by one per 200 of distance, starting at 1. Below half the hero's
// level it moves halfway up to him: at distance 1000 with a hero of level 20, 5 becomes 5 + 15 / 2
// = 12 in whole numbers.
int EnemySpawner::GetEnemyLevel() {
    IEnemyWorld& world = IEnemyWorld::Instance();
    if (!world.IsSurvival()) return 2 * static_cast<int>(world.GetLevelType());
    int c = static_cast<int>(RunStatistics::Instance().GetTotalDistance() / 200.0f);
    if (c < 1) c = 1;
    const int h = CharacterData::Instance().GetLevel();
    // A hero of level 0 has no level to catch up with.
    if (h > 0 && static_cast<float>(c) / static_cast<float>(h) < 0.5f) c = c + (h - c) / 2;
    return c;
}

int EnemySpawner::GetBossLevel() {
    if (!IEnemyWorld::Instance().IsSurvival()) return 5;
    const float x = RunStatistics::Instance().GetTotalDistance() / 500.0f;
    // The fraction is cut off, so 1200 gives 2, and anything up to 500 gives 1.
    return x > 1.0f ? static_cast<int>(x) : 1;
}

// The limit is a fiftieth of the distance, held between 2 and 15: a distance of 400 gives 8, so
// draws from 0 to 8 win.
bool EnemySpawner::RollChieftain() {
    float k = RunStatistics::Instance().GetTotalDistance() / 50.0f;
    if (k < 2.0f) k = 2.0f;
    int limit = static_cast<int>(k);
    if (limit > 15) limit = 15;
    return Random::Int(0, 101) <= limit;
}

void EnemySpawner::PreloadAll() {
    // Counts on the kinds being numbered from 0 up to EnemyLast without gaps.
    for (int type = 0; type < EnemyLast; ++type) Preload(static_cast<EnemyType>(type));
}

void EnemySpawner::Preload(EnemyType type) {
    auto context = std::make_unique<EnemyContext>();
    context->preload = true;
    context->layer = BatchNodeLayer::create();
    context->level = 1;
    // The result is dropped: a preloaded enemy is neither added to the world nor recorded for a
    // zone.
    EnemyFactory::Instance().Create(type, context);
}

// Applies the level type rule of Candidates alone, without tags or distance, so kinds with no list
// appear for every zone.
std::vector<EnemyType> EnemySpawner::ZoneKinds(LevelType zone) const {
    std::vector<EnemyType> kinds;
    for (int i = 0; i < EnemyLast; ++i) {
        const auto type = static_cast<EnemyType>(i);
        auto levels = m_levelTypes.find(type);
        if (levels == m_levelTypes.end() || std::find(levels->second.begin(), levels->second.end(), zone) != levels->second.end())
            kinds.push_back(type);
    }
    return kinds;
}

}  // namespace game
