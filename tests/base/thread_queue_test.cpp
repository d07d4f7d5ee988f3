// The queue from other threads to the main thread, and the main thread's check.
#include "base/thread_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"

namespace {

TEST(ThreadQueue, DrainsInOrderAndCountsWhatAFullQueueDrops) {
  bf::TThreadQueue<int, 4> queue;
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(queue.Push(i), i <= 4) << i;
  std::vector<int> seen;
  EXPECT_EQ(queue.Drain([&](int v) { seen.push_back(v); }), 4u);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(queue.TakeDropped(), 2u);
  EXPECT_EQ(queue.TakeDropped(), 0u);
  // The ring goes round: after draining there is room for a full queue again.
  for (int i = 7; i <= 10; ++i) EXPECT_TRUE(queue.Push(i));
  seen.clear();
  queue.Drain([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{7, 8, 9, 10}));
  EXPECT_EQ(queue.Drain([](int) {}), 0u);
}

TEST(ThreadQueue, AnotherThreadsMessagesArriveWhole) {
  bf::TThreadQueue<bf::TThreadMessage, 64> queue;
  constexpr int Count = 1000;
  // The producer pushes again whatever a full queue dropped, so every message must arrive once.
  std::thread producer([&] {
    for (int i = 0; i < Count; ++i)
      while (!queue.Push(bf::TThreadMessage::Make(bf::TThreadMessageKind::Log, "line " + std::to_string(i), i))) {
      }
  });
  int next = 0;
  while (next < Count)
    queue.Drain([&](const bf::TThreadMessage& m) {
      EXPECT_EQ(m.Value, next);
      EXPECT_EQ(std::string(m.Text), "line " + std::to_string(next));
      ++next;
    });
  producer.join();
}

TEST(ThreadMessage, LongTextIsCutToFit) {
  const auto message = bf::TThreadMessage::Make(bf::TThreadMessageKind::Log, std::string(500, 'x'));
  EXPECT_EQ(std::string(message.Text), std::string(sizeof message.Text - 1, 'x'));
}

#ifndef NDEBUG
TEST(MainThreadDeathTest, LogAndTickFromAnotherThreadStopTheProgram) {
  const struct {
    const char* what;
    void (*use)();
  } cases[] = {
      {"the log", [] { bf::WriteLog("from another thread"); }},
      {"the tick", [] { bf::TickCount(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(
        {
          bf::CheckMainThread("the test");
          std::thread other(c.use);
          other.join();
        },
        std::string(c.what) + " used outside the main thread");
  }
}
#endif

}  // namespace
