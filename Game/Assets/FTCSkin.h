#pragma once
// A figure's looks by part: skins (a sheet folder of pictures named like the parts) and single
// pictures put on one part, over the pictures its files gave.
#include <string>

namespace game {

class FTCCharacter;

class FTCSkin {
public:
    explicit FTCSkin(FTCCharacter& figure) : m_figure(figure) {}
    FTCSkin(const FTCSkin&) = delete;
    FTCSkin& operator=(const FTCSkin&) = delete;

    // Each loaded frame under `prefix` ("knight/") goes on the part its base name names.
    void Apply(const std::string& prefix);
    // As Apply, but the part shows the frame named by the file name alone (without the folder).
    void ApplyByBaseName(const std::string& prefix);
    // Every part shows its files' picture again.
    void Reset();
    // A part of no such name is left alone.
    void SetPartFrame(const std::string& partName, const std::string& frameName);

private:
    FTCCharacter& m_figure;
};

}  // namespace game
