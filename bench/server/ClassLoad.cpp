// SPDX-License-Identifier: GPL-3.0-or-later
// numora_class_load: classes at a district's scale. Over the database given it seeds
// --classes classes of --pupils pupils each (teachers of --classes-per-teacher classes),
// then measures through the class API, in-process and without sockets (the HTTP front
// is numora_server_load's to measure):
//   1. every pupil posting one session's batch of --answers answers, from --threads
//      threads at once: batches per second and their latency,
//   2. a class's heat map (facts × pupils), read one at a time: p50 and p99,
//   3. a teacher's district view (facts × all their classes), read one at a time.
// Everything is bounded by the counts given.
#include "server/AddressLimits.h"
#include "server/Database.h"
#include "server/RateLimiter.h"
#include "server/class/ClassApi.h"
#include "server/class/ClassFact.h"
#include "server/class/Secrets.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace Numora::Server;

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

Figures Percentiles(std::vector<double> _latencies)
{
    if (_latencies.empty()) {
        return {};
    }
    std::sort(_latencies.begin(), _latencies.end());
    return {.p50 = _latencies[_latencies.size() / 2],
            .p99 = _latencies[std::min(_latencies.size() - 1, _latencies.size() * 99 / 100)],
            .max = _latencies.back()};
}

double Millis(Clock::time_point _since) { return std::chrono::duration<double, std::milli>(Clock::now() - _since).count(); }

// A pupil's token of the seed: fixed, so the load knows it without asking.
std::string TokenOf(long _pupil)
{
    char token[33];
    std::snprintf(token, sizeof token, "%032lx", _pupil + 1);
    return token;
}

// One session of _answers answers over the tables 2 to 9, different for each pupil and
// session: a fact answered twice when there are enough answers.
std::string BatchBody(long _pupil, int _session, int _answers)
{
    static const std::vector<ClassFact> facts = SetCode::Facts("m2-9");
    std::string body = "{\"key\":\"s" + std::to_string(_session) + "\",\"day\":\"2026-10-0" +
                       std::to_string(1 + _session % 9) + "\",\"seconds\":300,\"facts\":[";
    const int distinct = std::max(1, _answers / 2);
    for (int i = 0; i < distinct; ++i) {
        const auto& fact = facts[static_cast<std::size_t>(_pupil * 7 + _session * 13 + i * 3) % facts.size()];
        const int answers = i < _answers - distinct ? 2 : 1;
        body += std::string(i > 0 ? "," : "") + "{\"fact\":\"" + fact.Text() + "\",\"answers\":" +
                std::to_string(answers) + ",\"right\":" + std::to_string(answers - (_pupil + i) % 2 * (answers > 1)) +
                ",\"medianMs\":" + std::to_string(1500 + (_pupil * 37 + i) % 3000) + ",\"recall\":0." +
                std::to_string(10 + (_pupil + i) % 89) + ",\"lastSeen\":\"2026-10-01T09:" +
                std::to_string(10 + i % 50) + ":00Z\"}";
    }
    return body + "]}";
}

ApiRequest Request(const std::string& _method, const std::string& _target, std::string _body = "")
{
    return {.method = _method, .target = _target, .body = std::move(_body), .address = "192.0.2.1",
            .contentType = "application/json"};
}

} // namespace

int main(int argc, char** argv)
{
    std::string db = "/tmp/numora-class-load.db";
    int classCount = 1000;
    int pupils = 30;
    int answers = 20;
    int perTeacher = 50;
    int threads = 16;
    int sessions = 1;
    int reads = 1000;
    CLI::App cli{"numora_class_load: classes at a district's scale", "numora_class_load"};
    cli.add_option("--db", db, "SQLite file (replaced) or postgresql:// address of an empty database");
    cli.add_option("--classes", classCount, "classes seeded")->check(CLI::Range(1, 100000));
    cli.add_option("--pupils", pupils, "pupils per class")->check(CLI::Range(1, 100));
    cli.add_option("--answers", answers, "answers per session's batch")->check(CLI::Range(1, 400));
    cli.add_option("--sessions", sessions, "sessions each pupil posts")->check(CLI::Range(1, 100));
    cli.add_option("--classes-per-teacher", perTeacher, "classes of one teacher (the district view's size)")
        ->check(CLI::Range(1, 100));
    cli.add_option("--threads", threads, "threads posting at once (each a database worker)")->check(CLI::Range(1, 256));
    cli.add_option("--reads", reads, "heat maps read (and a fifth as many district views)")->check(CLI::Range(1, 100000));
    CLI11_PARSE(cli, argc, argv);

    if (!db.starts_with("postgres")) {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::remove((db + suffix).c_str());
        }
    }
    try {
        const auto database = Database::Open(db);
        const auto steady = [] { return std::chrono::steady_clock::now(); };
        RateLimiter limiter(steady);
        AddressLimits addressLimits(steady, {}, {});
        ClassApi api(*database, {.passwordCost = PasswordCost::MINIMAL},
                     [] { return std::chrono::sys_days{std::chrono::year{2026} / 10 / 9} + std::chrono::hours(12); },
                     steady, limiter, addressLimits);
        ClassStore classes(*database);

        // The seed, straight in the database: teachers, classes, pupils and their tokens.
        const auto seedStart = Clock::now();
        const int teacherCount = (classCount + perTeacher - 1) / perTeacher;
        std::vector<std::string> cookies;
        std::vector<std::vector<std::int64_t>> classesOf(static_cast<std::size_t>(teacherCount));
        for (int t = 0; t < teacherCount; ++t) {
            const std::string name = "Teacher " + std::to_string(t);
            const auto teacherId = api.AddTeacher(name, "", "bench-password");
            const ApiResponse signedIn =
                api.Handle(Request("POST", "/v1/teach/session", "{\"name\":\"" + name + "\",\"password\":\"bench-password\"}"));
            for (const auto& [header, value] : signedIn.headers) {
                if (header == "Set-Cookie") {
                    cookies.push_back(value.substr(value.find('=') + 1, 32));
                }
            }
            for (int c = 0; c < perTeacher && t * perTeacher + c < classCount; ++c) {
                classesOf[static_cast<std::size_t>(t)].push_back(
                    *classes.AddClass(*teacherId, "Class " + std::to_string(t * perTeacher + c), Secrets::NewJoinCode(),
                                      true, false, "2026-09-01T08:00:00Z"));
            }
        }
        std::vector<std::int64_t> allClasses;
        for (const auto& own : classesOf) {
            allClasses.insert(allClasses.end(), own.begin(), own.end());
        }
        std::vector<std::string> tokens;
        for (const std::int64_t classId : allClasses) {
            database->Write([&](SqlConnection& _connection) {
                for (int p = 0; p < pupils; ++p) {
                    const std::string name = "Pupil " + std::to_string(p);
                    const auto rows = _connection.Bind(
                        "INSERT INTO pupils(class_id, name, name_key, pin_failures, joined)"
                        " VALUES($1, $2, $3, 0, '2026-09-01T08:00:00Z') RETURNING id",
                        {classId, name, "pupil " + std::to_string(p)});
                    const std::string token = TokenOf(static_cast<long>(tokens.size()));
                    _connection.Bind("INSERT INTO pupil_tokens(token_hash, pupil_id, created)"
                                     " VALUES($1, $2, '2026-09-01T08:00:00Z')",
                                     {Secrets::Digest(token), std::stoll(*rows[0][0])});
                    tokens.push_back(token);
                }
            });
        }
        std::printf("numora_class_load: %s; %d teachers, %zu classes, %zu pupils seeded in %.1f s\n",
                    database->Dialect().name, teacherCount, allClasses.size(), tokens.size(),
                    std::chrono::duration<double>(Clock::now() - seedStart).count());

        // 1. Every pupil's session batches, from many threads at once.
        std::atomic<long> next = 0;
        std::atomic<long> failures = 0;
        std::mutex mutex;
        std::vector<double> postLatencies;
        const long jobs = static_cast<long>(tokens.size()) * sessions;
        const auto postStart = Clock::now();
        std::vector<std::thread> workers;
        for (int w = 0; w < threads; ++w) {
            workers.emplace_back([&] {
                std::vector<double> mine;
                for (long job = next++; job < jobs; job = next++) {
                    const long pupil = job % static_cast<long>(tokens.size());
                    const int session = static_cast<int>(job / static_cast<long>(tokens.size()));
                    ApiRequest request = Request("POST", "/v1/pupil/batches", BatchBody(pupil, session, answers));
                    request.authorization = "Bearer " + tokens[static_cast<std::size_t>(pupil)];
                    const auto before = Clock::now();
                    const ApiResponse answer = api.Handle(request);
                    mine.push_back(Millis(before));
                    if (answer.status != 200 || answer.body != "{\"stored\":true}") {
                        if (failures++ == 0) {
                            std::cerr << "numora_class_load: a batch got " << answer.status << " " << answer.body << "\n";
                        }
                    }
                }
                const std::lock_guard lock(mutex);
                postLatencies.insert(postLatencies.end(), mine.begin(), mine.end());
            });
        }
        for (auto& worker : workers) {
            worker.join();
        }
        const double postSeconds = std::chrono::duration<double>(Clock::now() - postStart).count();
        const Figures posts = Percentiles(postLatencies);
        std::printf("batches of %d answers         %8.0f /s   p50 %7.2f ms   p99 %7.2f ms   (%ld in %.1f s, %ld failed)\n",
                    answers, static_cast<double>(jobs) / postSeconds, posts.p50, posts.p99, jobs, postSeconds,
                    failures.load());

        // 2. and 3. The teacher's page's two big reads, one at a time.
        const auto readAll = [&](int _count, const char* _what, auto _target) {
            std::vector<double> latencies;
            std::size_t bytes = 0;
            long bad = 0;
            for (int i = 0; i < _count; ++i) {
                const std::size_t teacher = static_cast<std::size_t>(i * 7919) % classesOf.size();
                ApiRequest request = Request("GET", _target(teacher, i));
                request.cookie = "numora_teach=" + cookies[teacher];
                const auto before = Clock::now();
                const ApiResponse answer = api.Handle(request);
                latencies.push_back(Millis(before));
                bytes += answer.body.size();
                bad += answer.status != 200;
            }
            const Figures figures = Percentiles(latencies);
            std::printf("%-30s p50 %7.2f ms   p99 %7.2f ms   max %7.2f ms   (%d reads, %.0f KiB each, %ld failed)\n",
                        _what, figures.p50, figures.p99, figures.max, _count,
                        static_cast<double>(bytes) / 1024 / _count, bad);
        };
        readAll(reads, "class heat map", [&](std::size_t _teacher, int _i) {
            const auto& own = classesOf[_teacher];
            return "/v1/teach/classes/" + std::to_string(own[static_cast<std::size_t>(_i) % own.size()]) + "/heatmap";
        });
        readAll(std::max(1, reads / 5), "district view", [](std::size_t, int) { return std::string("/v1/teach/district"); });
        return failures == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "numora_class_load: " << error.what() << "\n";
        return 1;
    }
}
