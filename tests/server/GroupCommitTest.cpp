// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerFixture.h"

#include <atomic>
#include <future>
#include <thread>

namespace Numora::Server::Tests {

TEST(GroupCommitTest, WritersWaitingTogetherCommitTogetherAndAFailingOneUndoesOnlyItself)
{
    ScratchDatabase scratch(BackEnd::SQLITE);
    auto database = Database::Open(scratch.Location());
    database->Write([](SqlConnection& _connection) { _connection.Execute("CREATE TABLE t(v INTEGER)"); });

    // The first writer holds the commit while the others queue behind it: they form one group.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstIn = false;
    std::thread first([&] {
        database->Write([&](SqlConnection& _connection) {
            _connection.Execute("INSERT INTO t VALUES(0)");
            firstIn = true;
            released.wait();
        });
    });
    while (!firstIn) {
        std::this_thread::yield();
    }
    std::vector<std::future<bool>> others;
    for (int i = 1; i <= 6; ++i) {
        others.push_back(std::async(std::launch::async, [&, i] {
            try {
                database->Write([&](SqlConnection& _connection) {
                    _connection.Execute("INSERT INTO t VALUES(" + std::to_string(i) + ")");
                    if (i == 3) {
                        throw StoreError("this write fails");
                    }
                });
                return true;
            } catch (const StoreError&) {
                return false;
            }
        }));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (database->WritersWaiting() < 6 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    ASSERT_EQ(database->WritersWaiting(), 6u);
    release.set_value();
    first.join();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(others[static_cast<std::size_t>(i - 1)].get(), i != 3) << i;
    }
    const auto rows = database->Acquire()->Execute("SELECT v FROM t ORDER BY v");
    std::vector<std::string> values;
    for (const SqlRow& row : rows) {
        values.push_back(*row[0]);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "2", "4", "5", "6"}));
    // The table, the first writer, then the six in one transaction.
    EXPECT_EQ(database->GroupsCommitted(), 3u);
}

} // namespace Numora::Server::Tests
