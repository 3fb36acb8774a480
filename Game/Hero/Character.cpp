#include "Game/Hero/Character.h"

#include "Game/Hero/HeroStateFactory.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

Character::Character(BatchNodeLayer* layer) : CharacterBase("hero", layer, false, false) {
    const float width = ScreenUtils::GetScreenSize().width;
    m_screenAnchor = engine::CCPoint(0.2f * width, 0.15f * width);
}

void Character::CreateStates() {
    for (CharacterStateId id : HeroStateFactory::HeroStateIds()) {
        if (auto state = HeroStateFactory::Create(id, this))
            m_stateMachine->AddState(std::move(state), id == CharStateStartGame);
    }
}

}  // namespace game
