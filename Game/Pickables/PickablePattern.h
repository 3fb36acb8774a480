#pragma once
// A "pickfunc" object expanded into a row of crystals along a sine wave: its "props" give the most
// crystals ("pfcount"), their least spacing in half tile heights ("pfdist"), the amplitude, period
// and phase shift in tile heights ("pfamp", "pfper", "pfoffset") and the number of periods
// ("pfpers"). The first crystal of a row carries "start", so the row gets one fresh tier.
#include <memory>
#include <vector>

namespace game {

class GroundObject;

class PickablePattern {
public:
    // Reads the object and, for the curve "sinus" (the default), generates at once; `tileHeight` is
    // the segment's tile height in design points.
    PickablePattern(const std::shared_ptr<GroundObject>& source, float tileHeight);

    const std::vector<std::shared_ptr<GroundObject>>& GetGenerated() const { return m_generated; }

private:
    void ReadProps();
    void GenerateSine();

    std::shared_ptr<GroundObject> m_source;
    float m_tileHeight;
    bool m_flipped = false;
    int m_count = 0;
    int m_spacing = 0;
    int m_amplitude = 0;
    int m_period = 0;
    int m_phaseOffset = 0;
    int m_periods = 0;
    std::vector<std::shared_ptr<GroundObject>> m_generated;
};

}  // namespace game
