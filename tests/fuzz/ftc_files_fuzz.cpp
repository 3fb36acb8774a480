// Feeds arbitrary bytes to the four readers of a skeletal character's files (sheets and animations,
// XML and binary). Each either fills its records or refuses with a message and leaves them empty;
// the animations it fills hold only finite numbers, as playing them expects.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Assets/FTCFileData.h"

namespace {

using namespace game;

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckSheets(bool ok, const std::vector<FTCSheetRecord>& sheets, const std::string& error) {
    if (!ok) Check(sheets.empty() && !error.empty());
}

void CheckAnimations(bool ok, const std::vector<FTCAnimationRecord>& animations, const std::string& error) {
    if (!ok) {
        Check(animations.empty() && !error.empty());
        return;
    }
    for (const FTCAnimationRecord& animation : animations) {
        Check(std::isfinite(animation.rate));
        Check(animation.declaredFrameCount >= 0);
        for (const FTCTrackRecord& track : animation.tracks)
            for (const FTCFrameInfo& frame : track.frames)
                Check(std::isfinite(frame.position.x) && std::isfinite(frame.position.y) &&
                      std::isfinite(frame.rotation) && std::isfinite(frame.alpha));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::vector<FTCSheetRecord> sheets;
        std::string error;
        CheckSheets(FTCFileData::ParseSheetsBinary(data, size, sheets, error), sheets, error);
    }
    {
        std::vector<FTCSheetRecord> sheets;
        std::string error;
        CheckSheets(FTCFileData::ParseSheetsXml(data, size, sheets, error), sheets, error);
    }
    {
        std::vector<FTCAnimationRecord> animations;
        std::string error;
        CheckAnimations(FTCFileData::ParseAnimationsBinary(data, size, 0.5f, animations, error), animations, error);
    }
    {
        std::vector<FTCAnimationRecord> animations;
        std::string error;
        CheckAnimations(FTCFileData::ParseAnimationsXml(data, size, 0.5f, animations, error), animations, error);
    }
    return 0;
}
