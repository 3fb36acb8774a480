#pragma once
// What a skeletal character needs beyond its sheets and animations: key-frame scale, outfit
// folder, anchors, colours, parts that keep their own scale, root and weapon parts and the bones
// of its ragdoll. Read once per name from "<name>_bones.xml" and shared for the whole run.
#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <libxml/tree.h>

#include "Engine/engine.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

struct FTCBoneSettings {
    FTCBoneSettings() = default;
    // `type` is a JointType value, or 0 for a bone sized by its two angle fields.
    FTCBoneSettings(int type, const std::bitset<1>& flags, float density, const engine::CCPoint& scale,
                    const engine::CCPoint& offset, float torque);
    // Applies the joint's limits (radians) and torque; any other value changes nothing.
    void SetJointLimits(int type);

    std::bitset<1> flags;  // indexed by JointFlag
    engine::CCPoint offset;
    engine::CCPoint scale;
    float lowerAngle = 0.f;  // radians (a sized bone: its width)
    float upperAngle = 0.f;  // radians (a sized bone: its height)
    float torque = 0.f;
    float density = 0.f;
};

class FTCSettings {
public:
    FTCSettings(const std::string& outfit, float scale);

    // The shared settings of a name, read from "<name>_bones.xml" on the first request. Always
    // returns settings: a missing or damaged file leaves the defaults (and `loadError` says why).
    static std::shared_ptr<FTCSettings> Load(const std::string& name);
    // Empties the cache (tests; the game keeps every name until exit).
    static void ClearCache();

    // Takes over everything of a template but its density.
    void CopyFrom(const FTCSettings& other);

    float scale;
    float density = 1.0f;
    std::string outfit;
    std::string ragdoll;
    engine::CCPoint pivot;
    std::unordered_map<std::string, engine::CCPoint> anchors;
    std::string root;
    std::string weapon;
    std::unordered_map<std::string, std::vector<std::string>> boneParts;
    std::unordered_map<std::string, FTCBoneSettings> bones;
    std::unordered_map<std::string, std::string> partBones;
    std::unordered_map<std::string, engine::ccColor3B> colors;
    std::vector<std::string> nonScaled;

    // Problems met while reading the bones file (file name and what was wrong); empty when none.
    std::string loadError;

    // Section readers of the bones file.
    static void ParseConfig(FTCSettings& settings, xmlNode* section);
    static void ParseAnchors(FTCSettings& settings, xmlNode* section);
    static void ParseSkeleton(FTCSettings& settings, xmlNode* section);
    static void ParseNonScaled(FTCSettings& settings, xmlNode* section);
    static void ParseColors(FTCSettings& settings, xmlNode* section);
    static void ForEachKeyValue(const char* elementName, xmlNode* parent,
                                const std::function<void(const std::string&, const std::string&)>& callback);
    static void ParseBone(FTCSettings& settings, xmlNode* bone);
    // "r,g,b" in decimal, each channel kept to its low 8 bits; missing channels are 0.
    static engine::ccColor3B ParseColor(const std::string& text);

private:
    void ReadFile(const std::string& fileName);
    void Report(const std::string& what);
    std::string m_fileName;
};

}  // namespace game
