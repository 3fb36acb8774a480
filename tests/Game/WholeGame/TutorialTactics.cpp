/*
 * Asks the live game singletons afresh at every call whether the tutorial stands at its fight
 * lesson with the hero's attack enabled; without a hero controller the answer is false.
 */
#include "Game/WholeGame/TutorialTactics.h"

#include "Game/Hero/HeroController.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Tutorial/TutorialDirector.h"

namespace wholegame {

bool StrikesThroughTheLessonsBlows() {
    const game::TutorialDirector& tutorial = game::GameController::Instance().GetTutorial();
    const game::HeroController* controls = game::HeroController::Instance();
    return tutorial.GetStepType() == game::TutorialDirector::kFightLesson && controls != nullptr &&
           controls->attackEnabled;
}

}  // namespace wholegame
