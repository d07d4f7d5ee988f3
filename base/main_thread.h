// main_thread.h: the log, ZelException and the tick belong to the main thread. None of them is
// synchronised, and a ZelException writes to the log when it is made, so a line logged or an
// exception thrown on another thread (an audio callback) would race the main thread or end the
// program. Other threads talk to the main thread through a TThreadQueue (base/thread_queue.h)
// that the main loop drains each pass.
#pragma once

namespace bf {

// The first thread that calls this becomes the main thread. In debug builds a call from any
// other thread prints what it tried to use and aborts; release builds check nothing.
#ifdef NDEBUG
inline void CheckMainThread(const char*) {}
#else
void CheckMainThread(const char* what);
#endif

}  // namespace bf
