#pragma once
// Reads a skeletal character's sheets and animations files (XML or binary) into an FTCCharacter:
// creates the parts it lacks, records their z index per sheet, hands them their key frames and
// stores each animation's frame count, frame time and markers. A missing or damaged file is
// reported with its name and what is wrong, and leaves the character as it was.
#include <memory>
#include <string>

namespace game {

class FTCCharacter;
class FTCSettings;

class FTCLoader {
public:
    // Both readers of the form always run; the delegate's loaded callback follows once. True when
    // both files were read.
    static bool LoadXml(const std::string& prefix, FTCCharacter* character, const std::shared_ptr<FTCSettings>& settings);
    static bool LoadBinary(const std::string& prefix, FTCCharacter* character,
                           const std::shared_ptr<FTCSettings>& settings);

    static bool LoadSheetsXml(const std::string& prefix, FTCCharacter* character,
                              const std::shared_ptr<FTCSettings>& settings);
    static bool LoadAnimationsXml(const std::string& prefix, FTCCharacter* character,
                                  const std::shared_ptr<FTCSettings>& settings);
    static bool LoadSheetsBinary(const std::string& prefix, FTCCharacter* character,
                                 const std::shared_ptr<FTCSettings>& settings);
    static bool LoadAnimationsBinary(const std::string& prefix, FTCCharacter* character,
                                     const std::shared_ptr<FTCSettings>& settings);

    // Every problem reported since the last ClearErrors (one line each: "file: what").
    static const std::string& GetErrors();
    static void ClearErrors();
};

}  // namespace game
