#pragma once

namespace engine::ui {

// What a widget's touch callback hears for one touch: Began, any number of
// Moved, then Ended (lifted over the widget) or Cancelled (lifted elsewhere,
// or taken away by the system).
enum class TouchEventType { Began, Moved, Ended, Cancelled };

} // namespace engine::ui
