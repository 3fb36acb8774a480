#pragma once
// What an enemy is made with: whether it only loads its kind's assets (menu preloading), the layer
// its figure is drawn in and its level.
namespace game {

class BatchNodeLayer;

struct EnemyContext {
    bool preload = false;
    BatchNodeLayer* layer = nullptr;  // not owned
    int level = 1;
};

}  // namespace game
