#pragma once
// The game's event slot: a target and a function receiving (target, sender, the event's argument).
// One slot per event; assigning replaces the previous registration. The sender calls it only while
// a target is set.
namespace game {

struct EventArgs {};

struct EventHandler {
    using Function = void (*)(void* target, void* sender, void* args);
    void* target = nullptr;
    Function function = nullptr;

    void Fire(void* sender, void* args) const {
        if (target != nullptr && function != nullptr) function(target, sender, args);
    }
};

}  // namespace game
