#pragma once
// Everything that lives in a running level: an engine node that carries the object's logic and
// position, while its picture is a separate sprite in a batch node of a BatchNodeLayer, kept in
// step by setPosition, SetFlipped and OnRemove. Contacts of the object's bodies arrive through the
// IContactListener part.
#include <cstdint>
#include <string>

#include "Engine/engine.h"
#include "Game/Physics/IContactListener.h"

namespace game {

class BatchNodeLayer;

class GameObject : public engine::CCNode, public IContactListener {
public:
    explicit GameObject(BatchNodeLayer* layer);
    ~GameObject() override;

    // One level step (seconds).
    virtual void Update(float dt) {}
    // Whether a step would do anything for the object now. The level steps only the objects that
    // answer yes; an object whose answer may have turned from no to yes says so by
    // StepWorkChanged, and the level asks again before its next step.
    virtual bool HasStepWork() const { return true; }
    // Counts every object's StepWorkChanged.
    static uint32_t GetStepWorkGeneration() { return s_stepWorkGeneration; }
    // Once, when the level first starts running.
    virtual void OnLevelStart() {}
    // Mirrors the node (and its sprite) horizontally.
    virtual void SetFlipped(bool flipped);
    // Draws the sprite that many times the node's size, about its origin; the node, its bodies and
    // everything measured from them keep their size.
    void SetSpriteScale(float scale);
    float GetSpriteScale() const { return m_spriteScale; }
    // Takes the sprite out of its batch node.
    virtual void OnRemove();
    // The node's world origin lies inside the on-screen area (edges included).
    virtual bool IsOnScreen();
    // The node has scrolled out to the left by at least its own width.
    virtual bool CanBeRemoved();
    virtual std::string GetName() const { return "GameObject"; }
    // "GameObject: <name> with id: <id>".
    virtual std::string Describe() const;
    void OnPreSolve(PhxEntity* other, b2Contact* contact) override {}
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override {}

    // Moves the sprite with the node (design points).
    void setPosition(const engine::CCPoint& position) override;
    // Also sets the on-screen area: the window grown by the size to the left and below.
    void setContentSize(const engine::CCSize& size) override;
    void onExit() override;

    int GetId() const { return m_id; }
    bool IsFlipped() const { return m_flipped; }
    bool IsDestroyed() const { return m_destroyed; }
    const engine::CCRect& GetVisibleRect() const { return m_visibleRect; }
    BatchNodeLayer* GetLayer() const { return m_layer; }
    engine::CCSprite* GetSprite() const { return m_sprite; }

protected:
    static void StepWorkChanged() { ++s_stepWorkGeneration; }

    bool m_flipped = false;
    bool m_destroyed = false;
    int m_id;
    engine::CCRect m_visibleRect{0.0f, 0.0f, 0.0f, 0.0f};  // world points
    BatchNodeLayer* m_layer;                               // not retained
    engine::CCPoint m_spriteOffset{0.0f, 0.0f};            // sprite position relative to the node
    engine::CCSprite* m_sprite = nullptr;                  // owned by its batch node, not retained
    float m_spriteScale = 1.0f;                            // the sprite's size to the node's

private:
    static inline uint32_t s_stepWorkGeneration = 0;
};

}  // namespace game
