/*
 * Hands out channels and voice ids. The caller picks a channel, telling which ones are busy, and
 * then calls start(), which stores a new id with a rising start number; pickChannel() compares
 * those numbers to find the oldest voice.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>

namespace engine {

VoiceTable::VoiceTable(int channels) : voices_(static_cast<std::size_t>(std::max(channels, 0))) {}

int VoiceTable::size() const { return static_cast<int>(voices_.size()); }

int VoiceTable::pickChannel(const std::function<bool(int channel)>& isBusy) const {
    int oldest = -1;
    for (int channel = 0; channel < size(); ++channel) {
        if (!isBusy(channel)) return channel;
        if (oldest < 0 || voices_[channel].order < voices_[oldest].order) oldest = channel;
    }
    return oldest;
}

unsigned VoiceTable::start(int channel) {
    if (++lastId_ == 0) ++lastId_; // 0 means "nothing played"
    // A channel of -1 becomes a huge index, for which at() throws std::out_of_range.
    voices_.at(static_cast<std::size_t>(channel)) = {lastId_, ++started_};
    return lastId_;
}

int VoiceTable::channelOf(unsigned id) const {
    // Unused channels carry id 0, so a search for 0 would find one of them.
    if (id == 0) return -1;
    const auto found =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& voice) { return voice.id == id; });
    return found == voices_.end() ? -1 : static_cast<int>(found - voices_.begin());
}

void VoiceTable::clear() { std::fill(voices_.begin(), voices_.end(), Voice{}); }

} // namespace engine
