/*
 * Starts, signals and joins the worker thread.
 */
#include "platform/thread/Thread.h"

CThread::~CThread() {
    Stop();
}

void CThread::Start() {
    if (worker.joinable()) return;
    valid = true;
    // Drops a stop signal left from an earlier run, which would otherwise wake the new body's
    // first wait.
    stopEvent.Reset();
    worker = std::thread([this] { ThreadBody(); });
}

void CThread::Invalidate() {
    valid = false;
    stopEvent.Set();
}

void CThread::Stop() {
    Invalidate();
    // A thread cannot join itself, so a Stop called from the body only requests the end.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}
