/*
 * Keeps a chain of ground segments running ahead of the camera. Each update appends segments until
 * the chain reaches far enough, finds the one under the camera and drops those well behind it.
 * What comes next is chosen from lists of candidates that the tileset registry gives for the zone,
 * difficulty and mode; connection pieces go between the chosen segments. The boss, the tutorial
 * and the requested end steer that choice through flags, and Reset must clear these before a new
 * run.
 */
#include "Game/Level/Streaming/LevelSegmentStreamer.h"

#include <limits>
#include <stdexcept>

#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Level/Tiles/TilesetRegistry.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

constexpr float kLookAhead = 600.f;  // design points beyond the camera, times the x scale

// Takes the record out of the list, so it can't come again until the list is refilled. Callers
// make sure the list has entries: on an empty one no index passes the check and a string literal
// is thrown.
TilesetInfo* TakeRandom(std::vector<TilesetInfo*>& list) {
    const int32_t i = Random::Int(0, static_cast<int32_t>(list.size()));
    if (i < 0 || static_cast<size_t>(i) >= list.size()) throw "Unexpected error: Invalid index to vector.";
    TilesetInfo* info = list[static_cast<size_t>(i)];
    list.erase(list.begin() + i);
    return info;
}

float MapWidth(const TileMap* map) { return static_cast<float>(map->GetMapWidth()) * map->GetTileWidth(); }

}  // namespace

LevelSegmentStreamer& LevelSegmentStreamer::Instance() {
    static LevelSegmentStreamer streamer;
    return streamer;
}

LevelSegmentStreamer::~LevelSegmentStreamer() { Reset(); }

void LevelSegmentStreamer::SetStartSegment(const std::string& folder, const std::string& name) {
    m_startPath = StringUtils::PathJoin(folder, name);
}

void LevelSegmentStreamer::LoadTilesets(const std::vector<TilesetEntry>& entries) {
    m_nextX = m_nextY = 0.f;
    // The cached maps go before the registry is built anew from the entries.
    TileMap::ReleaseCached();
    TilesetRegistry& registry = TilesetRegistry::Instance();
    for (const TilesetEntry& entry : entries) {
        // An entry goes through both calls; the list it leaves empty adds nothing of that sort.
        registry.AddNumbered(entry.folder, "R", entry.numbers);
        registry.AddSpecial(entry.folder, entry.names);
    }
    registry.Build();
}

void LevelSegmentStreamer::ClearTilesetSelection() { TilesetRegistry::Instance().ClearSelection(); }

void LevelSegmentStreamer::SelectTilesets(const std::string& folder, const std::vector<std::string>& names) {
    TilesetRegistry::Instance().Select(folder, names);
}

void LevelSegmentStreamer::SelectNumberedTilesets(const std::string& folder, const std::vector<int>& numbers) {
    TilesetRegistry::Instance().SelectNumbered(folder, numbers);
}

void LevelSegmentStreamer::ReadSelectedAhead() {
    TilesetRegistry::Instance().ReadAhead();
    // The connection piece is no record of the registry: read here, not at its first append.
    TileMap::ReadModelAhead(ConnectionSegmentPath);
}

// Forgets the chain and the state of the run. The parent, camera, start path and front listener
// stay set, so they need not be given again.
void LevelSegmentStreamer::Reset() {
    for (TileMap* segment : m_liveSegments) {
        if (segment->getParent() != nullptr) segment->removeFromParentAndCleanup(true);
        segment->Release();
        // Gives back the reference AppendSegment took; until here it keeps the segment alive after
        // its parent has let go.
        segment->release();
    }
    m_liveSegments.clear();
    m_chainChanged = true;
    if (m_backPiece != nullptr) {
        m_backPiece->Release();
        if (m_backPiece->getParent() != nullptr) m_backPiece->removeAllChildrenWithCleanup(true);
        m_backPiece->release();
        m_backPiece = nullptr;
    }
    m_nextX = m_nextY = 0.f;
    for (auto& list : m_candidates) list.clear();
    m_currentSegment = nullptr;
    // No distance gives a negative difficulty, so the first real choice counts as a change and
    // fills the lists.
    m_lastDifficulty = -1;
    m_bossMode = m_connectionNext = m_endRequested = false;
    m_adventureIndex = 0;
    m_sinceRelax = m_sinceRare = m_sinceUnique = 0;
    m_bossConnections = 0;
    m_missingEndReported = false;
}

TileMap* LevelSegmentStreamer::GetSegmentAt(float x) const {
    for (TileMap* segment : m_liveSegments) {
        const float left = segment->getPositionX();
        // The right edge is excluded, so a point on the seam of two segments belongs to the
        // right-hand one.
        if (left <= x && x < left + segment->getContentSize().width) return segment;
    }
    return nullptr;
}

int LevelSegmentStreamer::DifficultyForDistance(float distance) {
    // One rank per 200 of distance: 450 gives 2.25 and so rank 2, and from 1000 on it stays 5.
    float d = distance / 200.f;
    // Written as a negated test so that NaN ends up as 0 along with negative values.
    if (!(d > 0.f)) d = 0.f;
    return d < 5.f ? static_cast<int>(d) : 5;
}

void LevelSegmentStreamer::Update(float) {
    engine::CCNode* camera = m_cameraContainer != nullptr ? m_cameraContainer->GetCamera() : nullptr;
    const float cameraX = camera != nullptr ? camera->getPositionX() : 0.f;
    const float ahead = kLookAhead * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);

    // An empty chain gets its start segment wherever the camera is. With an x scale of 1 and the
    // camera at 1000, segments are added until the chain reaches 1600.
    while (m_liveSegments.empty() || m_nextX < cameraX + ahead) {
        if (!AppendSegment()) break;
        // A segment without width would never bring the chain forward.
        if (m_liveSegments.back()->getContentSize().width <= 0.f && m_liveSegments.size() > 1) break;
    }

    for (TileMap* segment : m_liveSegments) {
        const float x = segment->getPositionX();
        // When the camera is over no segment, the previous current one is kept. On a seam the
        // earlier segment wins, as the search stops at the first match.
        if (x <= cameraX && cameraX <= x + segment->getContentSize().width) {
            m_currentSegment = segment;
            break;
        }
    }

    if (m_currentSegment != nullptr) {
        size_t index = 0;
        while (index < m_liveSegments.size() && m_liveSegments[index] != m_currentSegment) ++index;
        if (index < m_liveSegments.size() && index >= 2) {
            // One segment stays behind the current one: with the current at index 3, the first two
            // go and it ends up at index 1.
            for (size_t dropped = 0; dropped + 1 < index; ++dropped) {
                // Stops at the first segment that can't go yet, since the chain is only shortened
                // from the front.
                if (!TileMap::CanReleaseSegment(m_liveSegments.front())) break;
                DropFrontSegment();
            }
        }
    }

    // Summed again only when the chain changed: the step would otherwise read every segment's
    // node for the same figure.
    if (m_chainChanged) {
        m_chainChanged = false;
        m_liveWidth = 0.f;
        for (TileMap* segment : m_liveSegments) m_liveWidth += segment->getContentSize().width;
    }
}

bool LevelSegmentStreamer::AppendSegment() {
    const int difficulty = DifficultyForDistance(RunStatistics::Instance().GetTotalDistance());
    // Cleared here because ChooseSegment sets it only when it picks a boss segment, and leaves it
    // alone on its other ways out.
    m_bossChosen = false;
    const std::string path = ChooseSegment(difficulty);
    TileMap* segment = TileMap::Create(path, engine::CCPoint(m_nextX, m_nextY));
    // A boss segment that can't bring in the boss ends boss mode. If the map itself was made it
    // still joins the chain, and the end segment is asked for next.
    if (m_bossChosen && (segment == nullptr || !segment->HasEnemyPlaceholder("boss")))
        LeaveOutBoss("the boss segment \"" + path + "\" has no \"boss\" placeholder");
    // The chain and its next position are untouched, so a later update tries again at the same
    // place.
    if (segment == nullptr) return false;
    if (m_parent != nullptr) m_parent->addChild(segment);
    m_liveSegments.push_back(segment);
    segment->retain();
    m_chainChanged = true;
    // Shifts the segment so that its first edge meets the last edge of the one before. With the
    // next height at 100 and a first edge of 30 it sits at 70; a last edge of 50 then makes the
    // next height 120.
    segment->setPosition(m_nextX, m_nextY - segment->GetFirstEdgeHeight());
    m_nextX += segment->getContentSize().width;
    m_nextY = segment->getPositionY() + segment->GetLastEdgeHeight();
    return true;
}

void LevelSegmentStreamer::AppendStartSegment() {
    if (m_liveSegments.empty()) AppendSegment();
}

// The chain must not be empty. The caller drops from the front only, so the new first segment is
// the leftmost one.
void LevelSegmentStreamer::DropFrontSegment() {
    TileMap* front = m_liveSegments.front();
    front->Release();
    front->removeFromParentAndCleanup(true);
    front->release();
    m_liveSegments.erase(m_liveSegments.begin());
    m_chainChanged = true;
    if (m_liveSegments.empty()) return;
    TileMap* first = m_liveSegments.front();
    // The listener hears of the new start in physics units, which lets a boundary follow the
    // chain.
    if (m_frontListener != nullptr)
        m_frontListener(m_frontListenerContext, this, ScreenUtils::ScreenToPhysics(first->getPosition()));
    // One connection piece is made at the first drop and then only moved, to fill the space left
    // of the first segment. With that segment at 500 and a piece 200 wide, it stands at 300.
    if (m_backPiece == nullptr) {
        m_backPiece = TileMap::Create(ConnectionSegmentPath, engine::CCPoint(0, 0));
        if (m_backPiece == nullptr) return;
        if (m_parent != nullptr) m_parent->addChild(m_backPiece);
        m_backPiece->retain();
    }
    m_backPiece->setPosition(first->getPositionX() - MapWidth(m_backPiece), first->getPositionY());
}

std::string LevelSegmentStreamer::ChooseSegment(int difficulty) {
    // Returns before touching any flag, so the piece after the start segment is a chosen one, not
    // a connection.
    if (m_liveSegments.empty()) return m_startPath;
    const bool changed = difficulty != m_lastDifficulty;
    if (changed) m_lastDifficulty = difficulty;

    const TilesetRegistry& registry = TilesetRegistry::Instance();
    const int zone = LevelSession::Instance().GetCurrentLevelType();
    const bool survival = GameController::Instance().IsSurvival();
    // A list is refilled when used up or when the difficulty changes, which also brings back
    // records already taken from it.
    for (int category : {SegmentRelax, SegmentComplex, SegmentRare, SegmentUnique, SegmentEndLevel})
        if (m_candidates[category].empty() || changed)
            m_candidates[category] = registry.GetCandidates(zone, category, m_lastDifficulty, survival);
    if (m_candidates[SegmentBoss].empty() && m_bossMode)
        for (TilesetInfo* info : registry.GetCandidates(zone, SegmentBoss, m_lastDifficulty, survival))
            if (info->bossType == m_bossType) m_candidates[SegmentBoss].push_back(info);

    // Forces connection pieces in a row until the count set by StartBoss is used up; the choice
    // after them is free to be the boss segment.
    if (m_bossMode && m_bossConnections >= 1) {
        m_connectionNext = true;
        --m_bossConnections;
    }
    if (m_connectionNext) {
        m_connectionNext = false;
        return ConnectionSegmentPath;
    }
    // Set before the choice, so whatever is chosen now is followed by a connection piece.
    m_connectionNext = true;

    const GameController& controller = GameController::Instance();
    if (controller.GetTutorial().IsRunning()) return controller.GetTutorial().GetSegment();

    int chosen;
    if (m_endRequested) {
        m_endRequested = false;
        chosen = SegmentEndLevel;
    } else if (m_bossMode && !m_candidates[SegmentBoss].empty()) {
        chosen = SegmentBoss;
    } else if (m_bossMode && !HasBossSegment(zone, survival)) {
        LeaveOutBoss("no boss segment of the boss is selected");
        // LeaveOutBoss has just asked for the end segment; this very choice brings it, so the
        // request is taken back to avoid a second one.
        m_endRequested = false;
        chosen = SegmentEndLevel;
    } else if (!m_candidates[SegmentUnique].empty() && m_sinceUnique >= 21) {
        m_sinceUnique = 0;
        chosen = SegmentUnique;
    } else if (!m_candidates[SegmentRare].empty() && m_sinceRare >= 11) {
        m_sinceRare = 0;
        chosen = SegmentRare;
    } else if ((!m_candidates[SegmentRelax].empty() && m_sinceRelax > 1) || m_candidates[SegmentComplex].empty()) {
        // Two picks of other kinds bring a relax segment next, so the usual run is complex,
        // complex, relax. Unique and rare ones go first once 21 or 11 other picks have passed.
        m_sinceRelax = 0;
        chosen = SegmentRelax;
    } else {
        chosen = SegmentComplex;
    }
    std::vector<TilesetInfo*>& list = m_candidates[chosen];
    // The flag set above makes this inner call return a connection piece at once, so it goes only
    // one level deep. It also stores the lower difficulty, so the next choice sees a change and
    // refills the lists.
    if (list.empty()) return ChooseSegment(difficulty - 1);
    m_bossChosen = chosen == SegmentBoss;

    TilesetInfo* record;
    if (!survival && !m_bossMode) {
        // An adventure level plays its list in order and leaves the records in place, so the index
        // stays valid; when the list is done, an end segment is drawn.
        if (m_adventureIndex < list.size()) {
            record = list[m_adventureIndex++];
        } else if (!m_candidates[SegmentEndLevel].empty()) {
            record = TakeRandom(m_candidates[SegmentEndLevel]);
        } else {
            // A level without its end segment runs on on connection pieces, as any empty list
            // does; the player keeps the run and can still end it.
            ReportMissingEnd();
            return ConnectionSegmentPath;
        }
    } else {
        record = TakeRandom(list);
    }
    // Connection and tutorial pieces return earlier and don't count towards these gaps.
    if (chosen != SegmentRelax) ++m_sinceRelax;
    if (chosen != SegmentRare) ++m_sinceRare;
    if (chosen != SegmentUnique) ++m_sinceUnique;
    return record->path;
}

void LevelSegmentStreamer::ReportMissingEnd() {
    // The choice comes back here for as long as the run goes on; the flag keeps it to one report
    // until Reset.
    if (m_missingEndReported) return;
    m_missingEndReported = true;
    const LevelSession& session = LevelSession::Instance();
    const int32_t zone = session.GetCurrentLevelType();
    const std::string level = LevelTypeMap.GetName(static_cast<LevelType>(zone), "zone " + std::to_string(zone)) +
                              " level " + std::to_string(session.GetLevelNumber());
    ReportErrorToPlatform(std::runtime_error("no end segment (category \"endlevel\") is selected after the level's " +
                                             std::to_string(m_adventureIndex) + " segments"),
                          "Choosing the next segment of adventure " + level, "LevelSegmentStreamer::ChooseSegment",
                          __LINE__);
}

// Tells a boss that must wait for a higher difficulty, when ordinary segments go on, from one that
// no selected segment can bring.
bool LevelSegmentStreamer::HasBossSegment(int zone, bool survival) const {
    // At any difficulty: one of a higher rank comes once the run gets that far.
    for (TilesetInfo* info : TilesetRegistry::Instance().GetCandidates(zone, SegmentBoss, std::numeric_limits<int>::max(), survival))
        if (info->bossType == m_bossType) return true;
    return false;
}

void LevelSegmentStreamer::LeaveOutBoss(const std::string& reason) {
    // Without a segment that brings it in the boss never comes: the boss segments end here, as
    // when the boss is beaten or outrun, and the run goes on to its end segment.
    ReportErrorToPlatform(std::runtime_error(reason),
                          "Bringing in the boss " + std::to_string(m_bossType), "LevelSegmentStreamer::AppendSegment",
                          __LINE__);
    m_bossMode = false;
    m_bossConnections = 0;
    // The list is filled only when empty, so a leftover would keep a later boss of another type
    // from being looked up.
    m_candidates[SegmentBoss].clear();
    m_endRequested = true;
}

void LevelSegmentStreamer::StartBoss(int bossType) {
    m_bossMode = true;
    // Four connection pieces come before the boss segment, one taken off the count at each choice.
    m_bossConnections = 4;
    m_bossType = bossType;
}

// Reaches only the segments live at the time of the call; those appended later are not scaled, and
// the chain's next position is not adjusted.
void LevelSegmentStreamer::SetScale(float scale) {
    for (TileMap* segment : m_liveSegments) segment->setScale(scale);
}

void LevelSegmentStreamer::SetPosition(const engine::CCPoint& point) {
    for (TileMap* segment : m_liveSegments) segment->setPosition(point);
}

}  // namespace game
