/*
 * Runs the real mixer backend: files are decoded to the output rate, voices are mixed on the
 * device's own thread, and the limited result is observed through an output tap. Most tests follow
 * voices by the ids playEffect returns, where 0 means nothing was played. Whatever a tap shares
 * with the test is guarded by a mutex. Preloads decode in the background and are taken over by the
 * director's next frame, so those tests first wait for the decoding and then step a frame.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MixerAudioBackend;

// Collects log texts while it lives. The sink holds a pointer to this object, so it must stay
// where it was built, and lines are added without a lock, so they have to come from one thread at
// a time.
class LogCapture {
public:
    LogCapture() {
        engine::resetLogOnce();
        engine::setLogSink([this](std::string_view, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() {
        engine::setLogSink({});
        engine::resetLogOnce();
    }
    long mentioning(const std::string& word) const {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(word) != std::string::npos; });
    }
    std::vector<std::string> lines;
};

// A short 440 Hz tone at a rate unlike the device's, so decoding resamples.
std::string toneWav(float level, double seconds) {
    const std::uint32_t rate = 22050;
    // 0.1 s at 22050 Hz gives 2205 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(
            std::lround(32767.0 * level * std::sin(2.0 * 3.14159265358979 * 440.0 * static_cast<double>(i) / rate)));
    }
    return testsupport::wavBytes(samples, rate);
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    LogCapture log;
    testsupport::TempFolder folder;
    // Must be declared after folder, since its initializer writes into it. The file peaks at half
    // of full scale and lasts 0.1 s.
    std::string tone = folder.write("tone.wav", toneWav(0.5f, 0.1));
};

TEST_F(MixerAudioBackendTest, OpensWithAtLeast64VoicesAndASmallBuffer) {
    MixerAudioBackend backend;

    ASSERT_TRUE(backend.isOpen());
    EXPECT_GE(backend.getVoiceCount(), 64);
    EXPECT_LE(backend.getBufferFrames(), 1024);
    EXPECT_EQ(backend.getOutputChannels(), 2);
    EXPECT_GT(backend.getSampleRate(), 0);
}

TEST_F(MixerAudioBackendTest, ADeviceThatTakes128FrameBuffersGetsThemAndNothingIsLogged) {
    MixerAudioBackend backend; // SDL's dummy driver takes any size

    ASSERT_TRUE(backend.isOpen());
    EXPECT_EQ(backend.getBufferFrames(), 128);
    EXPECT_EQ(log.mentioning("refuses"), 0);
}

TEST(MixerAudioBackendBufferSizes, TheAskedSizeComesFirstThenDoublesUpToTheLargest) {
    // One row: the two options and the sizes expected in order.
    struct Case {
        int asked;
        int largest;
        std::vector<int> tried;
    };
    const std::vector<Case> cases = {
        {128, 1024, {128, 256, 512, 1024}},
        {256, 1024, {256, 512, 1024}},
        {100, 1000, {100, 200, 400, 800}},
        {2048, 1024, {2048}}, // a largest below the asked size still tries the asked one
        {0, 4, {1, 2, 4}},    // nonsense asks start at one frame
    };
    for (const Case& c : cases) {
        MixerAudioBackend::Options options;
        options.bufferFrames = c.asked;
        options.largestBufferFrames = c.largest;
        // Computed from the options alone, without opening a device. Doubling stops before it
        // passes the largest: 100 goes up to 800, as 1600 is over 1000.
        EXPECT_EQ(MixerAudioBackend::bufferSizesToTry(options), c.tried) << c.asked << " up to " << c.largest;
    }
}

TEST_F(MixerAudioBackendTest, WithoutAUsableDriverItFallsBackToTheDummyDriverAndSaysSoOnce) {
    // Set before the backend is built, because the constructor already opens the device and picks
    // the driver.
    testsupport::ScopedEnv badDriver("SDL_AUDIODRIVER", "no-such-driver");

    MixerAudioBackend first;

    ASSERT_TRUE(first.isOpen());
    EXPECT_EQ(first.getDriverName(), "dummy");
    EXPECT_NE(first.playEffect(tone, false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(log.mentioning("dummy"), 1);
}

TEST_F(MixerAudioBackendTest, AFullMixerStopsItsOldestVoicesForNewOnesAndDropsNone) {
    MixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    const int voices = backend.getVoiceCount();
    const int extra = 6;

    // Looping voices never end by themselves, so only stealing frees a channel.
    std::vector<unsigned> ids;
    // With 64 voices this makes 70 plays: the last six each take the oldest channel, so ids 0 to 5
    // are stopped and 6 to 69 still play.
    for (int i = 0; i < voices + extra; ++i) ids.push_back(backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f));

    // Ids must differ even where a channel is reused, or a caller could not tell the stolen voice
    // from its successor.
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0u), 0);
    for (int i = 0; i < extra; ++i) EXPECT_FALSE(backend.isPlaying(ids[i])) << "voice " << i;
    for (int i = extra; i < voices + extra; ++i) EXPECT_TRUE(backend.isPlaying(ids[i])) << "voice " << i;
}

TEST_F(MixerAudioBackendTest, FourLoudVoicesReachTheDeviceSummedAndLimitedNotClipped) {
    MixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    std::mutex mutex;
    std::condition_variable heard;
    std::size_t loudFrames = 0;
    float peak = 0.0f;
    // Called on the device's thread, so peak and loudFrames are touched only under the mutex.
    backend.setOutputTap([&](const float* samples, std::size_t frames, int channels) {
        const std::lock_guard<std::mutex> lock(mutex);
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i) {
            peak = std::max(peak, std::fabs(samples[i]));
        }
        // The peak never falls, so once the mix has been louder than a single tone, each later
        // buffer counts in full.
        if (peak > 0.5f) loudFrames += frames;
        heard.notify_all();
    });

    // Each tone peaks at 0.5: together twice full scale.
    for (int i = 0; i < 4; ++i) ASSERT_NE(backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f), 0u);

    // Held from here through the checks of peak; the wait gives it up while it sleeps, so the tap
    // can get in.
    std::unique_lock<std::mutex> lock(mutex);
    // The device's thread mixes in real time: wait for a tenth of a second of sound.
    ASSERT_TRUE(heard.wait_for(lock, std::chrono::seconds(20), [&] { return loudFrames >= 4410; }))
        << "the voices never reached the output";
    EXPECT_GT(peak, 0.8f) << "limited, not muted";
    EXPECT_LT(peak, 0.99f) << "a clipped sum would sit at full scale";
    // Released before the tap is cleared, so that a tap call still waiting for the mutex can
    // finish.
    lock.unlock();
    // The backend was declared before the mutex and the counters and so outlives them; a tap left
    // in place could still be called after they are gone.
    backend.setOutputTap({});
}

TEST_F(MixerAudioBackendTest, PlaysAndStopsWhileTheDeviceMixesLeaveTheVoicesConsistent) {
    MixerAudioBackend::Options options;
    options.voices = 8; // few, so new plays keep taking voices the device is mixing
    MixerAudioBackend backend(options);
    ASSERT_TRUE(backend.isOpen());
    std::mutex mutex;
    int buffers = 0;
    backend.setOutputTap([&](const float*, std::size_t, int) {
        const std::lock_guard<std::mutex> lock(mutex);
        ++buffers;
    });
    auto buffersMixed = [&] {
        const std::lock_guard<std::mutex> lock(mutex);
        return buffers;
    };

    // The main thread's every call against the audio thread's mixing.
    std::array<unsigned, 64> recent{};
    int failedPlays = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Goes by buffers mixed, not by rounds, so the calls really overlap with mixing however fast
    // the machine is. The deadline ends the loop if the device never mixes.
    for (std::size_t round = 0; buffersMixed() < 24 && std::chrono::steady_clock::now() < deadline; ++round) {
        const unsigned id = backend.playEffect(tone, round % 3 == 0, 1.0f, round % 2 == 0 ? -0.5f : 0.5f, 0.8f);
        if (id == 0) ++failedPlays;
        // A ring of the last 64 ids: round 64 overwrites the id of round 0.
        recent[round % recent.size()] = id;
        // Rounds 1, 5, 9 and so on stop the voice just started, and every sixteenth round stops
        // all, so channels are freed by the caller as well as by stealing.
        if (round % 4 == 1) backend.stopEffect(id);
        if (round % 16 == 15) backend.stopAllEffects();
        std::this_thread::yield();
    }
    ASSERT_GE(buffersMixed(), 24) << "the device never mixed while the voices changed";
    EXPECT_EQ(failedPlays, 0) << "every play found a voice";

    backend.stopAllEffects();
    // Slots never filled hold 0, which is no voice and must not count as playing either.
    for (unsigned id : recent) EXPECT_FALSE(backend.isPlaying(id));
    backend.setOutputTap({});
}

TEST_F(MixerAudioBackendTest, StoppingAnEffectStopsOnlyThatVoice) {
    MixerAudioBackend backend;
    const unsigned a = backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f);
    // The same file as the first voice, so only the id can tell the two apart.
    const unsigned b = backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f);

    backend.stopEffect(a);

    EXPECT_FALSE(backend.isPlaying(a));
    EXPECT_TRUE(backend.isPlaying(b));
    backend.stopAllEffects();
    EXPECT_FALSE(backend.isPlaying(b));
}

TEST_F(MixerAudioBackendTest, AStaleIdDoesNotStopTheVoiceThatTookItsChannel) {
    MixerAudioBackend::Options options;
    // With a single channel the second play must take the one the first id refers to.
    options.voices = 1;
    MixerAudioBackend backend(options);
    const unsigned old = backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f);
    const unsigned newer = backend.playEffect(tone, true, 1.0f, 0.0f, 1.0f);

    backend.stopEffect(old);

    EXPECT_TRUE(backend.isPlaying(newer));
}

TEST_F(MixerAudioBackendTest, MissingAndUndecodableFilesPlayNothingAndAreLoggedOnceEach) {
    MixerAudioBackend backend;
    const std::string missing = folder.file("absent.mp3");
    const std::string broken = folder.write("broken.mp3", "this is not audio");

    // Four requests for each path, by play, preload, play and decode, leave one log line between
    // them. Both paths differ, so each has its own count.
    for (const std::string& path : {missing, broken}) {
        EXPECT_EQ(backend.playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u) << path;
        backend.preloadEffect(path);
        EXPECT_EQ(backend.playEffect(path, false, 1.0f, 0.0f, 1.0f), 0u) << path;
        EXPECT_FALSE(backend.decode(path).has_value()) << path;
        EXPECT_EQ(log.mentioning(path), 1) << path;
    }
}

TEST_F(MixerAudioBackendTest, PreloadsDecodeAwayFromTheCallAndAreKeptAtTheNextFrame) {
    // Finished preloads are taken over in a director frame, so the test starts with a new director
    // and leaves none of its state behind.
    engine::Director::resetInstance();
    MixerAudioBackend backend;
    const std::string broken = folder.write("broken.mp3", "this is not audio");
    std::vector<std::thread::id> loggedOn;
    // Takes the place of the fixture's sink and notes the thread each line comes from instead of
    // its text.
    engine::setLogSink(
        [&loggedOn](std::string_view, std::string_view) { loggedOn.push_back(std::this_thread::get_id()); });

    backend.preloadEffect(tone);
    backend.preloadEffect(tone);
    backend.preloadEffect(broken);
    // Three calls for two files. The count falls when a frame takes the results over, not when
    // decoding ends, so it is 2 here however fast the decoder is.
    EXPECT_EQ(backend.getPendingPreloadCount(), 2u) << "asking twice decodes once";
    backend.waitForPreloads();
    EXPECT_TRUE(loggedOn.empty()) << "nothing is logged off the main thread";
    // Waiting only finishes the decoding; this frame stores the results and logs the failure on
    // the calling thread.
    engine::Director::getInstance().stepFrame(1.0f / 60.0f);

    EXPECT_EQ(backend.getPendingPreloadCount(), 0u);
    EXPECT_EQ(loggedOn, std::vector<std::thread::id>{std::this_thread::get_id()}) << "the broken file, once";
    EXPECT_NE(backend.playEffect(tone, false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(backend.playEffect(broken, false, 1.0f, 0.0f, 1.0f), 0u);
    // The failure is remembered like a success, so the play above returned 0 without a second log
    // line.
    EXPECT_EQ(loggedOn.size(), 1u) << "a failed preload is not decoded again by a play";
    engine::Director::resetInstance();
}

TEST_F(MixerAudioBackendTest, APlayBeforeItsPreloadIsDecodedPlaysAtOnceAndThePreloadChangesNothing) {
    engine::Director::resetInstance();
    MixerAudioBackend backend;
    backend.preloadEffect(tone);
    // The preload may still be decoding, but a play does not wait for a frame to take it over.
    EXPECT_NE(backend.playEffect(tone, false, 1.0f, 0.0f, 1.0f), 0u);
    backend.waitForPreloads();
    engine::Director::getInstance().stepFrame(1.0f / 60.0f);
    EXPECT_EQ(backend.getPendingPreloadCount(), 0u);
    // The late result arrived in the frame above and must leave the clip usable.
    EXPECT_TRUE(backend.decode(tone).has_value());
    engine::Director::resetInstance();
}

TEST_F(MixerAudioBackendTest, APitchOtherThanOneStillPlaysAndIsLoggedOnce) {
    MixerAudioBackend backend;

    EXPECT_NE(backend.playEffect(tone, false, 2.0f, 0.0f, 1.0f), 0u);
    // One pitch above and one below 1 share a single line, so the message is kept to once for all
    // pitches.
    EXPECT_NE(backend.playEffect(tone, false, 0.5f, 0.0f, 1.0f), 0u);

    EXPECT_EQ(log.mentioning("pitch"), 1);
}

TEST_F(MixerAudioBackendTest, DecodingGives16BitSamplesAtTheOutputRateInOneChannelForAMonoFile) {
    MixerAudioBackend backend;

    const auto pcm = backend.decode(tone);

    ASSERT_TRUE(pcm.has_value());
    // The file is at 22050 Hz, so equal rates here mean the decoder resampled it.
    EXPECT_EQ(pcm->sampleRate, backend.getSampleRate());
    EXPECT_EQ(pcm->channels, 1) << "both sides alike are kept once";
    EXPECT_NEAR(pcm->seconds(), 0.1, 0.005);
    float peak = 0.0f;
    // Asks for side 1 of a one-channel clip: sample() must give the only channel for either side.
    for (std::size_t f = 0; f < pcm->frames(); ++f) peak = std::max(peak, std::fabs(pcm->sample(f, 1)));
    // The tone was written at level 0.5; the margin allows for resampling.
    EXPECT_NEAR(peak, 0.5f, 0.03f);
}

TEST_F(MixerAudioBackendTest, ARealRecordingDecodesAndStartsOnItsFirstSamples) {
    MixerAudioBackend backend;

    const auto pcm = backend.decode(std::string(TESSAVO_RESOURCES) + "/res/pianoEffect/1.mp3");

    ASSERT_TRUE(pcm.has_value());
    EXPECT_GE(pcm->seconds(), 0.7);
    // libmpg123 honours the encoder's gapless header: no encoder delay of
    // silence (about 25 ms) before the attack.
    const auto firstSound = std::find_if(pcm->samples.begin(), pcm->samples.end(), [](std::int16_t s) {
        // Ignores samples within 1% of full scale, so faint noise before the attack does not count
        // as sound.
        return std::abs(s * engine::PcmBuffer::kScale) > 0.01f;
    });
    ASSERT_NE(firstSound, pcm->samples.end());
    // The distance counts samples, so it is divided by the channels to get frames and by the rate
    // to get seconds: sample 882 of a stereo clip at 44100 Hz is frame 441, or 0.01 s.
    const double onset = static_cast<double>(firstSound - pcm->samples.begin()) / pcm->channels / pcm->sampleRate;
    EXPECT_LT(onset, 0.015);
}

} // namespace
