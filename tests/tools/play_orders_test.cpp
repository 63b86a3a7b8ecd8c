// The play orders the shuffle can give: which entries can play last, and the first order in which a
// rule of the caller's fails.
#include "tools/play_orders.h"

#include <gtest/gtest.h>

namespace {

using Tools::PlayOrders;

std::vector<PlayOrders::Entry> Plain(size_t n) { return std::vector<PlayOrders::Entry>(n); }

// Which entry always plays last, held against every order the shuffle can give, for files of every
// length up to nine with a pair at every place.
TEST(PlayOrdersTest, OnlyTheLastEntryPlaysLastUnlessItsPairCanBeDrawnEarly) {
    for (size_t n = 1; n <= 9; ++n)
        for (size_t pair = 0; pair <= n; ++pair) {  // the pair's bound entry; n: no pair
            auto entries = Plain(n);
            if (pair + 1 < n) {
                entries[pair].bound = true;
                entries[pair + 1].continuation = true;
            }
            for (size_t i = 0; i < n; ++i) {
                SCOPED_TRACE(std::to_string(n) + " entries, pair at " + std::to_string(pair) + ", entry " + std::to_string(i));
                // Refused when anything is taken after entry i.
                const auto after = [i](uint32_t seen, const std::vector<size_t>& taken) -> std::optional<uint32_t> {
                    for (size_t e : taken) {
                        if (seen) return std::nullopt;
                        if (e == i) seen = 1;
                    }
                    return seen;
                };
                const auto search = PlayOrders::FindRefused(entries, 0, after);
                ASSERT_FALSE(search.exhausted);
                // A continuation entry at the end is no room of its own to be last.
                EXPECT_EQ(PlayOrders::AlwaysLast(entries, i), !search.refused && !entries[i].continuation && i + 1 == n);
            }
        }
    auto end = Plain(8);
    end[6].bound = true;
    end[7].continuation = true;
    EXPECT_FALSE(PlayOrders::AlwaysLast(end, 7));
    EXPECT_FALSE(PlayOrders::AlwaysLast(end, 6));
    EXPECT_TRUE(PlayOrders::AlwaysLast(Plain(99), 98));
}

// The places an entry can take: the first and the last are sure, the others move a few places, and a
// continuation always plays right after its bound entry.
TEST(PlayOrdersTest, GivesThePlacesEachEntryCanTake) {
    const auto seven = PlayOrders::Positions(Plain(7));
    EXPECT_EQ(seven[0], (std::set<size_t>{0}));
    EXPECT_EQ(seven[3], (std::set<size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(seven[5], (std::set<size_t>{2, 3, 4, 5}));  // waits until it enters the window of four
    EXPECT_EQ(seven[6], (std::set<size_t>{6}));
    auto pair = Plain(9);
    pair[4].bound = true;
    pair[5].continuation = true;
    const auto places = PlayOrders::Positions(pair);
    for (size_t p : places[4]) EXPECT_TRUE(places[5].count(p + 1)) << p;
    EXPECT_EQ(places[5].size(), places[4].size());
    auto first = Plain(9);
    first[0].bound = true;
    first[1].continuation = true;
    EXPECT_EQ(PlayOrders::Positions(first)[1], (std::set<size_t>{1}));
    // An entry can be passed over until the end: the places of a late entry of thirty.
    EXPECT_EQ(PlayOrders::Positions(Plain(30))[20], (std::set<size_t>{17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}));
    // A file of a hundred has more orders than the walk takes on: no places are given.
    EXPECT_TRUE(PlayOrders::Positions(Plain(99))[50].empty());
}

TEST(PlayOrdersTest, FindsTheFirstOrderARuleRefuses) {
    // The rule: entry 3 never plays before entry 2. With seven entries the shuffle can draw 3 first.
    const auto refuses3Before2 = [](uint32_t seen, const std::vector<size_t>& taken) -> std::optional<uint32_t> {
        for (size_t e : taken) {
            if (e == 3 && !(seen & (1u << 2))) return std::nullopt;
            seen |= 1u << e;
        }
        return seen;
    };
    const auto order = PlayOrders::FindRefused(Plain(7), 0, refuses3Before2).refused;
    ASSERT_TRUE(order);
    EXPECT_EQ(order->front(), 0u);  // the first entry always plays first
    EXPECT_EQ(order->back(), 3u);
    // Every entry taken in every order, each once: a rule that only counts never refuses.
    const auto never = [](uint32_t seen, const std::vector<size_t>& taken) -> std::optional<uint32_t> {
        for (size_t e : taken) {
            if (seen & (1u << e)) return std::nullopt;
            seen |= 1u << e;
        }
        return seen;
    };
    EXPECT_EQ(PlayOrders::FindRefused(Plain(9), 0, never).refused, std::nullopt);
    auto pair = Plain(9);
    pair[4].bound = true;
    pair[5].continuation = true;
    EXPECT_EQ(PlayOrders::FindRefused(pair, 0, never).refused, std::nullopt);
    // The pair always plays together: the continuation right after its bound entry.
    const auto together = [](uint32_t, const std::vector<size_t>& taken) -> std::optional<uint32_t> {
        for (size_t i = 0; i < taken.size(); ++i)
            if (taken[i] == 5 && (i == 0 || taken[i - 1] != 4)) return std::nullopt;
        return 0;
    };
    EXPECT_EQ(PlayOrders::FindRefused(pair, 0, together).refused, std::nullopt);
    // A hundred entries are more orders than the walk takes on.
    const auto anything = [](uint32_t, const std::vector<size_t>&) -> std::optional<uint32_t> { return 0; };
    EXPECT_TRUE(PlayOrders::FindRefused(Plain(100), 0, anything).exhausted);
}

}  // namespace
