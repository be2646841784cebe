#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Label.h"

// Text as every screen writes it: labels in the game's one font, often in pairs where a
// dark, half-transparent shadow one point off lies under the text.
namespace caption {

inline constexpr engine::Color3B kShadowColour{0, 0, 0};
inline constexpr uint8_t kShadowOpacity = 125;

// A label in the game's font added to the parent (centred on `at` unless re-anchored);
// null when the font cannot be opened.
engine::Label* add(engine::Node* parent, const std::string& text, float fontSize, engine::Vec2 at,
                   int tag = engine::Node::kInvalidTag);
// The same, dark and half transparent: the shadow of a caption.
engine::Label* addShadow(engine::Node* parent, const std::string& text, float fontSize, engine::Vec2 at,
                         int tag = engine::Node::kInvalidTag);
// Shrinks the label (both ways) until it is no wider than `width`; a label that fits keeps
// its size. For texts that some languages make longer than their plate.
void fitWidth(engine::Label* label, float width);
// Every label of the parent with one of these tags shows the text.
void setText(engine::Node* parent, std::initializer_list<int> tags, const std::string& text);

}  // namespace caption
