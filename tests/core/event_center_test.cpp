/*
 * Checks how EventCenter stores, matches, calls and drops listeners in a table shared by the whole
 * process. Receivers append their names to one list, and the tests compare it with the order in
 * which the handlers should have run. A handler can also run a hook, which lets a test change the
 * table or broadcast again from inside a broadcast. The last tests end a receiver's life before,
 * during and outside a broadcast to show that its listeners leave without a RemoveListener call.
 */
#include "core/event_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/trackable.h"
#include "support/game_reset.h"

using Utils::Event::EventCallback;
using Utils::Event::EventCenter;
using Utils::Event::EventTypeGame;

namespace {

// One list for all receivers, so the order between them shows. Tests that broadcast in several
// rounds clear it in between.
std::vector<std::string> calls;

// A receiver that records its calls by its own name; `hook` runs inside A, so a test can make a
// handler add, remove or broadcast during a broadcast.
struct Receiver : Platform::Trackable {
    explicit Receiver(std::string n) : name(std::move(n)) {}
    void A(std::any) {
        // Recorded before the hook runs, so this call stands ahead of anything a nested broadcast
        // adds.
        calls.push_back(name + ".A");
        if (hook) hook();
    }
    void B(std::any) { calls.push_back(name + ".B"); }
    // The cast throws std::bad_any_cast for anything but an int, so this handler fits only
    // broadcasts that carry one.
    void Payload(std::any data) { calls.push_back(name + ":" + std::to_string(std::any_cast<int>(data))); }
    void Throw(std::any) {
        // Recorded before the throw, so the list shows that the handler was reached.
        calls.push_back(name + ".Throw");
        throw std::runtime_error("handler failed");
    }
    std::string name;
    // Empty unless a test sets it, and calling an empty std::function throws, which is why A
    // checks it first.
    std::function<void()> hook;
};

struct Derived : Receiver {
    Derived() : Receiver("derived") {}
};

// A receiver that lives and dies like a component.
struct TrackedReceiver : Platform::Trackable {
    // There is no name here, so two of these look alike in the list and tests tell them apart by
    // the number of entries.
    void A(std::any) { calls.push_back("tracked.A"); }
};

// Each call builds a new callback object, so a removal written with these helpers works only
// because listeners are compared by value.
EventCallback A(Receiver& r) { return EventCallback::Of(&r, &Receiver::A); }
EventCallback B(Receiver& r) { return EventCallback::Of(&r, &Receiver::B); }

constexpr EventTypeGame kEvent = EventTypeGame::UpdateLevel;
constexpr EventTypeGame kOther = EventTypeGame::GameOver;

}  // namespace

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::FreshProcess();
        calls.clear();
    }
    void TearDown() override { TestSupport::FreshProcess(); }
    // Built before SetUp and destroyed after TearDown, so both are still alive when the table is
    // reset. Receivers declared inside a test die earlier, before that reset.
    Receiver x{"x"}, y{"y"};
};

TEST_F(EventCenterTest, EventValues) {
    // The numbers are fixed on purpose: an enumerator inserted in the middle would shift all those
    // after it.
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::UpdateLevel), 0);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::GameOver), 1);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::HeartPlayFinish), 2);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::UpdateWorldLockinfo), 3);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::HeartPlay), 4);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::CloseHeartPanel), 5);
    EXPECT_EQ(static_cast<int32_t>(EventTypeGame::ShowPanelResurgence), 6);
}

TEST_F(EventCenterTest, NothingHappensWithoutListeners) {
    EventCenter::Broadcast(kEvent);
    EventCenter::RemoveListener(kEvent, A(x));
    // Neither a broadcast nor a removal creates an entry for an unknown event. Only adding does,
    // and the entry then stays even when its list is empty.
    EXPECT_FALSE(EventCenter::HasEntryForTests(kEvent));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventCenterTest, RemovingTheOnlyListenerKeepsAnEmptyEntry) {
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::RemoveListener(kEvent, A(x));
    EventCenter::Broadcast(kEvent);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(EventCenter::HasEntryForTests(kEvent));
    EXPECT_EQ(EventCenter::ListenerCountForTests(kEvent), 0u);
    EventCenter::RemoveListener(kEvent, A(x));  // from an empty list: nothing
    EXPECT_TRUE(EventCenter::HasEntryForTests(kEvent));
}

TEST_F(EventCenterTest, DuplicatesAreCalledOncePerAdd) {
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::Broadcast(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "x.A"}));
    calls.clear();
    // One removal takes one copy: two adds less one removal leave a single call.
    EventCenter::RemoveListener(kEvent, A(x));
    EventCenter::Broadcast(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A"}));
}

TEST_F(EventCenterTest, ListenersAreEqualByReceiverAndMethod) {
    Derived d;
    EXPECT_EQ(A(x), A(x));
    EXPECT_FALSE(A(x) == A(y));  // same method, other receiver
    EXPECT_FALSE(A(x) == B(x));  // same receiver, other method
    // The same object named through its own type or its base.
    EXPECT_EQ(EventCallback::Of(&d, &Receiver::A), EventCallback::Of(static_cast<Receiver*>(&d), &Receiver::A));

    EventCenter::AddListener(kEvent, A(x));
    // Each of these three removals differs from the added listener in one respect, the receiver,
    // the method or the event, and so removes nothing.
    EventCenter::RemoveListener(kEvent, A(y));
    EventCenter::RemoveListener(kEvent, B(x));
    EventCenter::RemoveListener(kOther, A(x));
    EventCenter::Broadcast(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A"}));
}

TEST_F(EventCenterTest, RemoveTakesTheLastEqualListener) {
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, B(y));
    EventCenter::AddListener(kEvent, A(x));
    // From x.A, y.B, x.A the last one goes, leaving x.A before y.B. Taking the first instead would
    // leave y.B before x.A.
    EventCenter::RemoveListener(kEvent, A(x));
    EventCenter::Broadcast(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.B"}));
}

TEST_F(EventCenterTest, PassesThePayloadToEachListener) {
    EventCenter::AddListener(kEvent, EventCallback::Of(&x, &Receiver::Payload));
    EventCenter::AddListener(kEvent, EventCallback::Of(&y, &Receiver::Payload));
    // The int is wrapped in a std::any, and both handlers read the same 42 from it.
    EventCenter::Broadcast(kEvent, 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"x:42", "y:42"}));
}

TEST_F(EventCenterTest, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
    Receiver z{"z"};
    // x removes y (the next listener) and adds z.
    x.hook = [&, done = false]() mutable {
        if (done) return;
        done = true;
        EventCenter::RemoveListener(kEvent, B(y));
        EventCenter::AddListener(kEvent, B(z));
    };
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, B(y));
    EventCenter::Broadcast(kEvent);
    // Although y was removed before its turn it is still called, and z, already added, is not: the
    // running broadcast keeps the list it began with.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.B"}));
    calls.clear();
    EventCenter::Broadcast(kEvent);
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "z.B"}));
}

TEST_F(EventCenterTest, NestedBroadcastsRunToTheirEndFirst) {
    Receiver z{"z"};
    x.hook = [] { EventCenter::Broadcast(kOther); };
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, B(x));
    EventCenter::AddListener(kOther, B(y));
    EventCenter::AddListener(kOther, B(z));
    EventCenter::Broadcast(kEvent);
    // The hook's broadcast calls y and z to the end before the outer one goes on to x.B.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.B", "z.B", "x.B"}));
}

TEST_F(EventCenterTest, ANestedBroadcastOfTheSameEventUsesTheListAsItIsThen) {
    // The first call of x removes its own listener and broadcasts again: the inner broadcast no longer
    // calls x, the outer one still calls y after it.
    x.hook = [&, done = false]() mutable {
        if (done) return;
        done = true;
        EventCenter::RemoveListener(kEvent, A(x));
        EventCenter::Broadcast(kEvent);
    };
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, B(y));
    EventCenter::Broadcast(kEvent);
    // The first y.B comes from the inner broadcast and the second from the outer one, which still
    // holds its own list.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.B", "y.B"}));
}

TEST_F(EventCenterTest, AThrowingListenerStopsItsBroadcastAndTheFailureReachesTheCaller) {
    EventCenter::AddListener(kEvent, A(x));
    EventCenter::AddListener(kEvent, EventCallback::Of(&y, &Receiver::Throw));
    EventCenter::AddListener(kEvent, B(x));
    EXPECT_THROW(EventCenter::Broadcast(kEvent), std::runtime_error);
    // The handler after the throwing one is missing: the exception leaves the loop at once.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.A", "y.Throw"}));

    // Through a nested broadcast too; the table is left as it was.
    calls.clear();
    Receiver outer{"outer"};
    outer.hook = [] { EventCenter::Broadcast(kEvent); };
    EventCenter::AddListener(kOther, A(outer));
    EventCenter::AddListener(kOther, B(outer));
    EXPECT_THROW(EventCenter::Broadcast(kOther), std::runtime_error);
    // The exception passes through the outer handler as well, so outer.B is not reached either.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer.A", "x.A", "y.Throw"}));
    // A failure removes nothing, and the throwing listener also keeps its place for the next
    // broadcast.
    EXPECT_EQ(EventCenter::ListenerCountForTests(kEvent), 3u);
}

TEST_F(EventCenterTest, AListenerOfADestroyedReceiverIsDropped) {
    auto gone = std::make_unique<TrackedReceiver>();
    TrackedReceiver kept;
    EventCenter::AddListener(kEvent, EventCallback::Of(gone.get(), &TrackedReceiver::A));
    EventCenter::AddListener(kEvent, EventCallback::Of(&kept, &TrackedReceiver::A));
    EventCenter::Broadcast(kEvent);
    // Both are counted while alive, so the single call later is due to the lost receiver and not
    // to a failed add.
    EXPECT_EQ(calls.size(), 2u);
    calls.clear();
    gone.reset();
    EventCenter::Broadcast(kEvent);  // would touch freed memory if the call were not dropped
    EXPECT_EQ(calls, (std::vector<std::string>{"tracked.A"}));
}

TEST_F(EventCenterTest, AReceiverGoneDuringABroadcastIsSkippedThereAndPrunedWithoutBreakingIt) {
    auto gone = std::make_unique<TrackedReceiver>();
    Receiver first{"first"};
    TrackedReceiver last;
    first.hook = [&] { gone.reset(); };  // the second listener's receiver dies while the list is walked
    EventCenter::AddListener(kEvent, A(first));
    EventCenter::AddListener(kEvent, EventCallback::Of(gone.get(), &TrackedReceiver::A));
    EventCenter::AddListener(kEvent, EventCallback::Of(&last, &TrackedReceiver::A));
    EventCenter::Broadcast(kEvent);
    // The one tracked.A belongs to the third listener: the second was skipped and the walk still
    // went on to the end.
    EXPECT_EQ(calls, (std::vector<std::string>{"first.A", "tracked.A"}));
    // Three were added and one receiver died, so two remain without any removal by the test.
    EXPECT_EQ(EventCenter::ListenerCountForTests(kEvent), 2u);

    // Its listener left when its life ended, also when it was the last one: the entry stays.
    auto alone = std::make_unique<TrackedReceiver>();
    EventCenter::AddListener(kOther, EventCallback::Of(alone.get(), &TrackedReceiver::A));
    // No broadcast is running and none follows, so the empty list below comes from the destruction
    // alone.
    alone.reset();
    EXPECT_TRUE(EventCenter::HasEntryForTests(kOther));
    EXPECT_EQ(EventCenter::ListenerCountForTests(kOther), 0u);
}
