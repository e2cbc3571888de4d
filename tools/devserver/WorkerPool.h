#pragma once
// The HTTP server's workers: a thread per connection being served, made when a connection finds
// no idle worker, up to a cap, and kept for the next ones. A connection that sends nothing holds
// its worker only until the read time-out, and with threads made on demand a crowd of such
// connections does not keep a normal request waiting behind them.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

class WorkerPool : public httplib::TaskQueue {
 public:
  explicit WorkerPool(size_t maxThreads) : maxThreads_(maxThreads) {}
  ~WorkerPool() override { shutdown(); }
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void enqueue(std::function<void()> job) override;
  // Runs the jobs queued, then joins every worker.
  void shutdown() override;

 private:
  void Work();

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

}  // namespace devserver
