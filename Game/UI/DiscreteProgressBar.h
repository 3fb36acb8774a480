#pragma once
// An integer shown as a row of pips: filled below the value, empty above it, optional "next"
// pips for a range just above the value, an optional background. A pip that stops being filled
// can play a particle burst. The sprites can live in a shared batch node so many bars draw as one.
#include <string>
#include <vector>

#include "Engine/engine.h"

namespace game {

class BatchNodeLayer;
class ParticleSystemQuad;

struct DiscreteProgressBarDesc {
    int pipCount = 0;
    int nextBound = 0;        // end (exclusive) of the next-pip range; 0 or less: none
    float spacing = 0.f;      // design points between pips
    bool keepEmptyPips = false;  // empty pips stay visible under the filled ones
    std::string filledFrame;     // its width sets the step
    std::string emptyFrame;      // empty: no empty pips
    std::string nextFrame;       // empty: no next pips
    std::string backgroundFrame; // empty: no background
    BatchNodeLayer* batchLayer = nullptr;  // set: every sprite goes into this layer's batch
    int batchBaseZ = 0;    // background; empty, next, filled pips at +1, +2, +3
    int batchLayerZ = 0;   // picks the batch node within the layer
    std::string particleFile;  // empty: no burst
};

class DiscreteProgressBar : public engine::CCNodeRGBA {
public:
    static DiscreteProgressBar* create(const DiscreteProgressBarDesc& desc);
    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void setOpacity(GLubyte opacity) override;

    // An equal value does nothing (no burst).
    void SetValue(int value);
    int GetValue() const { return m_value; }
    void UpdatePips();

    struct Pip {
        engine::CCSprite* sprite = nullptr;  // in the node tree: the bar's or the batch node's
        engine::CCPoint position;
    };
    const std::vector<Pip>& GetFilledPips() const { return m_filled; }
    const std::vector<Pip>& GetEmptyPips() const { return m_empty; }
    const std::vector<Pip>& GetNextPips() const { return m_next; }
    engine::CCNode* GetBackground() const { return m_background; }
    ParticleSystemQuad* GetParticles() const { return m_particles; }

private:
    explicit DiscreteProgressBar(const DiscreteProgressBarDesc& desc) : m_desc(desc) {}
    // Makes, places and files one sprite; null when its frame is in no loaded sheet.
    engine::CCSprite* Place(const std::string& frame, const engine::CCPoint& at, int batchZ, int ownZ);
    std::vector<Pip> Row(const std::string& frame, int batchZ, int ownZ);

    DiscreteProgressBarDesc m_desc;
    int m_value = 0;
    std::vector<Pip> m_filled;
    std::vector<Pip> m_empty;
    std::vector<Pip> m_next;
    engine::CCNode* m_background = nullptr;
    engine::CCPoint m_backgroundPosition;
    bool m_inBatch = false;
    ParticleSystemQuad* m_particles = nullptr;  // child
    float m_step = 0.f;
    float m_first = 0.f;
};

}  // namespace game
