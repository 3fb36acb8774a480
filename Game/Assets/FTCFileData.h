#pragma once
// Reading the two files of a skeletal character (sheets and animations, each as XML or binary)
// into plain records. Nothing here touches a character: a file is read whole and checked first,
// so a damaged file is refused with a message saying what is wrong and leaves nothing half done.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Assets/FTCTypes.h"

namespace game {

struct FTCPartEntry {
    std::string name;  // exactly as written
    int zIndex = 0;
};

struct FTCSheetRecord {
    std::string name;  // normalised
    std::vector<FTCPartEntry> parts;
};

struct FTCTrackRecord {
    std::string part;
    std::vector<FTCFrameInfo> frames;  // positions already in design points
};

struct FTCAnimationRecord {
    std::string name;  // normalised
    float rate = 0.f;  // frames per second from the name; 0 when it gives none
    int declaredFrameCount = 0;
    std::vector<FTCMarker> markers;
    std::vector<FTCTrackRecord> tracks;
};

namespace FTCFileData {

// Longest string the binary files hold.
constexpr int kMaxStringLength = 511;

// Cuts a trailing "_<number>" (the number is returned in `rate`, 0 when there is none), then
// lower-cases every byte: "Walk_24" -> "walk" (24), "run_2_30" -> "run_2" (30), "Hit" -> "hit".
std::string NormaliseName(const std::string& name, float* rate);

// Each parser fills `out` and answers true, or answers false with `error` saying what is wrong
// (and where); `out` is then left empty. Key-frame positions are file x times `positionScale`
// and minus file y times `positionScale`.
bool ParseSheetsBinary(const unsigned char* data, size_t size, std::vector<FTCSheetRecord>& out, std::string& error);
bool ParseAnimationsBinary(const unsigned char* data, size_t size, float positionScale,
                           std::vector<FTCAnimationRecord>& out, std::string& error);
bool ParseSheetsXml(const unsigned char* data, size_t size, std::vector<FTCSheetRecord>& out, std::string& error);
bool ParseAnimationsXml(const unsigned char* data, size_t size, float positionScale,
                        std::vector<FTCAnimationRecord>& out, std::string& error);

}  // namespace FTCFileData
}  // namespace game
