/*
 * Fills an event store, reopens its file with a smaller limit and fills it further, counting the
 * rows in the file at each stage.
 */
#include "kits/analytics/event_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/kits/analytics/analytics_test_support.h"
#include "tests/support/temp_folder.h"

namespace hc::analytics {
namespace {

TEST(EventStoreTest, KeepsItsNewestEventsOnlyAndShrinksAnOverlongFileAtOpening) {
  testing::TempFolder temp;
  const auto file = temp / "analytics.sqlite";
  auto append = [](EventStore& store, int from, int to) {
    for (int i = from; i < to; ++i)
      ASSERT_TRUE(store.AppendEvent(std::chrono::system_clock::now(), "e" + std::to_string(i), {}));
  };
  {
    // This store goes out of scope before the file is opened again, so the two are not open at
    // once.
    EventStore::Opened opened = EventStore::Open(file, 1000);
    ASSERT_TRUE(opened.store) << opened.reason;
    append(*opened.store, 0, 40);
  }
  EXPECT_EQ(testing::ReadEvents(file).size(), 40u);

  EventStore::Opened opened = EventStore::Open(file, 10);
  ASSERT_TRUE(opened.store) << opened.reason;
  EXPECT_EQ(testing::ReadEvents(file).size(), 10u) << "pruned when opened";
  append(*opened.store, 40, 100);
  auto events = testing::ReadEvents(file);
  // With a limit of 10, a tenth is a single row, hence 11.
  EXPECT_LE(events.size(), 11u) << "at most a tenth over the limit between prunes";
  EXPECT_GE(events.size(), 10u);
  EXPECT_EQ(events.back().name, "e99");
}

}  // namespace
}  // namespace hc::analytics
