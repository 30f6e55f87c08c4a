// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/BoardTable.h"
#include "server/Database.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

namespace Numora::Server {

using ServerClock = std::function<std::chrono::system_clock::time_point()>;

// The leaderboards over one database: players, each player's best per board, the rank
// index and the posts already counted. Safe to call from many threads; every call takes
// its own connection. Throws StoreError when the back end fails.
class ScoreStore {
public:
    struct Player {
        std::int64_t id = 0;
        std::string name;
    };
    struct Standing {
        std::int64_t best = 0;
        std::int64_t rank = 0;
        std::int64_t count = 0;
    };
    struct Entry {
        std::int64_t rank = 0;
        std::string name;
        std::int64_t score = 0;
        std::string time;
    };
    struct View {
        std::vector<Entry> top;
        std::optional<Entry> me;
        std::int64_t count = 0;
    };

    ScoreStore(Database& _database, ServerClock _clock);

    // The new player's id; nullopt when the name is taken: another has the same _nameKey
    // or the same confusable _skeleton.
    std::optional<std::int64_t> CreatePlayer(const std::string& _name, const std::string& _nameKey,
                                             const std::string& _skeleton, const std::string& _tokenHash);
    // Players found are remembered: a token never changes owner, so a known one costs no
    // lookup. Unknown ones are not (the failed-authentication limit bounds those).
    std::optional<Player> FindPlayer(const std::string& _tokenHash);
    // Keeps the score when it beats the player's best; a key already posted by the player
    // to the board changes nothing. Either way the player's standing after it.
    Standing Submit(const Board& _board, const Player& _player, std::int64_t _score, const std::string& _key);
    // The board's first _limit entries in rank order (ties share a rank), its size, and
    // _me's entry when given and on the board.
    View Read(const Board& _board, int _limit, const Player* _me);
    // Throws unless the back end answers.
    void Check();
    // Moves up to MAX_FOLD posted changes of rank into the rank index's counters (one
    // transaction); the number moved. Ranks are the same before and after: a rank counts
    // the moves not folded yet. Run by one thread every few milliseconds.
    std::size_t FoldRankMoves();
    // Whether this store posted a move since the last call (the first call says yes, for
    // the moves a stopped process may have left).
    bool TakeMovesPosted() { return movesPosted.exchange(false); }
    // After a failed fold: the moves are still there.
    void NoteMovesPosted() { movesPosted = true; }
    static constexpr std::size_t MAX_FOLD = 5000;
    // Throws unless the back end takes a write (one row, rewritten each time).
    void Heartbeat();
    // Forgets the keys of posts made before _cutoff: a report replayed after that counts
    // again (which changes a best only if it beats it).
    void ForgetPostsBefore(std::chrono::system_clock::time_point _cutoff);

    const char* BackEnd() const { return database.Dialect().name; }

private:
    std::int64_t CountOf(SqlConnection& _connection, const Board& _board);
    std::string Now() const;

    static constexpr std::size_t MAX_CACHED_PLAYERS = 100000;

    Database& database;
    ServerClock clock;
    std::atomic<bool> movesPosted = true;
    std::mutex cacheMutex;
    std::unordered_map<std::string, Player> playersByToken;
};

} // namespace Numora::Server
