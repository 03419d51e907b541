/*
 * Computes a card's position, turn, scale, opacity and draw order from its distance to the focused
 * page, and clamps page requests to the card range. placeCard leaves the focused card at the
 * origin with default values and takes spacing and turn for the others from the two helpers.
 */
#include "scenes/CarouselPlacement.h"

#include <cstdlib>

namespace {

constexpr float kSpacing = 80.0f;
// Near the ends the row on the short side spreads wider so it still fills its half.
constexpr float kEndSpread = 10.0f;
constexpr float kFocusGap = 130.0f;
constexpr int kTurnPerStep = 6;
constexpr int kBaseTurn = 80;
constexpr int kEdgeOnTurn = 90;
constexpr int kFarthestVisible = 4;
constexpr int kFarthestTurned = 5;
constexpr float kSideScale = 0.8f;

// With page 1 focused, the card on its left uses 80 + 30 = 110; with page 22, cards on its right
// use 80 + 20 = 100.
float spacingFor(int index, int page) {
    float spacing = kSpacing;
    if (page <= 3 && index < page) spacing += static_cast<float>(4 - page) * kEndSpread;
    if (page > 20 && index > page) spacing += static_cast<float>(page - 20) * kEndSpread;
    return spacing;
}

int turnFor(int index, int page, bool right) {
    if (std::abs(index - page) > kFarthestTurned) return right ? -kEdgeOnTurn : kEdgeOnTurn;
    // One step to the right turns the card -86 degrees and five steps -110; from the sixth on it
    // stays at -90.
    return (page - index) * kTurnPerStep + (right ? -kBaseTurn : kBaseTurn);
}

} // namespace

CardPlacement placeCard(int index, int page) {
    const int distance = std::abs(index - page);
    CardPlacement place;
    place.zOrder = -distance;
    place.opacity = distance <= kFarthestVisible ? 255 : 0;
    if (index == page) {
        place.focused = true;
        return place;
    }
    const bool right = index > page;
    // With page 10 focused, card 12 stands at 2 * 80 + 130 = 290.
    place.x = static_cast<float>(index - page) * spacingFor(index, page) + (right ? kFocusGap : -kFocusGap);
    place.turnY = static_cast<float>(turnFor(index, page, right));
    place.scale = kSideScale;
    return place;
}

PageRequest clampPageRequest(int page) {
    if (page >= kCarouselCardCount) return {kCarouselCardCount - 1, true, false};
    if (page < 0) return {0, false, true};
    return {page, true, true};
}
