/*
 * Turns a hit grade and a timing factor into points and a combo effect, using one shared routine
 * and a constant table for each kind of note.
 */
#include "scenes/JudgementScore.h"

namespace {

// The points of one kind of note: base + factor × range for each hit grade.
struct PointTable {
    int maxPoints;
    float perfectBase;
    float perfectRange;
    float goodBase;
    float goodRange;
    ComboChange onHit;
};

// A Perfect with factor 0.5 gives 0.5 × 75 + 225 = 262.5, cut to 262. A Good reaches at most 200
// here and 150 in the table below.
constexpr PointTable kMainNote{300, 225.0f, 75.0f, 100.0f, 100.0f, ComboChange::Raise};
constexpr PointTable kLinkChild{250, 175.0f, 75.0f, 75.0f, 75.0f, ComboChange::Keep};

// Single precision, truncated toward zero: factor 1 gives exactly the maximum.
int earned(float base, float range, float factor) { return static_cast<int>(factor * range + base); }

// The factor is not clamped, so the maximum holds only for factors up to 1. Bad and Miss ignore
// it.
JudgementScore score(const PointTable& table, SoundKeyNode::TouchGrade grade, float factor) {
    switch (grade) {
    case SoundKeyNode::Perfect:
        return {table.maxPoints, earned(table.perfectBase, table.perfectRange, factor), table.onHit};
    case SoundKeyNode::Good:
        return {table.maxPoints, earned(table.goodBase, table.goodRange, factor), table.onHit};
    case SoundKeyNode::Bad:
    case SoundKeyNode::Miss:
        return {table.maxPoints, 0, ComboChange::Break};
    }
    return {table.maxPoints, 0, ComboChange::None};
}

} // namespace

JudgementScore scoreMainNote(SoundKeyNode::TouchGrade grade, float factor) { return score(kMainNote, grade, factor); }

JudgementScore scoreLinkChild(SoundKeyNode::TouchGrade grade, float factor) { return score(kLinkChild, grade, factor); }
