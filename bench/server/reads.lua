-- SPDX-License-Identifier: GPL-3.0-or-later
-- Board reads as the game makes them: the top ten and the reader's own entry, each request
-- by the next of the thread's players.
dofile(os.getenv("NUMORA_BENCH_LUA") .. "/tokens.lua")

local tokens
local count = 0
local path = "/v1/boards/" .. os.getenv("NUMORA_BENCH_BOARD") .. "?limit=10&around=me"

function init(args)
   tokens = load_tokens()
end

function request()
   count = count + 1
   return wrk.format("GET", path, {["Authorization"] = "Bearer " .. tokens[(count % #tokens) + 1]})
end
