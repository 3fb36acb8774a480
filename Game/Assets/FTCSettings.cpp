/*
 * Builds settings records from bones files and keeps them in one process-wide map by name. Load
 * caches a record and has ReadFile fill it: the sections under the root are taken in document
 * order, and each parser writes straight into the record. A config section may name a template,
 * which goes through Load in turn and is copied over the record, replacing what earlier sections
 * put in the copied fields. Problems are logged and gathered in loadError, while the values
 * already read stay.
 */
#include "Game/Assets/FTCSettings.h"

#include <stdexcept>

#include <libxml/parser.h>

#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Utils/XmlUtils.h"

namespace game {

namespace {

std::map<std::string, std::shared_ptr<FTCSettings>>& Cache() {
    static std::map<std::string, std::shared_ptr<FTCSettings>> cache;
    return cache;
}

// 0 when the text is missing or not a number.
float NumberOrZero(const std::string& text) {
    float value = 0.f;
    if (!StringUtils::FromString(value, text)) return 0.f;
    return value;
}

}  // namespace

FTCBoneSettings::FTCBoneSettings(int type, const std::bitset<1>& flags_, float density_, const engine::CCPoint& scale_,
                                 const engine::CCPoint& offset_, float torque_)
    : flags(flags_), offset(offset_), scale(scale_), torque(torque_), density(density_) {
    // Runs after the members are set, because a neck or fixed joint replaces the torque passed in.
    SetJointLimits(type);
}

// The limits are whole degrees written in radians: an elbow bends from 20 to 150 degrees (0.349 to
// 2.618), a knee from -150 to -30. Joints that set no torque here keep the one from the file.
void FTCBoneSettings::SetJointLimits(int type) {
    switch (type) {
        case JointElbow: lowerAngle = 0.34906587f; upperAngle = 2.6179941f; break;
        case JointKnee: lowerAngle = -2.6179941f; upperAngle = -0.5235988f; break;
        case JointNeck: lowerAngle = -0.5235988f; upperAngle = 0.5235988f; torque = 1.0f; break;
        case JointHip: lowerAngle = -0.017453292f; upperAngle = 1.7453293f; break;
        case JointShoulder: lowerAngle = -1.0471976f; upperAngle = 1.7453293f; break;
        case JointFixed: lowerAngle = 0.f; upperAngle = 0.f; torque = 10.0f; break;
        case JointTail: lowerAngle = -0.34906587f; upperAngle = 0.34906587f; break;
        case JointTorso: lowerAngle = 0.f; upperAngle = 0.f; break;
        case JointAnkle: lowerAngle = -0.5235988f; upperAngle = 0.5235988f; break;
        default: break;
    }
}

FTCSettings::FTCSettings(const std::string& outfit_, float scale_) : scale(scale_), outfit(outfit_) {}

std::shared_ptr<FTCSettings> FTCSettings::Load(const std::string& name) {
    auto& cache = Cache();
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    // Cached before it is read, so a chain of templates that comes back to this name ends.
    auto settings = std::make_shared<FTCSettings>("", 1.0f);
    cache[name] = settings;
    // A failed read leaves its record in the cache as well, so later requests get the same
    // defaults and error text, and the file is not tried again until ClearCache.
    settings->ReadFile(name + "_bones.xml");
    return settings;
}

// Drops only the cache's share of each record: a holder of the shared pointer keeps its settings,
// while the next Load of that name reads the file into a new record.
void FTCSettings::ClearCache() { Cache().clear(); }

void FTCSettings::Report(const std::string& what) {
    const std::string line = m_fileName + ": " + what;
    if (!loadError.empty()) loadError += "\n";
    loadError += line;
    engine::CCLog("FTCSettings: %s", line.c_str());
}

void FTCSettings::ReadFile(const std::string& fileName) {
    m_fileName = fileName;
    unsigned long size = 0;
    unsigned char* data = engine::CCFileUtils::sharedFileUtils()->getFileData(fileName.c_str(), "rb", &size);
    // Takes ownership at once, so that every return below frees the buffer.
    std::unique_ptr<unsigned char[]> bytes(data);
    if (data == nullptr) {
        Report("file not found");
        return;
    }
    std::string error;
    xmlDoc* doc = XmlUtils::ParseMemory(data, size, fileName, error);
    // Only the parsed tree is needed from here on; the buffer goes now because the sections may
    // load template files, each with a buffer of its own.
    bytes.reset();
    if (doc == nullptr) {
        Report(error);
        return;
    }
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!XmlUtils::IsElement(root, "bones")) {
        // The root may be null here, and a std::string cannot be built from a null pointer, so an
        // empty name stands in.
        Report(std::string("root element is \"") + (root != nullptr ? reinterpret_cast<const char*>(root->name) : "") +
               "\", not \"bones\"");
        xmlFreeDoc(doc);
        return;
    }
    for (xmlNode* section = root->children; section != nullptr; section = section->next) {
        if (XmlUtils::IsElement(section, "config")) ParseConfig(*this, section);
        else if (XmlUtils::IsElement(section, "anchors")) ParseAnchors(*this, section);
        else if (XmlUtils::IsElement(section, "skeleton")) ParseSkeleton(*this, section);
        else if (XmlUtils::IsElement(section, "nonscaled")) ParseNonScaled(*this, section);
        else if (XmlUtils::IsElement(section, "colors")) ParseColors(*this, section);
    }
    xmlFreeDoc(doc);
}

// Maps and lists are replaced whole, not merged. The file name and loadError also stay this
// record's own, so a template's problems are found on the template's record.
void FTCSettings::CopyFrom(const FTCSettings& other) {
    ragdoll = other.ragdoll;
    outfit = other.outfit;
    scale = other.scale;
    pivot = other.pivot;
    root = other.root;
    weapon = other.weapon;
    anchors = other.anchors;
    colors = other.colors;
    nonScaled = other.nonScaled;
    bones = other.bones;
    partBones = other.partBones;
    boneParts = other.boneParts;
}

// Looks at direct children only, in document order, and passes over those with an empty key. Where
// a callback assigns by key, the last of several equal keys therefore wins.
void FTCSettings::ForEachKeyValue(const char* elementName, xmlNode* parent,
                                  const std::function<void(const std::string&, const std::string&)>& callback) {
    for (xmlNode* child = parent->children; child != nullptr; child = child->next) {
        if (!XmlUtils::IsElement(child, elementName)) continue;
        const std::string key = XmlUtils::GetProp(child, "key");
        if (key.empty()) continue;
        callback(key, XmlUtils::GetProp(child, "value"));
    }
}

void FTCSettings::ParseConfig(FTCSettings& settings, xmlNode* section) {
    // The template first, whatever its place, so this file's own keys override it.
    ForEachKeyValue("add", section, [&](const std::string& key, const std::string& value) {
        if (key != "template") return;
        std::shared_ptr<FTCSettings> base = Load(value);
        // A file that names itself as template gets its own record back, and there is nothing to
        // copy. In a longer loop, where A names B and B names A, B copies A as far as it has been
        // read by then.
        if (base.get() != &settings) settings.CopyFrom(*base);
    });
    ForEachKeyValue("add", section, [&](const std::string& key, const std::string& value) {
        if (key == "ragdoll") settings.ragdoll = value;
        else if (key == "pivot") {
            try {
                settings.pivot = StringUtils::ParsePoint(value);
            } catch (const char*) {
                settings.Report("config \"pivot\" is not a point {x,y}: \"" + value + "\"");
            }
        } else if (key == "root") settings.root = value;
        else if (key == "weapon") settings.weapon = value;
        else if (key == "outfit") settings.outfit = value;
        else if (key == "scale") {
            float v;
            // Text that is not a number leaves the scale as it was, from the template or the
            // default; v is read only after a successful parse.
            if (StringUtils::FromString(v, value)) settings.scale = v;
        } else if (key == "density") {
            float v;
            if (StringUtils::FromString(v, value)) settings.density = v;
        }
    });
}

void FTCSettings::ParseAnchors(FTCSettings& settings, xmlNode* section) {
    ForEachKeyValue("anchor", section, [&](const std::string& key, const std::string& value) {
        try {
            // The right side of an assignment is evaluated first (C++17), so a malformed point
            // throws before operator[] runs and leaves no empty anchor under the key.
            settings.anchors[key] = StringUtils::ParsePoint(value);
        } catch (const char*) {
            settings.Report("anchor of \"" + key + "\" is not a point {x,y}: \"" + value + "\"");
        }
    });
}

void FTCSettings::ParseSkeleton(FTCSettings& settings, xmlNode* section) {
    for (xmlNode* bone = section->children; bone != nullptr; bone = bone->next) {
        if (XmlUtils::IsElement(bone, "bone")) ParseBone(settings, bone);
    }
}

void FTCSettings::ParseBone(FTCSettings& settings, xmlNode* bone) {
    const std::string key = XmlUtils::GetProp(bone, "key");
    const std::string type = XmlUtils::GetProp(bone, "type");
    // A bone without a type gets no record in bones, but its parts are still listed below. The
    // same holds for a bone dropped by either handler.
    if (!type.empty()) {
        try {
            const engine::CCPoint scale = StringUtils::ParsePoint(XmlUtils::GetProp(bone, "scale"));
            const engine::CCPoint offset = StringUtils::ParsePoint(XmlUtils::GetProp(bone, "offset"));
            const float torque = NumberOrZero(XmlUtils::GetProp(bone, "torque"));
            float density = NumberOrZero(XmlUtils::GetProp(bone, "density"));
            std::bitset<1> flags;
            for (const std::string& flag : StringUtils::Split(XmlUtils::GetProp(bone, "flags"), ",")) {
                // An unknown flag name gives -1 and is passed over.
                const int bit = JointFlagMap.GetValue(flag, static_cast<JointFlag>(-1));
                if (bit >= 0) flags.set(static_cast<size_t>(bit));  // a bit past the set throws
            }
            // Negated so that NaN is caught along with zero, negative and missing values. The
            // fallback is the density known at this point, so a config section sets it only for
            // skeleton sections that follow it.
            if (!(density > 0.f)) density = settings.density;
            const int joint = JointTypeMap.GetValue(type, static_cast<JointType>(0));
            FTCBoneSettings record(joint, flags, density, scale, offset, torque);
            if (joint == 0) {
                // A type that names no joint is read as a size, and the angle fields carry it: a
                // width of 12 and a height of 30 become lowerAngle 12 and upperAngle 30. Text that
                // ParseSize rejects by throwing drops the bone.
                const engine::CCSize size = StringUtils::ParseSize(type);
                record.lowerAngle = size.width;
                record.upperAngle = size.height;
            }
            settings.bones.emplace(key, record);  // the first bone of a key stays
        } catch (const char* what) {
            settings.Report("bone \"" + key + "\" dropped: " + what);
        } catch (const std::exception& e) {
            settings.Report("bone \"" + key + "\" dropped: " + e.what());
        }
    }
    std::vector<std::string>& parts = settings.boneParts[key];
    // Unlike the records in bones, the list starts over for a repeated key, so the last element's
    // parts stand, also over a list copied from a template.
    parts.clear();
    if (key.empty()) return;
    for (xmlNode* child = bone->children; child != nullptr; child = child->next) {
        // The element name is not checked: any child with a key counts as a part.
        const std::string part = XmlUtils::GetProp(child, "key");
        if (part.empty()) continue;
        parts.push_back(part);
        // A part listed under two bones stays in both lists, but maps back to the bone read last.
        settings.partBones[part] = key;
    }
}

void FTCSettings::ParseNonScaled(FTCSettings& settings, xmlNode* section) {
    // Names are added after those copied from a template, and repeated ones are kept.
    ForEachKeyValue("bone", section, [&](const std::string& key, const std::string&) { settings.nonScaled.push_back(key); });
}

void FTCSettings::ParseColors(FTCSettings& settings, xmlNode* section) {
    ForEachKeyValue("bone", section,
                    [&](const std::string& key, const std::string& value) { settings.colors[key] = ParseColor(value); });
}

engine::ccColor3B FTCSettings::ParseColor(const std::string& text) {
    const std::vector<std::string> pieces = StringUtils::Split(text, ",");
    GLubyte channels[3] = {0, 0, 0};
    // Pieces past the third are ignored.
    for (size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        long long v = 0;
        if (!StringUtils::FromString(v, pieces[i])) v = 0;
        // Wraps rather than clamps: "300,-1" gives 44 (300 - 256), 255 and, for the missing blue,
        // 0.
        channels[i] = static_cast<GLubyte>(static_cast<unsigned long long>(v) & 0xffu);
    }
    return engine::ccColor3B{channels[0], channels[1], channels[2]};
}

}  // namespace game
