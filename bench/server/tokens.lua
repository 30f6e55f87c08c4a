-- SPDX-License-Identifier: GPL-3.0-or-later
-- Shared by the wrk scripts of bench/server/wrk-bench: each wrk thread takes its own share
-- of the players' tokens (from the file in NUMORA_BENCH_TOKENS), so that no two threads
-- post as one player and each player's posts rise.
-- It also counts the answers' statuses and prints them at the end, so that a run whose
-- requests failed says how.
local shares = 0
local thread_count = tonumber(os.getenv("NUMORA_BENCH_THREADS") or "1")
local all_threads = {}

function setup(thread)
   thread:set("share", shares)
   shares = shares + 1
   all_threads[#all_threads + 1] = thread
end

statuses = {}

function response(status, headers, body)
   statuses[status] = (statuses[status] or 0) + 1
end

function done(summary, latency, requests)
   local total = {}
   for _, thread in ipairs(all_threads) do
      for status, count in pairs(thread:get("statuses")) do
         total[status] = (total[status] or 0) + count
      end
   end
   for status, count in pairs(total) do
      io.write(string.format("status %d: %d\n", status, count))
   end
end

function load_tokens()
   local all = {}
   for line in io.lines(os.getenv("NUMORA_BENCH_TOKENS")) do
      all[#all + 1] = line
   end
   local mine = {}
   for i = share + 1, #all, thread_count do
      mine[#mine + 1] = all[i]
   end
   return mine
end
