#include "platform/process_state.h"

#include <algorithm>
#include <tuple>

namespace Platform {
namespace {

struct Piece {
    std::string name;
    ProcessState::Order order;
    void (*reset)();
};

// Filled by static initialisers of other files: a function-local static exists before the first of them.
std::vector<Piece>& Pieces() {
    static std::vector<Piece> pieces;
    return pieces;
}

std::vector<Piece> InOrder() {
    std::vector<Piece> out = Pieces();
    std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) {
        return std::tie(a.order, a.name) < std::tie(b.order, b.name);
    });
    return out;
}

}  // namespace

ProcessState::SignUp::SignUp(const char* name, Order order, void (*reset)()) {
    Pieces().push_back({name, order, reset});
}

void ProcessState::ResetForTests() {
    for (const Piece& p : InOrder()) p.reset();
}

std::vector<std::string> ProcessState::Names() {
    std::vector<std::string> names;
    for (const Piece& p : InOrder()) names.push_back(p.name);
    return names;
}

}  // namespace Platform
