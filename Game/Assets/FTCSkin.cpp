/*
 * Matches frame names in the shared sprite frame cache to the figure's parts and changes the
 * pictures of the parts found, passing over frames that name no part.
 */
#include "Game/Assets/FTCSkin.h"

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

// Parts the skin has no frame for keep the picture they show, so skins applied in turn add up
// unless Reset comes between.
void FTCSkin::Apply(const std::string& prefix) {
    std::string name;  // one buffer for every frame of the skin
    for (const std::string& frame : engine::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameNames(prefix)) {
        name.assign(StringUtils::FileBaseNameView(frame));
        if (FTCSprite* part = m_figure.GetPart(name)) part->SetDisplayFrame(frame);
    }
}

void FTCSkin::ApplyByBaseName(const std::string& prefix) {
    std::string name;
    for (const std::string& frame : engine::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameNames(prefix)) {
        name.assign(StringUtils::FileBaseNameView(frame));
        // The shortened name is looked up in the frame cache again; when no frame has it,
        // SetDisplayFrame leaves the part's picture alone.
        if (FTCSprite* part = m_figure.GetPart(name)) part->SetDisplayFrame(std::string(StringUtils::FileNameView(frame)));
    }
}

void FTCSkin::Reset() {
    // The parts as they are: putting their pictures back needs no pose.
    for (const auto& [name, part] : m_figure.m_skeleton.GetParts()) part->ResetDisplayFrame();
}

void FTCSkin::SetPartFrame(const std::string& partName, const std::string& frameName) {
    if (FTCSprite* part = m_figure.GetPart(partName)) part->SetDisplayFrame(frameName);
}

}  // namespace game
