#pragma once
// A "pickfunc" object expanded into a row of crystals along a sine wave: its "props" give the most
// crystals ("pfcount"), their least spacing in half tile heights ("pfdist"), the amplitude, period
// and phase shift in tile heights ("pfamp", "pfper", "pfoffset") and the number of periods
// ("pfpers"). The first crystal of a row carries "start", so the row gets one fresh tier.
#include <memory>
#include <vector>

#include "Engine/Geometry/CCGeometry.h"

namespace game {

class GroundObject;

class PickablePattern {
public:
    // Reads the object and, for the curve "sinus" (the default), generates at once; `tileHeight` is
    // the segment's tile height in design points.
    PickablePattern(const std::shared_ptr<GroundObject>& source, float tileHeight);

    const std::vector<std::shared_ptr<GroundObject>>& GetGenerated() const { return m_generated; }

    // The same row without building its objects: `place(offset, first)` for each crystal in turn,
    // its offset from the source object (design points), `first` for the one that carries "start".
    template <class Place>
    static void ForEachCrystal(const GroundObject& source, float tileHeight, Place&& place) {
        Walk(source, tileHeight, &Call<Place>, &place);
    }

private:
    using Visit = void (*)(void* place, const engine::CCPoint& offset, bool first);
    template <class Place>
    static void Call(void* place, const engine::CCPoint& offset, bool first) {
        (*static_cast<Place*>(place))(offset, first);
    }
    static void Walk(const GroundObject& source, float tileHeight, Visit visit, void* place);

    std::vector<std::shared_ptr<GroundObject>> m_generated;
};

}  // namespace game
