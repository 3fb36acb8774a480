#pragma once
// The registry of trap kinds (ids 0-12) with each kind's default descriptor. Kinds register
// themselves from their own files; level data asks for a ";"-separated list of names, one drawn at
// random, then one of that name's kinds ("ground" is the bear trap or the ground spears).
#include <map>
#include <memory>
#include <string>

#include "Game/Foundation/KindRegistry.h"
#include "Game/Traps/TrapDescriptor.h"

namespace game {

class Trap;

class TrapFactory : public KindRegistry<Trap, std::unique_ptr<TrapContext>&> {
public:
    TrapFactory();
    static TrapFactory* Instance();

    // The kind's descriptor; an empty one (kind -1) for an id without a row.
    const TrapDescriptor& GetDescriptor(int kind) const;
    // Null for a name no kind registered (the context then stays with the caller) or a failed init.
    Trap* CreateByName(const std::string& names, std::unique_ptr<TrapContext>& context);
    // The creator of a kind id, empty when none; calling an empty one throws std::bad_function_call.
    Creator GetCreator(int kind) const;
    static Trap* InvokeCreator(const Creator& creator, std::unique_ptr<TrapContext>& context);
private:
    std::map<int, TrapDescriptor> m_descriptors;
};

}  // namespace game
