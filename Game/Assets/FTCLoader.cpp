/*
 * Turns the records that FTCFileData parses into parts, key frames and animation entries of an
 * FTCCharacter. The four single-file loaders take the same path: ReadWhole fetches the bytes, a
 * parser fills local records, and only then does ApplySheets or ApplyAnimations touch the
 * character. Sheets have to go in before animations, because key frames are given only to parts
 * the character already has. Failures to read or parse pass through Report into one text shared by
 * the whole process, which grows until ClearErrors or the registered reset empties it.
 */
#include "Game/Assets/FTCLoader.h"

#include <vector>

#include "Engine/Base/ProgramState.h"
#include "Engine/engine.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCFileData.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

// A function-local static is built at its first use, so code running during static initialisation
// can call this whatever order the files start up in.
std::string& Errors() {
    static std::string errors;
    return errors;
}

const bool kResetRegistered =
    engine::ProgramState::AddReset("figures: load errors", engine::StateScope::kProcess, [] { Errors().clear(); });

// The line break goes in front of each report except the first, so the text gets no trailing one.
void Report(const std::string& file, const std::string& what) {
    const std::string line = file + ": " + what;
    engine::CCLog("FTCLoader: %s", line.c_str());
    std::string& errors = Errors();
    if (!errors.empty()) errors += "\n";
    errors += line;
}

// The whole file, or false (reported) when it is missing or empty.
bool ReadWhole(const std::string& file, const char* mode, std::unique_ptr<unsigned char[]>& bytes, size_t& size) {
    unsigned long length = 0;
    // getFileData hands over an array the caller must free; the unique_ptr owns it from here, so
    // the early returns in the loaders release it too.
    bytes.reset(engine::CCFileUtils::sharedFileUtils()->getFileData(file.c_str(), mode, &length));
    size = length;
    if (!bytes) {
        Report(file, "file not found");
        return false;
    }
    if (size == 0) {
        Report(file, "empty file");
        return false;
    }
    return true;
}

// AnimationScale (the start-up's art scale) times the settings' scale.
float PositionScale(const std::shared_ptr<FTCSettings>& settings) {
    // Null settings count as a scale of 1. With a ResourceScale of 2 and a settings scale of 0.5
    // the product is 1, and a file x of 10 stays 10.
    return ScreenUtils::ResourceScale * (settings ? settings->scale : 1.0f);
}

bool FrameCached(const std::string& name) {
    return engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str()) != nullptr;
}

// A part is created the first time a sheet names it and reused afterwards. If sheet A gives an arm
// z 3 and sheet B gives it z 7, the part is added at 3, and SetSheetInfo is told both numbers
// under their sheet names.
void ApplySheets(const std::vector<FTCSheetRecord>& sheets, FTCCharacter* character,
                 const std::shared_ptr<FTCSettings>& settings) {
    for (const FTCSheetRecord& sheet : sheets) {
        for (const FTCPartEntry& entry : sheet.parts) {
            FTCSprite* part = character->GetPart(entry.name);
            if (part == nullptr) {
                std::string frame = entry.name + ".png";
                // The outfit's own picture is preferred: outfit "red" and part "arm" look for
                // "red/arm.png" first, then fall back to the plain "arm.png".
                if (settings && !settings->outfit.empty()) frame = settings->outfit + "/" + entry.name + ".png";
                if (!FrameCached(frame)) frame = entry.name + ".png";
                if (!FrameCached(frame)) continue;  // no picture for this part: skipped
                part = FTCSprite::create(frame);
                if (part == nullptr) continue;
                character->AddPart(part, entry.name, entry.zIndex);
            }
            part->SetSheetInfo(sheet.name, FTCSheetInfo{0.f, 1.0f, entry.zIndex});
        }
    }
}

// xmlRule chooses which track sets the animation's length: with it, the last track whose part the
// character has; without it, the last track in the file, whether its part exists or not. For
// tracks of 12, 10 and 8 frames where the third part is missing, the first rule gives 10 and the
// second 8. The declared count stays only when no track qualifies.
void ApplyAnimations(const std::vector<FTCAnimationRecord>& animations, bool xmlRule, FTCCharacter* character,
                     const std::string& file) {
    for (const FTCAnimationRecord& animation : animations) {
        int frameCount = animation.declaredFrameCount;
        if (!xmlRule && !animation.tracks.empty()) frameCount = static_cast<int>(animation.tracks.back().frames.size());
        for (const FTCTrackRecord& track : animation.tracks) {
            FTCSprite* part = character->GetPart(track.part);
            if (part == nullptr) continue;
            part->SetAnimationFrames(animation.name, track.frames);
            if (xmlRule) frameCount = static_cast<int>(track.frames.size());
        }
        // A second pass is needed because under xmlRule the count is final only after the last
        // track has been seen. Tracks longer than the count are not reported.
        for (const FTCTrackRecord& track : animation.tracks) {
            // A single key frame is a still part; only a track cut short is worth a word.
            if (character->GetPart(track.part) == nullptr || track.frames.size() < 2) continue;
            if (static_cast<int>(track.frames.size()) < frameCount) {
                Report(file, "animation \"" + animation.name + "\" has " + std::to_string(frameCount) +
                                 " frames but part \"" + track.part + "\" only " +
                                 std::to_string(track.frames.size()) + " key frames (its last one is held)");
            }
        }
        FTCAnimationInfo info;
        info.frameCount = frameCount;
        // A rate of 24 gives about 0.0417 seconds per frame; a rate of 0 gives -1 instead of a
        // division by zero.
        info.frameTime = animation.rate > 0.f ? 1.0f / animation.rate : -1.0f;
        info.markers = animation.markers;
        // The entry is added even when no part took any frames, so the animation's count and
        // markers are stored regardless.
        character->Animations().Add(animation.name, info);
    }
}

}  // namespace

// The reference is to the live text: later reports extend it and ClearErrors empties it, so a
// caller that wants to keep it must copy it.
const std::string& FTCLoader::GetErrors() { return Errors(); }
void FTCLoader::ClearErrors() { Errors().clear(); }

bool FTCLoader::LoadSheetsXml(const std::string& prefix, FTCCharacter* character,
                              const std::shared_ptr<FTCSettings>& settings) {
    const std::string file = prefix + "_sheets.xml";
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    // ReadWhole has already reported the reason, so nothing is added here.
    if (!ReadWhole(file, "r", bytes, size)) return false;
    std::vector<FTCSheetRecord> sheets;
    std::string error;
    if (!FTCFileData::ParseSheetsXml(bytes.get(), size, sheets, error)) {
        Report(file, error);
        return false;
    }
    ApplySheets(sheets, character, settings);
    return true;
}

bool FTCLoader::LoadSheetsBinary(const std::string& prefix, FTCCharacter* character,
                                 const std::shared_ptr<FTCSettings>& settings) {
    const std::string file = prefix + "_sheets.bin";
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    if (!ReadWhole(file, "rb", bytes, size)) return false;
    std::vector<FTCSheetRecord> sheets;
    std::string error;
    if (!FTCFileData::ParseSheetsBinary(bytes.get(), size, sheets, error)) {
        Report(file, error);
        return false;
    }
    ApplySheets(sheets, character, settings);
    return true;
}

bool FTCLoader::LoadAnimationsXml(const std::string& prefix, FTCCharacter* character,
                                  const std::shared_ptr<FTCSettings>& settings) {
    const std::string file = prefix + "_animations.xml";
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    if (!ReadWhole(file, "r", bytes, size)) return false;
    std::vector<FTCAnimationRecord> animations;
    std::string error;
    if (!FTCFileData::ParseAnimationsXml(bytes.get(), size, PositionScale(settings), animations, error)) {
        Report(file, error);
        return false;
    }
    // Short tracks found here are reported under the file's name, but the load still counts as
    // successful.
    ApplyAnimations(animations, true, character, file);
    return true;
}

bool FTCLoader::LoadAnimationsBinary(const std::string& prefix, FTCCharacter* character,
                                     const std::shared_ptr<FTCSettings>& settings) {
    const std::string file = prefix + "_animations.bin";
    std::unique_ptr<unsigned char[]> bytes;
    size_t size = 0;
    if (!ReadWhole(file, "rb", bytes, size)) return false;
    std::vector<FTCAnimationRecord> animations;
    std::string error;
    if (!FTCFileData::ParseAnimationsBinary(bytes.get(), size, PositionScale(settings), animations, error)) {
        Report(file, error);
        return false;
    }
    ApplyAnimations(animations, false, character, file);
    return true;
}

bool FTCLoader::LoadXml(const std::string& prefix, FTCCharacter* character, const std::shared_ptr<FTCSettings>& settings) {
    // Both results are stored before they are combined; calls written straight into the && would
    // skip the animations whenever the sheets failed.
    const bool sheets = LoadSheetsXml(prefix, character, settings);
    const bool animations = LoadAnimationsXml(prefix, character, settings);
    // This runs even when both files failed, so the character must not be null.
    character->NotifyLoaded();
    return sheets && animations;
}

bool FTCLoader::LoadBinary(const std::string& prefix, FTCCharacter* character,
                           const std::shared_ptr<FTCSettings>& settings) {
    const bool sheets = LoadSheetsBinary(prefix, character, settings);
    // If the sheets failed, this still gives key frames to parts the character had before the
    // call.
    const bool animations = LoadAnimationsBinary(prefix, character, settings);
    character->NotifyLoaded();
    return sheets && animations;
}

}  // namespace game
