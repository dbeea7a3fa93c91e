/*
 * Pins down what an event does when its handlers are added or removed while it is being raised,
 * and when a subscription token outlives it.
 */
#include "engine/core/Event.hpp"

#include <gtest/gtest.h>

namespace {

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalled) {
  engine::Event<int> event;
  int first = 0, second = 0;
  engine::Event<int>::Id secondId = 0;
  event.Add([&](int v) {
    first += v;
    // Reads the id by reference, since it is only assigned after this handler is added. The second
    // raise removes the same id again, which must do no harm.
    event.Remove(secondId);
  });
  secondId = event.Add([&](int v) { second += v; });
  event.Raise(2);
  event.Raise(3);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(second, 0);
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForNextRaise) {
  engine::Event<> event;
  int late = 0;
  event.Add([&] { event.Add([&] { ++late; }); });
  event.Raise();
  EXPECT_EQ(late, 0);
  event.Raise();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionUnsubscribesAndMayOutliveEvent) {
  engine::Subscription keep;
  int calls = 0;
  {
    engine::Event<> event;
    {
      auto token = event.Subscribe([&] { ++calls; });
      event.Raise();
    }
    event.Raise();
    keep = event.Subscribe([&] { ++calls; });
    EXPECT_EQ(event.Count(), 1u);
  }
  keep.Reset();  // the event is gone: must not touch it
  EXPECT_EQ(calls, 1);
}

}  // namespace
