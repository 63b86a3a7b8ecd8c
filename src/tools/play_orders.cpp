#include "tools/play_orders.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace Tools {
namespace {

using List = std::vector<size_t>;  // the entries still to play, in file positions, in list order

// The draws the shuffle can make from `list`: each leaves the rest of the list and what it took. A
// window holding only continuation entries is dropped whole, as the game drops it.
std::vector<std::pair<List, List>> Draws(const std::vector<PlayOrders::Entry>& entries, List list) {
    for (;;) {
        if (list.empty()) return {};
        const bool wide = list.size() > 5;
        const size_t window = wide ? 4 : std::max<size_t>(1, list.size() - 1);
        const bool drawable = std::any_of(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(window),
                                          [&](size_t e) { return !entries[e].continuation; });
        if (drawable) break;
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(window));
    }
    const size_t range = list.size() > 5 ? 4 : std::max<size_t>(1, list.size() - 1);
    std::vector<std::pair<List, List>> draws;
    for (size_t i = 0; i < range && i < list.size(); ++i) {
        if (entries[list[i]].continuation) continue;
        List rest = list, taken{list[i]};
        if (entries[list[i]].bound && i + 1 < rest.size()) {
            taken.push_back(rest[i + 1]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        draws.push_back({std::move(rest), std::move(taken)});
    }
    return draws;
}

// The list as a short key: what is left of the list is always a few entries that the draws passed over
// followed by every entry from some position on, so the key is those few and that position (comparing
// whole lists made a file of a hundred entries take seconds).
std::string Key(const List& list, size_t count) {
    size_t from = list.size();
    while (from > 0 && list[from - 1] == count - (list.size() - from + 1)) --from;
    std::string key;
    for (size_t i = 0; i < from; ++i) key += std::to_string(list[i]) + ",";
    return key + "|" + std::to_string(from < list.size() ? list[from] : count);
}

// The first draw takes the first entry (and its continuation).
std::pair<List, List> First(const std::vector<PlayOrders::Entry>& entries) {
    List list(entries.size()), taken{0};
    for (size_t i = 0; i < list.size(); ++i) list[i] = i;
    if (entries[0].bound && list.size() > 1) {
        taken.push_back(1);
        list.erase(list.begin() + 1);
    }
    list.erase(list.begin());
    return {list, taken};
}

}  // namespace

std::vector<std::set<size_t>> PlayOrders::Positions(const std::vector<Entry>& entries) {
    constexpr size_t kMaxStates = 200000;
    std::vector<std::set<size_t>> places(entries.size());
    if (entries.empty()) return places;
    // A state is what is left of the list and how many entries have played (a dropped window plays none).
    std::set<std::pair<std::string, size_t>> seen;
    bool exhausted = false;
    std::function<void(const List&, size_t)> walk = [&](const List& list, size_t played) {
        if (exhausted || !seen.insert({Key(list, entries.size()), played}).second) return;
        if (seen.size() > kMaxStates) {
            exhausted = true;
            return;
        }
        for (auto& [rest, taken] : Draws(entries, list)) {
            for (size_t k = 0; k < taken.size(); ++k) places[taken[k]].insert(played + k);
            walk(rest, played + taken.size());
        }
    };
    auto [list, taken] = First(entries);
    for (size_t k = 0; k < taken.size(); ++k) places[taken[k]].insert(k);
    walk(list, taken.size());
    if (exhausted) return std::vector<std::set<size_t>>(entries.size());
    return places;
}

PlayOrders::Search PlayOrders::FindRefused(const std::vector<Entry>& entries, uint32_t start, const Step& step) {
    constexpr size_t kMaxStates = 200000;
    Search search;
    if (entries.empty()) return search;
    std::set<std::pair<std::string, uint32_t>> cleared;  // states from which every order is taken
    List order;
    std::function<bool(const List&, uint32_t)> walk = [&](const List& list, uint32_t state) {
        const std::string key = Key(list, entries.size());
        if (cleared.count({key, state})) return false;
        if (cleared.size() >= kMaxStates) {
            search.exhausted = true;
            return false;
        }
        for (auto& [rest, taken] : Draws(entries, list)) {
            order.insert(order.end(), taken.begin(), taken.end());
            const auto next = step(state, taken);
            if (!next || walk(rest, *next)) return true;
            order.resize(order.size() - taken.size());
        }
        cleared.insert({key, state});
        return false;
    };
    auto [list, taken] = First(entries);
    order = taken;
    const auto state = step(start, taken);
    if (!state || walk(list, *state)) search.refused = order;
    return search;
}

bool PlayOrders::AlwaysLast(const std::vector<Entry>& entries, size_t i) {
    const size_t n = entries.size();
    if (n == 0 || i + 1 != n || entries[i].continuation) return false;
    return n == 1 || !entries[n - 2].bound || n == 2;
}

}  // namespace Tools
