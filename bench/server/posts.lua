-- SPDX-License-Identifier: GPL-3.0-or-later
-- Score posts that each improve the poster's best: the score rises with every request of
-- a thread and the thread's players take turns. NUMORA_BENCH_BASE lifts the scores of a
-- later run above those of an earlier one; NUMORA_BENCH_BOARD names the board.
dofile(os.getenv("NUMORA_BENCH_LUA") .. "/tokens.lua")

local tokens
local count = 0
local base = tonumber(os.getenv("NUMORA_BENCH_BASE") or "0")
local path = "/v1/boards/" .. os.getenv("NUMORA_BENCH_BOARD") .. "/scores"

function init(args)
   tokens = load_tokens()
end

function request()
   count = count + 1
   local token = tokens[(count % #tokens) + 1]
   local body = string.format('{"score":%d,"key":"w%d-%d-%d"}', base + count, share, base, count)
   return wrk.format("POST", path, {["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json"}, body)
end
