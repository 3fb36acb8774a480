#pragma once
// A level object the hero's stand and block states watch for: something about to strike a
// character ahead of it (an armed arrow still to his right, an enemy with him in its reach). Each
// kind that can be such a threat answers for itself; the registries that hold those objects ask.
namespace game {

class CharacterBase;

class IThreat {
public:
    // The object would strike the character now unless he blocks.
    virtual bool IsThreatTo(CharacterBase& character) = 0;

protected:
    ~IThreat() = default;
};

}  // namespace game
