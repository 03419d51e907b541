#include "scenes/ChartTimeline.h"

#include "scenes/NoteKindRules.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <string>

namespace {

// A chain takes its starting event and at most four more.
constexpr int kMaxChainEvents = 5;
constexpr int kMinChainButtons = 3;

int eventCount(const std::vector<SoundOrganization>& events) { return static_cast<int>(events.size()); }

} // namespace

ChartTimeline::Next ChartTimeline::process(const std::vector<SoundOrganization>& events, int index) {
    linkCounter_ += 1.0f;
    const SoundOrganization& current = events.at(static_cast<std::size_t>(index));
    const int nextIndex = index + 1;
    const bool hasNext = nextIndex < eventCount(events);
    const SoundOrganization next = hasNext ? events[static_cast<std::size_t>(nextIndex)] : SoundOrganization{};

    SoundKeyNode::SoundKeyType kind =
        becomesSlideNote(current, hasNext ? &next : nullptr) ? SoundKeyNode::SlideButton : SoundKeyNode::SoundButton;
    if (kind == SoundKeyNode::SoundButton) {
        if (std::optional<Next> chained = tryLinkNote(events, index, next)) return *chained;
    }

    SoundKeyNode* node = stage_.createSoundKeyNode(current, kind);
    if (!node) {
        engine::log("Game", "note " + std::to_string(index) + " could not be made; the song goes on without it");
        return {nextIndex, 0.0f};
    }
    const float delay = node->getSoundDelayTime();
    if (delay == 0.0f && hasNext) {
        stage_.holdForSameTime(node);
        return {nextIndex, 0.0f};
    }
    stage_.placeNote(node);
    return {nextIndex, delay};
}

std::optional<ChartTimeline::Next> ChartTimeline::tryLinkNote(const std::vector<SoundOrganization>& events, int index,
                                                              const SoundOrganization& next) {
    const SoundOrganization& current = events[static_cast<std::size_t>(index)];
    if (!mayStartLinkNote(current, next, linkCounter_)) return std::nullopt;
    SoundKeyNode* link = stage_.createSoundKeyNode(current, SoundKeyNode::LinkButton);
    if (!link) return std::nullopt;
    stage_.setKeyNodePos(link);
    const int after = growChain(*link, events, index);
    if (link->getLinkButtonNumber() < kMinChainButtons) {
        stage_.discardNote(link);
        return std::nullopt;
    }
    linkCounter_ = 0.0f;
    link->appear();
    stage_.linkNoteShown(link);
    return Next{after, link->getSoundDelayTime()};
}

int ChartTimeline::growChain(SoundKeyNode& link, const std::vector<SoundOrganization>& events, int index) {
    const int end = std::min(index + kMaxChainEvents, eventCount(events));
    int i = index + 1;
    while (i < end) {
        const SoundOrganization& event = events[static_cast<std::size_t>(i)];
        if (!mayJoinLinkNote(event) || !link.addTail(event)) break;
        ++i;
        if (!linkGoesOnAfter(event)) break;
    }
    return i;
}
