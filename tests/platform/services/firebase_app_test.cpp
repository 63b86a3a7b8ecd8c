/*
 * Tests the mapping between dependency statuses and their names, and the check that reports a
 * status to a callback. The check runs on a worker, so each use is followed by WaitAll before
 * results are read, and the callback writes only to atomics.
 */
#include "platform/services/firebase_app.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/worker.h"
#include "support/game_reset.h"

using Platform::Services::DependencyStatus;
using Platform::Services::FirebaseApp;

class FirebaseAppTest : public ::testing::Test {
protected:
    // A set status stays in force for later checks, so the state is reset around each test to keep
    // it from reaching the next.
    void SetUp() override { TestSupport::FreshProcess(); }
    void TearDown() override { TestSupport::FreshProcess(); }
};

TEST_F(FirebaseAppTest, StatusNamesRoundTrip) {
    const auto names = FirebaseApp::StatusNames();
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names.front(), "Available");
    for (const auto& name : names) {
        const auto status = FirebaseApp::ParseStatus(name);
        ASSERT_TRUE(status) << name;
        EXPECT_EQ(FirebaseApp::StatusName(*status), name);
    }
    EXPECT_EQ(FirebaseApp::ParseStatus("UnavailableOther"), DependencyStatus::UnavailableOther);
    // Near misses must give no status: parsing is case-sensitive, accepts no prefix and does not
    // trim the trailing space.
    for (const char* bad : {"available", "", "Unavailable", "Available "}) EXPECT_FALSE(FirebaseApp::ParseStatus(bad)) << bad;
}

TEST_F(FirebaseAppTest, TheCheckReportsOnAWorkerThread) {
    std::atomic<int> reports{0};
    std::atomic<bool> onOtherThread{false};
    // Starts at a value other than the expected Available, so a callback that never stored a
    // status would be noticed.
    std::atomic<DependencyStatus> reported{DependencyStatus::UnavailableOther};
    // Taken here on the test's own thread. Inside the callback the same call gives the id of the
    // thread that reports.
    const auto mainThread = std::this_thread::get_id();
    const auto callback = [&](DependencyStatus status) {
        reported = status;
        onOtherThread = std::this_thread::get_id() != mainThread;
        ++reports;
    };

    FirebaseApp::CheckAndFixDependenciesAsync(callback);
    Platform::Worker::WaitAll();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, DependencyStatus::Available);  // by default
    EXPECT_TRUE(onOtherThread);

    // A set status holds for the next check and the ones after it.
    FirebaseApp::SetNextStatus(DependencyStatus::UnavailableUpdating);
    // The status is set once and checked twice. Were it used up by the first check, the second
    // would fall back to Available.
    FirebaseApp::CheckAndFixDependenciesAsync(callback);
    Platform::Worker::WaitAll();
    EXPECT_EQ(reported, DependencyStatus::UnavailableUpdating);
    FirebaseApp::CheckAndFixDependenciesAsync(callback);
    Platform::Worker::WaitAll();
    EXPECT_EQ(reported, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(reports, 3);
}
