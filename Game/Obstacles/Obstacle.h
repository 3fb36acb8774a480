#pragma once
// The base of every level obstacle: a game object made by the obstacle factory from the context
// of one "obstacle" object of a segment, which it takes over and keeps for its lifetime. The kinds
// draw themselves on the layer of the context's segment.
#include <memory>

#include "Game/Foundation/ObstacleContext.h"
#include "Game/Physics/GameObject.h"

namespace game {

class Obstacle : public GameObject {
public:
    // Takes the context over; the caller's pointer is left empty.
    explicit Obstacle(std::unique_ptr<ObstacleContext>& context);
    ~Obstacle() override;

    // Whether the obstacle keeps the size it was placed with.
    virtual bool IsSizeFixed() const { return m_context->fixed; }

    const ObstacleContext& GetContext() const { return *m_context; }

private:
    std::unique_ptr<ObstacleContext> m_context;
};

}  // namespace game
