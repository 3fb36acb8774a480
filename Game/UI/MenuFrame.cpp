/*
 * Fills in frame descriptions from picture names: Build sets what they share, and the public
 * functions choose the corner and edge pictures or adjust the result.
 */
#include "Game/UI/MenuFrame.h"

namespace game {
namespace MenuFrame {

namespace {
// The artwork holds one corner, one vertical and one horizontal edge: the others are mirrored.
FrameSpriteDesc Build(const char* corner, const char* horizontalEdge) {
    FrameSpriteDesc desc;
    // The two flags after a name mirror the picture left to right and top to bottom, so the bottom
    // right corner sets both.
    desc.topLeft = {corner, false, false};
    desc.topRight = {corner, true, false};
    desc.bottomLeft = {corner, false, true};
    desc.bottomRight = {corner, true, true};
    desc.left = {"ingame_menu_frame_03.png", false, false};
    desc.right = {"ingame_menu_frame_03.png", true, false};
    desc.top = {horizontalEdge, false, false};
    desc.bottom = {horizontalEdge, false, true};
    desc.fillName = "ingame_menu_frame_04.png";
    desc.border = engine::CCSize(25, 25);
    return desc;
}
}  // namespace

FrameSpriteDesc Standard() { return Build("ingame_menu_frame_01.png", "ingame_menu_frame_02.png"); }

FrameSpriteDesc Shadowed() { return Build("ingame_menu_frame_01_s.png", "ingame_menu_frame_02_s.png"); }

FrameSpriteDesc Small() {
    FrameSpriteDesc desc = Standard();
    // The pictures stay those of Standard; just the side border grows, from 25 to 40.
    desc.border = engine::CCSize(40, 25);
    return desc;
}

}  // namespace MenuFrame
}  // namespace game
