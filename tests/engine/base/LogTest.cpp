/*
 * Puts a recording sink in place of the log's own, logs from one or several threads and checks
 * what arrived. The sink and the memory of once-only keys outlast a test, so the fixture resets
 * both; the sinks capture locals of the test body and must not stay installed after it.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::setLogSink({});
        engine::resetLogOnce();
    }
};

// The sink itself is a plain vector: only the log's lock keeps it whole.
TEST_F(LogTest, LinesFromManyThreadsAllReachTheSinkWhole) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + ":" + std::string(text));
    });
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) engine::log("t" + std::to_string(t), "line " + std::to_string(i));
        });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t) {
        // Each thread's lines arrive in its own order.
        int next = 0;
        const std::string prefix = "t" + std::to_string(t) + ":line ";
        for (const auto& line : lines) {
            if (line.rfind(prefix, 0) == 0 && line == prefix + std::to_string(next)) ++next;
        }
        EXPECT_EQ(next, kLines) << "thread " << t;
    }
}

TEST_F(LogTest, AOnceLineRacedByManyThreadsIsWrittenOnce) {
    int written = 0;
    engine::setLogSink([&written](std::string_view, std::string_view) { ++written; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([] {
            // All eight threads use the same 50 keys, four times each, so 1600 calls must come
            // down to 50 lines.
            for (int i = 0; i < 200; ++i) engine::logOnce("files", "missing:" + std::to_string(i % 50), "missing");
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(written, 50);
}

TEST_F(LogTest, ASinkMayLogFromInsideItself) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view tag, std::string_view text) {
        lines.emplace_back(text);
        // The tag check ends the recursion, since the echo is tagged inner. A lock held around the
        // sink that its own thread could not take again would hang here.
        if (tag == "outer") engine::log("inner", "echo");
    });
    engine::log("outer", "first");
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "echo"}));
}

} // namespace
