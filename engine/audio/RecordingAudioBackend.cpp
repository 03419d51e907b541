/*
 * Answers audio calls by noting them down instead of making sound. Plays and preloads share one
 * list in call order, stamped by the clock, while stops go to a list of ids and a counter of their
 * own.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <utility>

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(Clock clock) : clock_(std::move(clock)) {}

unsigned RecordingAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    // Counts before use, so the first play gets 1 and 0 is left to preload records.
    const unsigned id = ++lastId_;
    records_.push_back({AudioRecord::Kind::Play, fullPath, loop, pitch, pan, gain, now(), id});
    return id;
}

void RecordingAudioBackend::preloadEffect(const std::string& fullPath) {
    AudioRecord record;
    record.kind = AudioRecord::Kind::Preload;
    record.fullPath = fullPath;
    record.time = now();
    records_.push_back(std::move(record));
}

void RecordingAudioBackend::stopEffect(unsigned id) { stoppedIds_.push_back(id); }

void RecordingAudioBackend::stopAllEffects() { ++stopAllCount_; }

const std::vector<AudioRecord>& RecordingAudioBackend::getRecords() const { return records_; }

std::vector<std::string> RecordingAudioBackend::getPlayedPaths() const {
    std::vector<std::string> paths;
    for (const AudioRecord& record : records_) {
        if (record.kind == AudioRecord::Kind::Play) paths.push_back(record.fullPath);
    }
    return paths;
}

const std::vector<unsigned>& RecordingAudioBackend::getStoppedIds() const { return stoppedIds_; }

int RecordingAudioBackend::getStopAllCount() const { return stopAllCount_; }

// lastId_ stays as it is, so an id held from before the call does not match a later play.
void RecordingAudioBackend::clear() {
    records_.clear();
    stoppedIds_.clear();
    stopAllCount_ = 0;
}

// Calling an empty std::function would throw std::bad_function_call, hence the test.
double RecordingAudioBackend::now() const { return clock_ ? clock_() : 0.0; }

} // namespace engine
