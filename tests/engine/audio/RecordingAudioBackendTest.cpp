/*
 * Checks the backend that notes down audio calls so that tests can inspect them. Each call becomes
 * a record stamped by the injected clock, and clearing the records does not restart the play ids.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioRecord;
using engine::RecordingAudioBackend;

TEST(RecordingAudioBackendTest, RecordsTakeTheirTimeFromTheInjectedClock) {
    double now = 0.5;
    // The clock reads `now` by reference, so changing it between calls moves the time of the next
    // record.
    RecordingAudioBackend backend([&] { return now; });

    backend.playEffect("/a.mp3", false, 1.0f, 0.0f, 1.0f);
    now = 1.25;
    backend.preloadEffect("/b.mp3");

    ASSERT_EQ(backend.getRecords().size(), 2u);
    EXPECT_DOUBLE_EQ(backend.getRecords()[0].time, 0.5);
    EXPECT_DOUBLE_EQ(backend.getRecords()[1].time, 1.25);
    EXPECT_EQ(backend.getRecords()[1].kind, AudioRecord::Kind::Preload);
}

TEST(RecordingAudioBackendTest, PlaysGetDistinctNonZeroIdsThatGoOnCountingAfterAClear) {
    RecordingAudioBackend backend;

    const unsigned first = backend.playEffect("/a.mp3", false, 1.0f, 0.0f, 1.0f);
    backend.clear();
    const unsigned second = backend.playEffect("/a.mp3", false, 1.0f, 0.0f, 1.0f);

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    // The first play was dropped by clear(), so one path remains although two plays were made.
    EXPECT_EQ(backend.getPlayedPaths(), std::vector<std::string>{"/a.mp3"});
}

} // namespace
