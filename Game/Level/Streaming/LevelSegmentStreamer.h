#pragma once
// Keeps the chain of segments ahead of the camera: each fixed step it appends segments until the
// chain ends 600 scaled points beyond the camera (every other one the connection piece) and drops
// the ones the camera has left behind. Segments are chosen by category and by a difficulty that
// grows with the run's distance; survival, adventure, boss stretches and the tutorial all come
// from the same choice.
#include <array>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/LevelFramework/ICameraContainer.h"
#include "Game/Level/Tiles/TilesetInfo.h"

namespace game {

class TileMap;

class LevelSegmentStreamer {
public:
    struct TilesetEntry {
        std::string folder;
        std::vector<int> numbers;
        std::vector<std::string> names;
    };
    // Told where the first live segment starts (metres) after segments were dropped.
    using FrontListener = void (*)(void* context, LevelSegmentStreamer* streamer, const engine::CCPoint& metres);

    static LevelSegmentStreamer& Instance();
    LevelSegmentStreamer() = default;
    ~LevelSegmentStreamer();
    LevelSegmentStreamer(const LevelSegmentStreamer&) = delete;
    LevelSegmentStreamer& operator=(const LevelSegmentStreamer&) = delete;

    void SetStartSegment(const std::string& folder, const std::string& name);
    // Registers and reads every segment file of the game (menu load).
    void LoadTilesets(const std::vector<TilesetEntry>& entries);
    void ClearTilesetSelection();
    void SelectTilesets(const std::string& folder, const std::vector<std::string>& names);
    void SelectNumberedTilesets(const std::string& folder, const std::vector<int>& numbers);
    // The selected segment files are read and parsed on a worker from now on (see TilesetRegistry);
    // the connection piece's file is read at once.
    void ReadSelectedAhead();

    void SetParent(engine::CCNode* parent) { m_parent = parent; }
    void SetCameraContainer(ICameraContainer* container) { m_cameraContainer = container; }
    void SetFrontListener(void* context, FrontListener listener) {
        m_frontListenerContext = context;
        m_frontListener = listener;
    }

    void Reset();
    void Update(float dt);
    // An empty chain gets its start segment now (at (0, 0) less its first edge height), as the
    // first Update would give it; a chain that has segments is left alone.
    void AppendStartSegment();
    std::string ChooseSegment(int difficulty);
    void StartBoss(int bossType);
    void RequestEnd() { m_endRequested = true; }
    bool IsBossMode() const { return m_bossMode; }
    bool IsEndRequested() const { return m_endRequested; }
    void SetScale(float scale);
    void SetPosition(const engine::CCPoint& point);

    const std::vector<TileMap*>& GetLiveSegments() const { return m_liveSegments; }
    TileMap* GetCurrentSegment() const { return m_currentSegment; }
    // The live segment whose span holds `x` (the parent's points), or null.
    TileMap* GetSegmentAt(float x) const;
    TileMap* GetBackPiece() const { return m_backPiece; }
    float GetLiveWidth() const { return m_liveWidth; }
    engine::CCPoint GetNextPosition() const { return engine::CCPoint(m_nextX, m_nextY); }

    // 0 to 5: one step per 200 distance units.
    static int DifficultyForDistance(float distance);

private:
    // Chooses, builds and places the next segment after the chain; false when none was built.
    bool AppendSegment();
    void DropFrontSegment();
    // Once per level: the adventure level has passed its own segments and has no end segment.
    void ReportMissingEnd();
    // No boss segment, or one without its "boss" placeholder: reported, and the boss is left out.
    void LeaveOutBoss(const std::string& reason);
    // A boss segment of the streamer's boss is selected, of any rank.
    bool HasBossSegment(int zone, bool survival) const;

    std::string m_startPath;
    engine::CCNode* m_parent = nullptr;
    ICameraContainer* m_cameraContainer = nullptr;
    std::vector<TileMap*> m_liveSegments;  // one retain each
    TileMap* m_backPiece = nullptr;        // retained
    float m_nextX = 0.f;
    float m_nextY = 0.f;
    bool m_connectionNext = true;
    bool m_endRequested = false;
    bool m_bossMode = false;
    bool m_bossChosen = false;  // the segment chosen last is a boss segment
    int m_bossType = -1;
    float m_liveWidth = 0.f;
    // A segment came or went since m_liveWidth was summed (a segment's width is fixed by its map).
    bool m_chainChanged = true;
    int m_lastDifficulty = -1;
    unsigned m_adventureIndex = 0;
    int m_sinceRelax = 0;
    int m_sinceRare = 0;
    int m_sinceUnique = 0;
    int m_bossConnections = 0;
    bool m_missingEndReported = false;
    TileMap* m_currentSegment = nullptr;  // not retained
    std::array<std::vector<TilesetInfo*>, 6> m_candidates;  // by SegmentCategory, relax to endlevel
    void* m_frontListenerContext = nullptr;
    FrontListener m_frontListener = nullptr;
};

}  // namespace game
