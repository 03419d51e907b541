#pragma once

#include <string>

namespace engine {
class Node;
}

// Writes `text` into a label from a layout, whichever kind the layout made it:
// a text or number widget, or a plain TTF or character-map label. Any other
// node (or none) is left alone, with one log line under `tag`.
void setLabelText(engine::Node* label, const std::string& text, const char* tag);
