// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Numora::Server {

// The threads that talk to the database, one per database connection, with a bounded
// queue in front: the I/O threads never block on the database, and when the queue is
// full a request is refused at once (503) instead of waiting without end.
class WorkerPool {
public:
    struct Use {
        std::size_t threads = 0;
        std::size_t busy = 0;
        std::size_t queued = 0;
        std::size_t capacity = 0;
    };

    WorkerPool(std::size_t _threads, std::size_t _queueCapacity);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Waits for the jobs running, drops the queued ones.
    ~WorkerPool();

    // False (and _job dropped) when the queue is full or the pool is stopping.
    bool TrySubmit(std::function<void()> _job);
    Use Usage() const;

private:
    void Work();

    std::size_t capacity;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::size_t busy = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace Numora::Server
