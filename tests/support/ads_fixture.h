#pragma once
// A fresh advertising world: both networks' adapters and stand-ins, the facade in Pangolin mode, the
// checkout's ad settings, quick simulated loads and shows.
#include "ads/ad_manager.h"
#include "ads/admob_utils.h"
#include "ads/pangolin_utils.h"
#include "analytics/firebase_event.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/admob_mobile_ads.h"
#include "platform/services/admob_sdk_journal.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/pangolin_sdk.h"
#include "support/engine_fixture.h"

namespace TestSupport {

class AdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Platform::Services::AdSimulation::latency = 0.1;
        Platform::Services::AdSimulation::length = 0.5;
    }
    // Log lines since the last call, error lines marked.
    static std::vector<std::string> Logs() {
        std::vector<std::string> out;
        for (const auto& line : Platform::Log::TakeCaptured())
            out.push_back(line.level == Platform::LogLevel::Error ? "error: " + line.text : line.text);
        return out;
    }
};

}  // namespace TestSupport
