#pragma once

#include "scenes/SoundKeyNode.h"
#include "scenes/ValueDirection.h"

#include "engine/base/RefVector.h"

// Where notes stand on a field `fieldWidth` wide: at the height the scanner
// will have when they fall due, at a random x clear of the live notes.
class NotePlacement {
public:
    static constexpr float kSideBorder = 80.0f;
    // Two note centres closer than this collide (twice the collision radius).
    static constexpr float kMinDistance = 140.0f;
    static constexpr int kPlacementTries = 500;
    // Random rows, wider at every attempt. After these, the row is packed
    // from the left edge, each member at the first place clear of the live
    // notes; members that find none are auto-played, and that is logged.
    static constexpr int kMaxRowAttempts = 200;

    explicit NotePlacement(float fieldWidth) : width_(fieldWidth) {}

    // One note: a rest only gets its height; a note that finds no clear place
    // in 500 tries becomes hidden and auto-played, and is marked as given up.
    void placeNote(SoundKeyNode* node, ValueDirection target, const engine::RefVector<SoundKeyNode*>& liveNotes) const;

    // A group that sounds together, as one row clear of the live notes (the
    // group's own members among them); then every member appears. A member
    // pushed off the field, or left with no clear place, is auto-played. When
    // the random search found no clear row, every member is marked as given up.
    void placeRow(const engine::RefVector<SoundKeyNode*>& group, ValueDirection target,
                  const engine::RefVector<SoundKeyNode*>& liveNotes) const;

    // `node` is too close to another note of `others` that is not a rest, or
    // to a later button of a link note among them.
    static bool collides(const SoundKeyNode* node, const engine::RefVector<SoundKeyNode*>& others);

private:
    float anywhereX() const;
    float centralX() const;
    // Lines the group up from x = 0 and returns the row's span.
    float lineUp(const engine::RefVector<SoundKeyNode*>& group, ValueDirection target, int attempt) const;
    void shiftRow(const engine::RefVector<SoundKeyNode*>& group, float span, int attempt) const;
    static bool rowCollides(const engine::RefVector<SoundKeyNode*>& group,
                            const engine::RefVector<SoundKeyNode*>& liveNotes);
    static engine::RefVector<SoundKeyNode*> outside(const engine::RefVector<SoundKeyNode*>& group,
                                                    const engine::RefVector<SoundKeyNode*>& liveNotes);
    // Left to right, each member at the first x clear of the live notes and a
    // row gap past the one before; returns how many members found a place.
    int packRow(const engine::RefVector<SoundKeyNode*>& group, const engine::RefVector<SoundKeyNode*>& liveNotes) const;

    float width_;
};
