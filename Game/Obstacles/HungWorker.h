#pragma once
// The goblin worker that works upwards: always levering up with the jemmy.
#include "Game/Obstacles/Worker.h"

namespace game {

class HungWorker : public Worker {
public:
    static constexpr int kKindId = 1;

    explicit HungWorker(std::unique_ptr<DecorationContext>& context) : Worker(context) {}
    static int Register();

    void StartWork() override;
};

}  // namespace game
