/*
 * Checks how JniManager reaches Java by putting a recording bridge in the host and comparing the
 * steps it records. An operation fetches the activity, looks up its method, calls it and releases
 * the activity, with one log line after the fetch and one at the end. The log sink notes how many
 * bridge steps came before each line, which ties the two sequences together. Other tests take away
 * the method, the activity or the whole bridge and expect the call to be skipped while the logging
 * goes on.
 */
#include "services/JniManager.h"

#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "engine/bridge/RecordingJavaBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::JavaBridgeHost;
using engine::JavaBridgeRecord;
using engine::RecordingJavaBridge;
using Kind = JavaBridgeRecord::Kind;

// Both texts are compared exactly with what is logged, so a change of wording has to be made on
// both sides.
constexpr const char* kObtained = "正确获取到 jobj";
constexpr const char* kFinished = "jni-java函数执行完毕";

// A log line with how many bridge steps had happened when it was written.
struct LoggedLine {
    std::string tag;
    std::string text;
    std::size_t stepsBefore = 0;
};

class JniManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridgeHost::resetInstance();
        auto owned = std::make_unique<RecordingJavaBridge>();
        // The host owns the bridge; this plain pointer is for reading the records and is valid
        // only until the host is reset or given another bridge.
        bridge = owned.get();
        JavaBridgeHost::getInstance().setBridge(std::move(owned));
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            // The views are copied into strings because the lines are read long after the sink has
            // returned.
            lines.push_back({std::string(tag), std::string(text), bridge->getRecords().size()});
        });
    }
    void TearDown() override {
        // The sink goes first, since it uses the bridge pointer and the fixture's lines, and the
        // reset below destroys the bridge.
        engine::setLogSink({});
        JavaBridgeHost::resetInstance();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LoggedLine& line : lines) out.push_back(line.text);
        return out;
    }

    RecordingJavaBridge* bridge = nullptr;
    std::vector<LoggedLine> lines;
};

// One JniManager operation with the Java method, signature and argument it should produce. An
// empty argument means the call passes none, which differs from passing 0.
struct OperationCase {
    const char* name;
    std::function<void(JniManager&)> operation;
    std::string method;
    std::string signature;
    std::optional<int> argument;
};

// Built once and shared by the tests. The scores include 0 and a negative number because neither
// may be treated as a missing argument or be altered on the way.
const std::vector<OperationCase>& operationCases() {
    static const std::vector<OperationCase> cases = {
        {"showLeaderboard", [](JniManager& m) { m.showLeaderboard(); }, "showLeaderboard", "()V", {}},
        {"showAdsInPause", [](JniManager& m) { m.showAdsInPause(); }, "showAdsInPause", "()V", {}},
        {"showAdsInLevelSelect", [](JniManager& m) { m.showAdsInLevelSelect(); }, "showAdsInLevelSelect", "()V", {}},
        {"showRate", [](JniManager& m) { m.showRate(); }, "showRate", "()V", {}},
        {"showMoreGame", [](JniManager& m) { m.showMoreGame(); }, "showMoreGame", "()V", {}},
        {"backClick", [](JniManager& m) { m.backClick(); }, "backClick", "()V", {}},
        {"commitScore(1234)", [](JniManager& m) { m.commitScore(1234); }, "commitScore", "(I)V", 1234},
        {"commitScore(0)", [](JniManager& m) { m.commitScore(0); }, "commitScore", "(I)V", 0},
        {"commitScore(-7)", [](JniManager& m) { m.commitScore(-7); }, "commitScore", "(I)V", -7},
    };
    return cases;
}

TEST_F(JniManagerTest, EachOperationGetsTheActivityThenFindsAndCallsItsOwnMethod) {
    for (const OperationCase& c : operationCases()) {
        SCOPED_TRACE(c.name);
        // Drops the previous operation's steps, as the comparison below is with the complete
        // record list.
        bridge->clear();
        JniManager manager;
        c.operation(manager);

        const std::vector<JavaBridgeRecord> expected = {
            {Kind::GetActivity, {}, {}, {}, true},
            {Kind::FindMethod, c.method, c.signature, {}, true},
            {Kind::Call, c.method, c.signature, c.argument, true},
            {Kind::ReleaseActivity, {}, {}, {}, true},
        };
        EXPECT_EQ(bridge->getRecords(), expected);
        // Each activity fetched must be given back, or references would pile up call after call.
        EXPECT_EQ(bridge->getActivitiesHeld(), 0);
    }
}

TEST_F(JniManagerTest, BothLinesAreLoggedAroundTheLookUpAndTheCallInOrder) {
    JniManager().commitScore(5);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].tag, "JniManager");
    EXPECT_EQ(lines[0].text, kObtained);
    // The one step so far is fetching the activity.
    EXPECT_EQ(lines[0].stepsBefore, 1u) << "after getInstance, before the method look-up";
    EXPECT_EQ(lines[1].tag, "JniManager");
    EXPECT_EQ(lines[1].text, kFinished);
    // The count covers the whole record list, so the release of the activity comes before this
    // line too.
    EXPECT_EQ(lines[1].stepsBefore, bridge->getRecords().size()) << "after the call";
}

TEST_F(JniManagerTest, AMissingMethodIsSkippedButBothLinesAreStillWritten) {
    bridge->setMissing("showMoreGame");

    JniManager().showMoreGame();

    EXPECT_TRUE(bridge->getCalls().empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{kObtained, kFinished}));
    // The early way out must still release the activity.
    EXPECT_EQ(bridge->getActivitiesHeld(), 0);

    JniManager().showRate();
    ASSERT_EQ(bridge->getCalls().size(), 1u) << "other methods still reach Java";
    EXPECT_EQ(bridge->getCalls()[0].method, "showRate");
}

TEST_F(JniManagerTest, NoActivityObjectSkipsTheCallButBothLinesAreStillWritten) {
    bridge->setActivityAvailable(false);

    JniManager().commitScore(3);
    JniManager().backClick();

    EXPECT_TRUE(bridge->getCalls().empty());
    EXPECT_EQ(texts(), (std::vector<std::string>{kObtained, kFinished, kObtained, kFinished}));
}

TEST_F(JniManagerTest, WithTheNullBridgeEveryOperationIsSkippedQuietly) {
    JavaBridgeHost::getInstance().setBridge(nullptr);
    // The host has just dropped the recorder, so the pointer is cleared and the sink from SetUp,
    // which reads it, is replaced by one that doesn't.
    bridge = nullptr;
    engine::setLogSink([this](std::string_view, std::string_view text) {
        lines.push_back({{}, std::string(text), 0});
    });

    JniManager manager;
    for (const OperationCase& c : operationCases()) c.operation(manager);

    // Two lines for each of the nine operations, 18 in all.
    EXPECT_EQ(lines.size(), 2 * operationCases().size());
}

TEST_F(JniManagerTest, TheObserverSeesEveryRequestedCallEvenWhenTheMethodIsMissing) {
    bridge->setMissing("showRate");
    std::vector<std::pair<std::string, std::optional<int>>> seen;
    // The observer is told what was asked for, not what reached Java: showRate is seen here
    // although its method can't be found.
    JavaBridgeHost::getInstance().setObserver(
        [&](const std::string& method, std::optional<int> argument) { seen.emplace_back(method, argument); });

    JniManager().showRate();
    JniManager().commitScore(0);

    using Seen = std::vector<std::pair<std::string, std::optional<int>>>;
    EXPECT_EQ(seen, (Seen{{"showRate", std::nullopt}, {"commitScore", 0}}));
}

} // namespace
