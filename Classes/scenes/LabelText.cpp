/*
 * Finds the label's real class by trying one cast after another and calls that class's own
 * setString; the first match wins.
 */
#include "scenes/LabelText.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

void setLabelText(engine::Node* label, const std::string& text, const char* tag) {
    if (!label) return;
    if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(label)) {
        atlas->setString(text);
    } else if (auto* widget = dynamic_cast<engine::ui::Text*>(label)) {
        widget->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::Label*>(label)) {
        ttf->setString(text);
    } else if (auto* map = dynamic_cast<engine::LabelAtlas*>(label)) {
        map->setString(text);
    } else {
        // Reading the name is possible here because a null label has already returned without a
        // log line.
        engine::log(tag, "\"" + label->getName() + "\" is not a label; \"" + text + "\" not shown");
    }
}
