/*
 * Turns note events into notes on the stage, one step per process call. A step picks a slide note
 * if the events allow it, otherwise tries a link chain, and falls back to a tap. It returns the
 * next index and the delay before it, which the caller uses for the following call. The link
 * counter carries over between steps and returns to 0 once a chain is made.
 */
#include "scenes/ChartTimeline.h"

#include "scenes/NoteKindRules.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// A chain takes its starting event and at most four more.
constexpr int kMaxChainEvents = 5;
constexpr int kMinChainButtons = 3;

int eventCount(const NoteEvents& events) { return static_cast<int>(events.size()); }

} // namespace

ChartTimeline::Next ChartTimeline::process(const NoteEvents& events, int index) {
    // Raised before the chain attempt, so mayStartLinkNote already sees the current event counted.
    linkCounter_ += 1.0f;
    SoundOrganization current = events.at(static_cast<std::size_t>(index));
    const int nextIndex = index + 1;
    const bool hasNext = nextIndex < eventCount(events);
    const SoundOrganization next = hasNext ? events.at(static_cast<std::size_t>(nextIndex)) : SoundOrganization{};

    SoundKeyNode::SoundKeyType kind =
        becomesSlideNote(current, hasNext ? &next : nullptr) ? SoundKeyNode::SlideButton : SoundKeyNode::SoundButton;
    if (kind == SoundKeyNode::SoundButton) {
        if (std::optional<Next> chained = tryLinkNote(events, index, current, next)) return *chained;
    }

    SoundKeyNode* node = stage_.createSoundKeyNode(std::move(current), kind);
    if (!node) {
        engine::log("Game", "note " + std::to_string(index) + " could not be made; the song goes on without it");
        return {nextIndex, 0.0f};
    }
    const float delay = node->getSoundDelayTime();
    // A zero delay means the note sounds with the next one, so it waits for its group; the last
    // event has no partner to wait for and is placed at once.
    if (delay == 0.0f && hasNext) {
        stage_.holdForSameTime(node);
        return {nextIndex, 0.0f};
    }
    stage_.placeNote(node);
    return {nextIndex, delay};
}

std::optional<ChartTimeline::Next> ChartTimeline::tryLinkNote(const NoteEvents& events, int index,
                                                              const SoundOrganization& current,
                                                              const SoundOrganization& next) {
    if (!mayStartLinkNote(current, next, linkCounter_)) return std::nullopt;
    SoundKeyNode* link = stage_.createSoundKeyNode(current, SoundKeyNode::LinkButton);
    if (!link) return std::nullopt;
    stage_.setKeyNodePos(link);
    const int after = growChain(*link, events, index);
    // A chain this short is taken back and its end index dropped, so process makes the starting
    // event a tap and the events after it are still to come.
    if (link->getLinkButtonNumber() < kMinChainButtons) {
        stage_.discardNote(link);
        return std::nullopt;
    }
    linkCounter_ = 0.0f;
    link->appear();
    stage_.linkNoteShown(link);
    return Next{after, link->getSoundDelayTime()};
}

int ChartTimeline::growChain(SoundKeyNode& link, const NoteEvents& events, int index) {
    // From index 10 the end is at most 15, so events 11 to 14 may join.
    const int end = std::min(index + kMaxChainEvents, eventCount(events));
    int i = index + 1;
    while (i < end) {
        SoundOrganization event = events.at(static_cast<std::size_t>(i));
        // Asked now because the event may be moved into addTail on the next line.
        const bool goesOn = linkGoesOnAfter(event);
        if (!mayJoinLinkNote(event) || !link.addTail(std::move(event))) break;
        ++i;
        // The event that ends the chain still belongs to it, so `i` has already passed it.
        if (!goesOn) break;
    }
    return i;
}
