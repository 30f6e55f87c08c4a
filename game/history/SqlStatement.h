// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Numora::History {

// One prepared statement of the history store, finalised when it goes. Values are only
// ever bound, never written into the SQL text. Bind indexes start at 1.
class SqlStatement {
public:
    SqlStatement(sqlite3* _db, const char* _sql) { rc = sqlite3_prepare_v2(_db, _sql, -1, &stmt, nullptr); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement() { sqlite3_finalize(stmt); }

    bool Prepared() const { return rc == SQLITE_OK && stmt != nullptr; }
    int PrepareCode() const { return rc; }

    SqlStatement& Bind(int _index, std::int64_t _value)
    {
        sqlite3_bind_int64(stmt, _index, _value);
        return *this;
    }
    SqlStatement& Bind(int _index, std::string_view _value)
    {
        sqlite3_bind_text(stmt, _index, _value.data(), static_cast<int>(_value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    SqlStatement& Bind(int _index, const std::optional<std::int64_t>& _value)
    {
        if (_value) {
            sqlite3_bind_int64(stmt, _index, *_value);
        } else {
            sqlite3_bind_null(stmt, _index);
        }
        return *this;
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt); }
    void Reset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }

    std::int64_t Int(int _column) const { return sqlite3_column_int64(stmt, _column); }
    double Real(int _column) const { return sqlite3_column_double(stmt, _column); }
    bool IsNull(int _column) const { return sqlite3_column_type(stmt, _column) == SQLITE_NULL; }
    std::string Text(int _column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, _column));
        return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, _column))) : "";
    }

private:
    sqlite3_stmt* stmt = nullptr;
    int rc = SQLITE_OK;
};

} // namespace Numora::History
