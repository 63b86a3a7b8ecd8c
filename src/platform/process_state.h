#pragma once
// Everything that lives for the whole process (singletons, statics, the engine's world, the service
// stand-ins, the loaded font, the data folder) signs up here from its own source file with the call
// that puts it back to a fresh start:
//
//   namespace { const Platform::ProcessState::SignUp kState{"Font", Platform::ProcessState::Order::Platform,
//                                                           &Font::ResetForTests}; }
//
// ResetForTests() then resets every piece that the program links, in a safe order: the engine's objects
// first (their last lifecycle steps still reach the singletons), then the game's singletons, then the
// service stand-ins, then the engine's own services. Tests start and end with that one call; the game
// itself never makes it.
#include <string>
#include <vector>

namespace Platform {

class ProcessState {
public:
    // Lower orders reset first; pieces of one order reset by name, so the order never depends on link order.
    enum class Order { Objects = 0, Game = 1, Services = 2, Platform = 3 };

    struct SignUp {
        SignUp(const char* name, Order order, void (*reset)());
    };

    static void ResetForTests();

    // The names of the signed-up pieces, in reset order.
    static std::vector<std::string> Names();
};

}  // namespace Platform
