#pragma once

#include <cstdint>

// The level select carousel's geometry: where each card stands for a focused
// page. Pure maths, so the table of places can be tested without a scene.

// 25 songs and the more-songs card.
inline constexpr int kCarouselCardCount = 26;

// Where card `index` stands while card `page` is focused, in the coordinates
// of the node that holds the cards (the focused card sits at its origin).
struct CardPlacement {
    float x = 0.0f;
    float turnY = 0.0f; // degrees about the card's vertical axis
    float scale = 1.0f;
    std::uint8_t opacity = 255; // 0: faded out and then hidden
    int zOrder = 0;             // nearer cards are drawn above farther ones
    bool focused = false;
};

CardPlacement placeCard(int index, int page);

// A page request clamped to the cards, with the arrows it leaves usable: an
// arrow is disabled only by a request beyond its end.
struct PageRequest {
    int page = 0;
    bool leftEnabled = true;
    bool rightEnabled = true;
};

PageRequest clampPageRequest(int page);
