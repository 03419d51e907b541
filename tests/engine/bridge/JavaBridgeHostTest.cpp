/*
 * Checks the single host that holds the current Java bridge and an observer of calls, and what it
 * falls back to when no bridge is given. Failed look-ups show as None values, not as exceptions.
 * The host is shared by the process, so the fixture resets it before and after each test.
 */
#include "engine/bridge/JavaBridgeHost.h"

#include "engine/bridge/NullJavaBridge.h"
#include "engine/bridge/RecordingJavaBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace {

using engine::JavaBridgeHost;
using engine::JavaMethodRef;
using engine::JavaObjectRef;

static_assert(std::is_abstract_v<engine::JavaBridge>);
static_assert(!std::is_copy_constructible_v<JavaBridgeHost>);

class JavaBridgeHostTest : public ::testing::Test {
protected:
    void SetUp() override { JavaBridgeHost::resetInstance(); }
    void TearDown() override { JavaBridgeHost::resetInstance(); }
};

TEST_F(JavaBridgeHostTest, TheDefaultBridgeFailsEveryLookUp) {
    engine::JavaBridge& bridge = JavaBridgeHost::getInstance().getBridge();

    EXPECT_EQ(bridge.getActivity(), JavaObjectRef::None);
    EXPECT_EQ(bridge.findMethod("showRate", "()V"), JavaMethodRef::None);
    // Another bridge could answer None as well, so the type itself is checked.
    EXPECT_NE(dynamic_cast<engine::NullJavaBridge*>(&bridge), nullptr);
}

TEST_F(JavaBridgeHostTest, ResettingRestoresTheNullBridgeAndDropsTheObserver) {
    int observed = 0;
    JavaBridgeHost::getInstance().setBridge(std::make_unique<engine::RecordingJavaBridge>());
    JavaBridgeHost::getInstance().setObserver([&](const std::string&, std::optional<int>) { ++observed; });

    JavaBridgeHost::resetInstance();
    // The host is fetched afresh after the reset, so the test holds whether or not the instance
    // was replaced.
    JavaBridgeHost::getInstance().notifyCall("showRate", std::nullopt);

    EXPECT_EQ(observed, 0);
    EXPECT_EQ(JavaBridgeHost::getInstance().getBridge().getActivity(), JavaObjectRef::None);
}

TEST_F(JavaBridgeHostTest, SettingANullBridgeInstallsTheNullBridge) {
    // Goes in first because its getActivity gives something other than None; on the default bridge
    // the final check would pass even if setting null did nothing.
    JavaBridgeHost::getInstance().setBridge(std::make_unique<engine::RecordingJavaBridge>());
    JavaBridgeHost::getInstance().setBridge(nullptr);

    EXPECT_EQ(JavaBridgeHost::getInstance().getBridge().getActivity(), JavaObjectRef::None);
}

TEST_F(JavaBridgeHostTest, TheRecordingBridgeOnlyFailsTheMethodsItWasToldAreMissing) {
    engine::RecordingJavaBridge bridge;
    bridge.setMissing("showMoreGame");

    EXPECT_EQ(bridge.findMethod("showMoreGame", "()V"), JavaMethodRef::None);
    EXPECT_NE(bridge.findMethod("showRate", "()V"), JavaMethodRef::None);
    EXPECT_NE(bridge.getActivity(), JavaObjectRef::None);
    // The one getActivity call above accounts for the one activity held.
    EXPECT_EQ(bridge.getActivitiesHeld(), 1);
}

} // namespace
