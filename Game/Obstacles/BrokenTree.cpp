/*
 * Builds the fallen trunk from one layout that is made by the first tree and shared by the later
 * ones. Each tree copies the layout, has the base class walk it over the place's width at a fixed
 * height of three tiles, and then gets a box over what was covered. Nothing in the layout depends
 * on the level, so registration passes no condition to empty the cache.
 */
#include "Game/Obstacles/BrokenTree.h"

#include "Game/Foundation/ObstacleFactory.h"

namespace game {
namespace {

const int g_registered = BrokenTree::Register();

using Decor = ComplexObstacle::DecorDesc;
using Part = ComplexObstacle::Part;

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& BrokenTree::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int BrokenTree::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<BrokenTree>, {"brokentree"}, {});
    return 1;
}

namespace {

const engine::ccColor3B kBlack{0, 0, 0};

ComplexObstacle::LayoutVariant Trunk() {
    // At width 6 the lower row is root, gap, gap, root at columns 0, 2, 3 and 4, one tile high.
    // The upper row starts on top of it with start, middle, middle, end, two tiles high, which
    // makes three in all.
    ComplexObstacle::LayoutVariant tree(engine::CCSize(6, 3), engine::CCSize(0, 0), true, false);
    Part rootStart(ComplexObstacle::kBottomLeft, engine::CCSize(2, 1));
    rootStart.AddOption("broken_tree_start_bottom.png");
    // A part without options still moves the walk on by its size, so the far root lands in the
    // right place.
    Part gap(ComplexObstacle::kBottom, engine::CCSize(1, 1));  // no picture: the open gap
    Part start(ComplexObstacle::kTopLeft, engine::CCSize(2, 2));
    start.AddOption("broken_tree_start.png");
    Part middle(ComplexObstacle::kTop, engine::CCSize(1, 2));
    for (const char* frame : {"broken_tree_midle_01.png", "broken_tree_midle_02.png", "broken_tree_midle_03.png",
                              "broken_tree_midle_04.png", "broken_tree_midle_05.png"})
        middle.AddOption(frame);
    Part end(ComplexObstacle::kTopRight, engine::CCSize(2, 2));
    end.AddOption("broken_tree_end.png");
    // Set before the first AddDecor, because the group takes over the default chance at the moment
    // it is made. Both webs share that group, so at most one appears.
    end.defaultChance = 50;
    end.AddDecor(Decor("spider_net_01.png", true, true, false, false).At(0, 5));
    end.AddDecor(Decor("spider_net_03.png", true, true, false, false).At(0, 5));
    Part rootEnd(ComplexObstacle::kBottomRight, engine::CCSize(2, 1));
    rootEnd.AddOption("broken_tree_end_bottom.png");
    // The negative offsets put the body 50 to 150 points left of the far root, towards the gap.
    // Being black, it stays a child of the root picture.
    rootEnd.AddDecor(Decor("decor_torso_05.png", false, false, false, false).Between(-150, 0, -50, 0).Colour(kBlack), 40);
    tree.parts[ComplexObstacle::kBottomLeft] = rootStart;
    tree.parts[ComplexObstacle::kBottom] = gap;
    tree.parts[ComplexObstacle::kTopLeft] = start;
    tree.parts[ComplexObstacle::kTop] = middle;
    tree.parts[ComplexObstacle::kTopRight] = end;
    tree.parts[ComplexObstacle::kBottomRight] = rootEnd;
    return tree;
}

}  // namespace

bool BrokenTree::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(Trunk());
    AddVariants(Variants());
    // Always three tiles high, whatever the place's height.
    const engine::CCSize covered = BuildLayout(engine::CCSize(GetContext().size.width, 3));
    // A place narrower than six tiles matches no layout and ends here with an empty size.
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("broken tree");
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

void BrokenTree::OnPartSpriteCreated(const Part& part, const SpriteOption& option, engine::CCSprite* sprite) {
    ComplexObstacle::OnPartSpriteCreated(part, option, sprite);
    // The names must match the frames in Trunk. PlacePart calls this after it has set the position
    // and the lower left anchor, so the stretch grows upwards and the shift of one point is not
    // overwritten.
    if (option.frame == "broken_tree_end_bottom.png" || option.frame == "broken_tree_start_bottom.png") {
        sprite->setScaleY(1.1f);
        sprite->setPositionY(sprite->getPositionY() - 1.0f);
    }
}

}  // namespace game
