#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Which effect holds each mixer channel and in what order the voices started,
// so that a full mixer stops its oldest voice for a new one instead of
// dropping the new sound. Main thread only.
class VoiceTable {
public:
    explicit VoiceTable(int channels);

    int size() const;
    // The channel for a new voice: the first one not busy, else the one whose
    // voice started longest ago. -1 only when the table has no channels.
    int pickChannel(const std::function<bool(int channel)>& isBusy) const;
    // Gives the channel to a new voice and returns the voice's id (never 0).
    unsigned start(int channel);
    // The channel the voice still holds; -1 once another voice took it.
    int channelOf(unsigned id) const;
    void clear();

private:
    struct Voice {
        unsigned id = 0;         // 0: the channel was never used
        std::uint64_t order = 0; // start order, larger is newer
    };
    std::vector<Voice> voices_;
    unsigned lastId_ = 0;
    std::uint64_t started_ = 0;
};

} // namespace engine
