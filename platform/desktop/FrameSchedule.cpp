/*
 * Steps the frame clock: with due 0 and interval 10, now 39 gives 10 and now 40 gives 40.
 */
#include "platform/desktop/FrameSchedule.h"

namespace desktop {

double nextFrameDue(double due, double interval, double now) {
    const double next = due + interval;
    return now - next >= kCatchUpIntervals * interval ? now : next;
}

} // namespace desktop
