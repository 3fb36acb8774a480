/*
 * Takes the creator's context over and parses its props text, which derived kinds read through
 * GetProperties.
 */
#include "Game/Obstacles/Decoration.h"

#include <utility>

namespace game {

Decoration::Decoration(std::unique_ptr<DecorationContext>& context)
    : GameObject(context->layer), m_context(std::move(context)) {
    PropertyParser::Parse(m_properties, m_context->props);
}

Decoration::~Decoration() = default;

}  // namespace game
