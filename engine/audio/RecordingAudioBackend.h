#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One request that reached a RecordingAudioBackend.
struct AudioRecord {
    enum class Kind { Play, Preload };
    Kind kind = Kind::Play;
    std::string fullPath;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    double time = 0.0; // the backend's clock at the request
    unsigned id = 0;   // the id a play returned; 0 for a preload
};

// Plays nothing but keeps every play, preload and stop in order, so tests can
// check what would have sounded and when.
class RecordingAudioBackend final : public AudioBackend {
public:
    using Clock = std::function<double()>;

    // Without a clock every record's time is 0.
    explicit RecordingAudioBackend(Clock clock = {});

    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void preloadEffect(const std::string& fullPath) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    const std::vector<AudioRecord>& getRecords() const;
    // The full paths of the plays only, in order.
    std::vector<std::string> getPlayedPaths() const;
    // Ids passed to stopEffect, in order.
    const std::vector<unsigned>& getStoppedIds() const;
    int getStopAllCount() const;
    // Forgets the records; ids go on counting.
    void clear();

private:
    double now() const;

    Clock clock_;
    std::vector<AudioRecord> records_;
    std::vector<unsigned> stoppedIds_;
    int stopAllCount_ = 0;
    unsigned lastId_ = 0;
};

} // namespace engine
