// Every test runs on the layers connected as the game's start-up connects them: the engine pauses
// behind a full-screen advertisement, the simulated services count frame time, a world unlock is
// reported to analytics. The connections hold for the process; the test resets leave them in place.
#include <gtest/gtest.h>

#include "app/startup/game_setup.h"

namespace {

class ConnectedLayers : public ::testing::Environment {
public:
    void SetUp() override { App::GameSetup::ConnectLayers(); }
};

const auto* const kConnected = ::testing::AddGlobalTestEnvironment(new ConnectedLayers);

}  // namespace
