#include "Game/Obstacles/SimpleBrokenHouse.h"

#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"

namespace game {
namespace {

const int g_registered = SimpleBrokenHouse::Register();

using Part = ComplexObstacle::Part;

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

ComplexObstacle::LayoutVariant PlainHouse() {
    ComplexObstacle::LayoutVariant house(engine::CCSize(10, 5), engine::CCSize(0, 0), true, false);
    Part start(ComplexObstacle::kBottomLeft, engine::CCSize(1, 5));
    start.AddOption("broken_house_wall_start.png");
    Part wall(ComplexObstacle::kBottom, engine::CCSize(2, 5));
    for (const char* frame : {"broken_house_dors_01.png", "broken_house_dors_02.png", "broken_house_wall_01.png",
                              "broken_house_wall_02.png", "broken_house_wall_03.png", "broken_house_wall_04.png"})
        wall.AddOption(frame);
    Part end(ComplexObstacle::kBottomRight, engine::CCSize(2, 5));
    end.AddOption("broken_house_wall_end.png");
    house.parts[ComplexObstacle::kBottomLeft] = start;
    house.parts[ComplexObstacle::kBottom] = wall;
    house.parts[ComplexObstacle::kBottomRight] = end;
    return house;
}

}  // namespace

std::vector<ComplexObstacle::LayoutVariant>& SimpleBrokenHouse::Variants() {
    static std::vector<LayoutVariant> variants;
    return variants;
}

int SimpleBrokenHouse::Register() {
    ObstacleFactory::Instance()->Register(kKindId, &ComplexObstacle::Make<SimpleBrokenHouse>,
                                          {"brokenhouse", "house", "simplehouse"}, [] {
                                              return RefreshedZoneLooks().simpleHouses;
                                          });
    return 1;
}

bool SimpleBrokenHouse::init() {
    if (!CCNode::init()) return false;
    if (Variants().empty()) Variants().push_back(PlainHouse());
    AddVariants(Variants());
    const engine::CCSize covered = BuildLayout(engine::CCSize(GetContext().size.width, 5));
    if (covered.width <= 0 || covered.height <= 0) return RefuseEmptyLayout("house");
    CreatePhysics(covered, engine::CCPoint(covered.width / 2, covered.height / 2));
    return true;
}

engine::CCSprite* SimpleBrokenHouse::CreatePartSprite(const Part& part, const SpriteOption& option,
                                                      const engine::CCPoint& grid) {
    m_column = static_cast<int>(grid.x);
    if (Contains(option.frame, "dors")) {
        const int picked = m_doors++;
        if (picked > 1 || m_column - m_lastDoorColumn < 2) {
            const SpriteOption& other = part.options[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(part.options.size())))];
            return CreatePartSprite(part, other, grid);
        }
        m_lastDoorColumn = m_column;
    }
    const SpriteOption* shown = &option;
    if (m_column > 0 && !Contains(option.frame, "trans") && ++m_solidCells > 1) {
        m_solidCells = 0;
        shown = &part.options.back();  // the bare wall (the wall end stays itself)
    }
    UseOption(*shown);
    return ComplexObstacle::CreatePartSprite(part, *shown, grid);
}

}  // namespace game
