// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/Database.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace Numora::Server::StoreAccess {

// What every store of the server does with its database: run work in a write transaction
// or on a connection of its own, and read or write columns that may be NULL.

// Runs _work inside a write transaction (Database::Write); its result once committed.
template <class Work>
auto Write(Database& _database, Work&& _work)
{
    std::optional<decltype(_work(std::declval<SqlConnection&>()))> result;
    _database.Write([&](SqlConnection& _connection) { result.emplace(_work(_connection)); });
    return std::move(*result);
}

// Runs _work on a connection of its own; a connection that failed is not reused.
template <class Work>
auto Read(Database& _database, Work&& _work)
{
    Database::Lease connection = _database.Acquire();
    try {
        return _work(*connection);
    } catch (...) {
        connection.MarkBroken();
        throw;
    }
}

inline std::int64_t Number(const SqlValue& _value)
{
    if (!_value) {
        throw StoreError("a number column was empty");
    }
    return std::stoll(*_value);
}

inline std::optional<std::int64_t> MaybeNumber(const SqlValue& _value)
{
    return _value ? std::optional(std::stoll(*_value)) : std::nullopt;
}

inline SqlParam Nullable(const std::optional<std::int64_t>& _value)
{
    return _value ? SqlParam(*_value) : SqlParam(nullptr);
}

inline SqlParam Nullable(const std::optional<std::string>& _value)
{
    return _value ? SqlParam(*_value) : SqlParam(nullptr);
}

} // namespace Numora::Server::StoreAccess
