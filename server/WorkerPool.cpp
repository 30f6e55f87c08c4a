// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/WorkerPool.h"

namespace Numora::Server {

WorkerPool::WorkerPool(std::size_t _threads, std::size_t _queueCapacity) : capacity(_queueCapacity)
{
    threads.reserve(_threads);
    for (std::size_t i = 0; i < _threads; ++i) {
        threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Dropped unrun: their clients are gone with the server.
    jobs.clear();
}

bool WorkerPool::TrySubmit(std::function<void()> _job)
{
    {
        const std::lock_guard lock(mutex);
        if (stopping || jobs.size() >= capacity) {
            return false;
        }
        jobs.push_back(std::move(_job));
    }
    wake.notify_one();
    return true;
}

WorkerPool::Use WorkerPool::Usage() const
{
    const std::lock_guard lock(mutex);
    return {.threads = threads.size(), .busy = busy, .queued = jobs.size(), .capacity = capacity};
}

void WorkerPool::Work()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) {
            return;
        }
        auto job = std::move(jobs.front());
        jobs.pop_front();
        ++busy;
        lock.unlock();
        job();
        lock.lock();
        --busy;
    }
}

} // namespace Numora::Server
