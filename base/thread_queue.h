// thread_queue.h: a fixed-size queue by which one other thread (an audio callback) hands small
// messages to the main thread. Pushing never allocates, locks, logs or throws; a full queue drops
// the message and counts it. The main thread drains the queue in the order of pushing.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace bf {

// Lock-free for one producer thread and one consumer (the main thread).
template <typename T, size_t Capacity>
class TThreadQueue {
  static_assert(std::is_trivially_copyable_v<T>, "items are copied in and out without allocating");
  static_assert(Capacity > 0);

 public:
  // Producer side. False when the queue is full; the item is then dropped and counted.
  bool Push(const T& item) noexcept {
    const size_t tail = Tail.load(std::memory_order_relaxed);
    if (tail - Head.load(std::memory_order_acquire) == Capacity) {
      Dropped.fetch_add(1, std::memory_order_relaxed);
      return false;
    }
    Items[tail % Capacity] = item;
    Tail.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer side: hands every queued item to `take`, oldest first, and returns how many.
  template <typename Take>
  size_t Drain(Take&& take) {
    size_t head = Head.load(std::memory_order_relaxed);
    const size_t tail = Tail.load(std::memory_order_acquire);
    const size_t count = tail - head;
    for (; head != tail; ++head) {
      const T item = Items[head % Capacity];
      Head.store(head + 1, std::memory_order_release);
      take(item);
    }
    return count;
  }

  // Consumer side: the items dropped since the last call.
  uint64_t TakeDropped() { return Dropped.exchange(0, std::memory_order_relaxed); }

 private:
  std::array<T, Capacity> Items{};
  std::atomic<size_t> Head{0};
  std::atomic<size_t> Tail{0};
  std::atomic<uint64_t> Dropped{0};
};

// What other threads tell the main thread. Log: a line for the log, which only the main thread
// may write. Subsystems add their own kinds as they need them.
enum class TThreadMessageKind : uint8_t { Log };

struct TThreadMessage {
  TThreadMessageKind Kind = TThreadMessageKind::Log;
  int Value = 0;
  char Text[120] = {};

  // Cuts the text to fit; never allocates.
  static TThreadMessage Make(TThreadMessageKind kind, std::string_view text, int value = 0) noexcept {
    TThreadMessage message;
    message.Kind = kind;
    message.Value = value;
    const size_t length = text.size() < sizeof message.Text - 1 ? text.size() : sizeof message.Text - 1;
    std::memcpy(message.Text, text.data(), length);
    return message;
  }
};

using TThreadMessages = TThreadQueue<TThreadMessage, 64>;

}  // namespace bf
