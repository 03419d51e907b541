/*
 * Finds places by trial: a random position is written into the nodes, tested against the live
 * notes and overwritten by the next attempt if it collides. A single note that runs out of tries
 * is hidden and auto-played. A row is lined up from x = 0, shifted as a whole and tested, and when
 * every attempt fails it is packed from the left. The height has to be set before any test,
 * because collisions are measured in both coordinates.
 */
#include "scenes/NotePlacement.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// Two thirds of the single notes keep to the middle of the field, inside this
// share of the playable width on each side.
constexpr float kCentralInset = 0.2f;
// The space between neighbours in a row is kMinDistance plus a draw from 30 to 100 + 2 * attempt:
// 170 to 242 pixels at attempt 1, 170 to 640 at attempt 200.
constexpr float kRowGapMin = 30.0f;
constexpr float kRowGapSpread = 100.0f;
constexpr float kRowGapGrowth = 2.0f;
constexpr double kRowShiftGrowth = 0.05;
// The packed search's step along the row, in pixels.
constexpr float kPackStep = 2.0f;

// Uniform between the two bounds in either order: a row that no longer fits
// has its upper bound below its lower one.
float uniformBetween(float a, float b) {
    if (b < a) std::swap(a, b);
    return engine::Random::getInstance().uniformFloat(a, b);
}

float distance(const engine::Vec2& a, const engine::Vec2& b) {
    const engine::Vec2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

float NotePlacement::anywhereX() const { return uniformBetween(kSideBorder, width_ - kSideBorder); }

// On a field 960 wide the playable width is 800 and the inset 160, so x falls between 240 and 720.
float NotePlacement::centralX() const {
    const float inset = kCentralInset * (width_ - 2.0f * kSideBorder);
    return uniformBetween(kSideBorder + inset, width_ - kSideBorder - inset);
}

void NotePlacement::placeNote(SoundKeyNode* node, ValueDirection target,
                              const engine::RefVector<SoundKeyNode*>& liveNotes) const {
    if (!node) return;
    node->setValueDirection(target);
    if (node->isEmpty()) return;
    const bool anywhere = engine::Random::getInstance().uniformInt(1, 3) == 3;
    node->setPositionX(anywhere ? anywhereX() : centralX());
    // Only the first place may come from the central draw. Each redraw spans the whole playable
    // width, so a crowded middle does not use up the tries.
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        if (!collides(node, liveNotes)) return;
        node->setPositionX(anywhereX());
    }
    node->placementGaveUp = true;
    node->setAutoPlaySound();
}

bool NotePlacement::collides(const SoundKeyNode* node, const engine::RefVector<SoundKeyNode*>& others) {
    if (!node || node->isEmpty()) return false;
    const engine::Vec2 place = node->getPosition();
    for (const SoundKeyNode* other : others) {
        // The note may itself be among the live notes and would always collide with itself; a rest
        // takes up no room.
        if (other == node || other->isEmpty()) continue;
        // The comparison is strict, so centres exactly 140 apart are clear of each other.
        if (distance(other->getPosition(), place) < kMinDistance) return true;
        if (!other->isLinkButton()) continue;
        // The link note's own position was tested above, so its chain is tested from the second
        // button on.
        for (std::size_t i = 1; i < other->linkChildren.size(); ++i) {
            if (distance(other->getLinkChildWorldPos(i), place) < kMinDistance) return true;
        }
    }
    return false;
}

// The first member stands at 0 and each later one a fresh random gap further on, so the span runs
// from the first centre to the last and is 0 for a group of one.
float NotePlacement::lineUp(const engine::RefVector<SoundKeyNode*>& group, ValueDirection target, int attempt) const {
    float span = 0.0f;
    float x = 0.0f;
    bool first = true;
    for (SoundKeyNode* member : group) {
        member->setValueDirection(target);
        if (!first) {
            const float gap =
                kMinDistance + uniformBetween(kRowGapMin, kRowGapSpread + kRowGapGrowth * static_cast<float>(attempt));
            x += gap;
            span += gap;
        }
        member->setPositionX(x);
        first = false;
    }
    return span;
}

// Draws the row's centre within attempt * 5% of the width from the middle of the field, then
// limits the draw so that both ends keep to the side borders. With width 960 and span 200, attempt
// 1 shifts by 332 to 428; attempt 10 would allow -100 to 860 and is cut to 80 to 680.
void NotePlacement::shiftRow(const engine::RefVector<SoundKeyNode*>& group, float span, int attempt) const {
    const double width = static_cast<double>(width_);
    const double spread = static_cast<double>(attempt) * width * kRowShiftGrowth;
    float lo = static_cast<float>(width * 0.5 - spread - static_cast<double>(span) * 0.5);
    float hi = static_cast<float>(width * 0.5 + spread - static_cast<double>(span) * 0.5);
    if (lo < kSideBorder) lo = kSideBorder;
    if (width_ - kSideBorder - span < hi) hi = width_ - kSideBorder - span;
    const float shift = uniformBetween(lo, hi);
    for (SoundKeyNode* member : group) member->setPositionX(member->getPositionX() + shift);
}

// The members keep their distance from each other by lining up, so each is
// checked against the live notes outside the group, link buttons and all.
bool NotePlacement::rowCollides(const engine::RefVector<SoundKeyNode*>& group,
                                const engine::RefVector<SoundKeyNode*>& liveNotes) {
    const engine::RefVector<SoundKeyNode*> others = outside(group, liveNotes);
    for (const SoundKeyNode* member : group) {
        if (collides(member, others)) return true;
    }
    return false;
}

engine::RefVector<SoundKeyNode*> NotePlacement::outside(const engine::RefVector<SoundKeyNode*>& group,
                                                        const engine::RefVector<SoundKeyNode*>& liveNotes) {
    engine::RefVector<SoundKeyNode*> others;
    for (SoundKeyNode* note : liveNotes) {
        if (!group.contains(note)) others.pushBack(note);
    }
    return others;
}

// x only moves right, so the members keep their order. With no live notes on a field 960 wide they
// stand at 80, 250, 420, 590 and 760; a sixth would start at 930, past the last allowed 880, so
// five is returned. The member that fails is left beyond the border, and those after it keep their
// x from the last random attempt.
int NotePlacement::packRow(const engine::RefVector<SoundKeyNode*>& group,
                           const engine::RefVector<SoundKeyNode*>& liveNotes) const {
    const engine::RefVector<SoundKeyNode*> others = outside(group, liveNotes);
    const float last = width_ - kSideBorder;
    float x = kSideBorder;
    int packed = 0;
    for (SoundKeyNode* member : group) {
        member->setPositionX(x);
        while (x <= last && collides(member, others)) {
            x += kPackStep;
            member->setPositionX(x);
        }
        if (x > last) return packed;
        ++packed;
        x += kMinDistance + kRowGapMin;
    }
    return packed;
}

void NotePlacement::placeRow(const engine::RefVector<SoundKeyNode*>& group, ValueDirection target,
                             const engine::RefVector<SoundKeyNode*>& liveNotes) const {
    bool clear = false;
    for (int attempt = 1; attempt <= kMaxRowAttempts && !clear; ++attempt) {
        // lineUp has to run before every shift: shiftRow adds to the x positions it finds, so
        // without a fresh line-up the shifts would pile up.
        shiftRow(group, lineUp(group, target, attempt), attempt);
        clear = !rowCollides(group, liveNotes);
    }
    if (!clear) {
        const int packed = packRow(group, liveNotes);
        if (packed < static_cast<int>(group.size())) {
            engine::log("Game", "a row of " + std::to_string(group.size()) + " notes found room for only " +
                                    std::to_string(packed) + " at y " + std::to_string(static_cast<int>(target.value)) +
                                    "; the rest play themselves");
            // packRow fills the row from its front, so the members without a place are those from
            // index packed on.
            for (std::size_t i = static_cast<std::size_t>(packed); i < group.size(); ++i) {
                group.at(i)->setAutoPlaySound();
            }
        }
    }
    for (SoundKeyNode* member : group) {
        // A successful packing does not set clear, so the members of a packed row are marked as
        // well, although they stay playable.
        member->placementGaveUp = !clear;
        const float x = member->getPositionX();
        // A row longer than the playable width can be clear of other notes and still reach past
        // the field. Members between a side border and the field's edge stay playable.
        if (x < 0.0f || x > width_) member->setAutoPlaySound();
        member->appear();
    }
}
