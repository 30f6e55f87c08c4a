// SPDX-License-Identifier: GPL-3.0-or-later
// bench/learning: simulated learners (ActrLearner) play one session a day under three
// schedulers over the first stages of the training path, until every fact of those stages
// is truly at 0.9 or more right within 3 s on the next day's first look. Prints answers,
// simulated minutes and days per scheduler, and the learner model's calibration on each
// learner's later answers against always predicting the learner's average. Seeded: the
// same options print the same numbers, whatever the number of threads.
#include "bench/learning/ActrLearner.h"
#include "bench/learning/Schedulers.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <thread>

namespace {

using namespace Numora;
using Learning::Millis;

constexpr Millis MS_PER_DAY = 86'400'000;
constexpr Millis START = 1'798'000'000'000 / MS_PER_DAY * MS_PER_DAY;
constexpr Millis SESSION_HOUR = 16 * 3'600'000;
// A learner's first answers only teach the model; calibration is scored on the later ones.
constexpr int WARM_UP_ANSWERS = 50;
constexpr int BINS = 20;

enum Kind { RANDOM, LEITNER, TRAINING, KINDS };
constexpr std::array<const char*, KINDS> NAMES{"random (Practice)", "Leitner, 5 boxes", "Training"};

struct Run {
    bool done = false;
    double fluentShare = 0.0; // of the facts at 0.9 within 3 s on the last first look
    std::int64_t answers = 0;
    double minutes = 0.0;
    int days = 0;
};

struct Calibration {
    double modelLoss = 0.0;
    double runningLoss = 0.0; // the learner's average so far
    double oracleLoss = 0.0;  // the learner's average over these very answers
    std::int64_t count = 0;
    std::array<double, BINS> modelP{}, modelY{}, modelN{};
    std::array<double, BINS> baseP{}, baseY{}, baseN{};

    void Add(const Calibration& _other)
    {
        modelLoss += _other.modelLoss;
        runningLoss += _other.runningLoss;
        oracleLoss += _other.oracleLoss;
        count += _other.count;
        for (std::size_t b = 0; b < BINS; ++b) {
            modelP[b] += _other.modelP[b], modelY[b] += _other.modelY[b], modelN[b] += _other.modelN[b];
            baseP[b] += _other.baseP[b], baseY[b] += _other.baseY[b], baseN[b] += _other.baseN[b];
        }
    }
};

struct LearnerResult {
    std::array<Run, KINDS> runs;
    Calibration calibration;
};

double Loss(double _p, bool _y)
{
    const double p = std::clamp(_p, 1e-6, 1.0 - 1e-6);
    return _y ? -std::log(p) : -std::log(1.0 - p);
}

void Bin(std::array<double, BINS>& _p, std::array<double, BINS>& _y, std::array<double, BINS>& _n, double _pred,
         bool _right)
{
    const int b = std::min(BINS - 1, static_cast<int>(_pred * BINS));
    _p[static_cast<std::size_t>(b)] += _pred;
    _y[static_cast<std::size_t>(b)] += _right ? 1.0 : 0.0;
    _n[static_cast<std::size_t>(b)] += 1.0;
}

double BinnedRmse(const std::array<double, BINS>& _p, const std::array<double, BINS>& _y,
                  const std::array<double, BINS>& _n)
{
    double sum = 0.0;
    double total = 0.0;
    for (std::size_t b = 0; b < BINS; ++b) {
        if (_n[b] > 0.0) {
            const double gap = _p[b] / _n[b] - _y[b] / _n[b];
            sum += _n[b] * gap * gap;
            total += _n[b];
        }
    }
    return total > 0.0 ? std::sqrt(sum / total) : 0.0;
}

Run Simulate(Kind _kind, const Learning::TrainingPath& _path, const std::vector<Learning::Fact>& _facts,
             std::uint64_t _seed, int _maxDays, double _sessionMinutes, Calibration* _calibration)
{
    // A session of 20 tasks, or of _sessionMinutes when that is given.
    const int tasks = _sessionMinutes > 0.0 ? 1'000'000 : 20;
    Bench::ActrLearner learner(_facts, _seed);
    std::unique_ptr<Bench::Scheduler> scheduler;
    Bench::TrainingScheduler* training = nullptr;
    switch (_kind) {
    case RANDOM: scheduler = std::make_unique<Bench::RandomScheduler>(_path, _seed ^ 0x5eed, tasks); break;
    case LEITNER: scheduler = std::make_unique<Bench::LeitnerScheduler>(_path, tasks); break;
    default: {
        auto owned = std::make_unique<Bench::TrainingScheduler>(_path, _seed ^ 0x5eed, tasks);
        training = owned.get();
        scheduler = std::move(owned);
    }
    }
    Run run;
    std::int64_t rightSoFar = 0;
    std::vector<std::pair<double, bool>> later; // for the oracle average
    for (int day = 0; day < _maxDays; ++day) {
        if (day > 0 && learner.AllAtLeast(Learning::TrainingPath::PASS_RECALL, Learning::TrainingPath::FLUENT_SECONDS)) {
            run.done = true;
            break;
        }
        run.days = day + 1;
        const Millis sessionStart = START + day * MS_PER_DAY + SESSION_HOUR;
        const Millis sessionEnd = sessionStart + std::llround(_sessionMinutes * 60'000.0);
        Millis now = sessionStart;
        scheduler->StartSession(now);
        while (!scheduler->SessionOver() && (_sessionMinutes <= 0.0 || now < sessionEnd)) {
            const Learning::Fact fact = scheduler->Next();
            const double limit = scheduler->CountdownSeconds(fact);
            const double predicted = training != nullptr ? training->Predict(fact, now) : 0.0;
            const Bench::ActrLearner::Response response = learner.Answer(fact, limit, true);
            if (training != nullptr && _calibration != nullptr && run.answers >= WARM_UP_ANSWERS) {
                const double average = (static_cast<double>(rightSoFar) + 1.0) / (static_cast<double>(run.answers) + 2.0);
                _calibration->modelLoss += Loss(predicted, response.right);
                _calibration->runningLoss += Loss(average, response.right);
                ++_calibration->count;
                Bin(_calibration->modelP, _calibration->modelY, _calibration->modelN, predicted, response.right);
                Bin(_calibration->baseP, _calibration->baseY, _calibration->baseN, average, response.right);
                later.emplace_back(predicted, response.right);
            }
            ++run.answers;
            rightSoFar += response.right ? 1 : 0;
            const double spent = response.seconds + Bench::ActrLearner::Parameters{}.feedbackSeconds;
            run.minutes += spent / 60.0;
            now += std::llround(spent * 1000.0);
            scheduler->Answered(fact, response.right, response.seconds, now);
        }
        const Millis next = START + (day + 1) * MS_PER_DAY + SESSION_HOUR;
        learner.Rest(static_cast<double>(next - now) / 1000.0);
    }
    std::size_t fluent = 0;
    for (const Learning::Fact& fact : _facts) {
        fluent += learner.TrueWithin(fact, Learning::TrainingPath::FLUENT_SECONDS) >= Learning::TrainingPath::PASS_RECALL ? 1u : 0u;
    }
    run.fluentShare = static_cast<double>(fluent) / static_cast<double>(_facts.size());
    if (_calibration != nullptr && !later.empty()) {
        double right = 0.0;
        for (const auto& entry : later) {
            right += entry.second ? 1.0 : 0.0;
        }
        const double average = right / static_cast<double>(later.size());
        for (const auto& entry : later) {
            _calibration->oracleLoss += Loss(average, entry.second);
        }
    }
    return run;
}

double Median(std::vector<double> _values)
{
    if (_values.empty()) {
        return 0.0;
    }
    const auto middle = _values.begin() + static_cast<std::ptrdiff_t>(_values.size() / 2);
    std::nth_element(_values.begin(), middle, _values.end());
    return *middle;
}

std::string Minutes(double _minutes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", _minutes);
    return text;
}

} // namespace

int main(int _argc, char** _argv)
{
    CLI::App cli{"Simulated learners under three schedulers of the training path", "numora_learning_bench"};
    int learners = 1000;
    std::uint64_t seed = 1;
    int maxDays = 1000;
    int stages = 6;
    double sessionMinutes = 0.0;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    cli.add_option("--learners", learners, "simulated learners")->capture_default_str()->check(CLI::PositiveNumber);
    cli.add_option("--seed", seed, "seed of the learners and the schedulers")->capture_default_str();
    cli.add_option("--days", maxDays, "days at most per learner")->capture_default_str()->check(CLI::PositiveNumber);
    cli.add_option("--stages", stages, "stages of the path, from the first")->capture_default_str()->check(CLI::Range(1, 10));
    cli.add_option("--session-minutes", sessionMinutes, "sessions of this many simulated minutes instead of 20 tasks")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--threads", threads, "worker threads")->capture_default_str()->check(CLI::Range(1u, 64u));
    CLI11_PARSE(cli, _argc, _argv);

    std::vector<Learning::FactSet> sets;
    for (int i = 0; i < stages; ++i) {
        sets.push_back(Learning::TrainingPath::Standard().StageAt(static_cast<std::size_t>(i)).set);
    }
    const Learning::TrainingPath path(sets);
    std::vector<Learning::Fact> facts;
    for (const auto& stage : path.Stages()) {
        facts.insert(facts.end(), stage.facts.begin(), stage.facts.end());
    }

    const auto started = std::chrono::steady_clock::now();
    std::vector<LearnerResult> results(static_cast<std::size_t>(learners));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < learners; i = next++) {
            LearnerResult& result = results[static_cast<std::size_t>(i)];
            const std::uint64_t learnerSeed = seed * std::uint64_t{1'000'003} + static_cast<std::uint64_t>(i);
            for (int kind = 0; kind < KINDS; ++kind) {
                result.runs[static_cast<std::size_t>(kind)] =
                    Simulate(static_cast<Kind>(kind), path, facts, learnerSeed, maxDays, sessionMinutes,
                             kind == TRAINING ? &result.calibration : nullptr);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(work);
    }
    for (auto& thread : pool) {
        thread.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("%d learners, %zu facts in %d stages, seed %llu, at most %d days, sessions of %s: %.1f s on %u threads\n\n",
                learners, facts.size(), stages, static_cast<unsigned long long>(seed), maxDays,
                sessionMinutes > 0.0 ? (Minutes(sessionMinutes) + " minutes").c_str() : "20 tasks", seconds, threads);
    std::printf("| scheduler | learners done | answers, mean | answers, median | minutes, median | days, median | facts fluent at the end |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::array<double, KINDS> meanAnswers{};
    for (int kind = 0; kind < KINDS; ++kind) {
        std::vector<double> answers, minutes, days;
        double fluentShare = 0.0;
        int done = 0;
        for (const LearnerResult& result : results) {
            const Run& run = result.runs[static_cast<std::size_t>(kind)];
            done += run.done ? 1 : 0;
            answers.push_back(static_cast<double>(run.answers));
            minutes.push_back(run.minutes);
            days.push_back(run.days);
            fluentShare += run.fluentShare;
        }
        double sum = 0.0;
        for (double a : answers) {
            sum += a;
        }
        meanAnswers[static_cast<std::size_t>(kind)] = sum / static_cast<double>(answers.size());
        std::printf("| %s | %d | %.0f%s | %.0f | %.0f | %.0f | %.0f %% |\n", NAMES[static_cast<std::size_t>(kind)], done,
                    meanAnswers[static_cast<std::size_t>(kind)], done < learners ? " (at least)" : "", Median(answers),
                    Median(minutes), Median(days), 100.0 * fluentShare / static_cast<double>(learners));
    }
    auto compare = [&](Kind _other) {
        const double change = 100.0 * (1.0 - meanAnswers[TRAINING] / meanAnswers[static_cast<std::size_t>(_other)]);
        char text[64];
        std::snprintf(text, sizeof text, "%.0f %% %s than %s", std::abs(change), change >= 0.0 ? "fewer" : "more",
                      _other == LEITNER ? "Leitner" : "random");
        return std::string(text);
    };
    std::printf("\nTraining's answers (means, a lower bound for learners not done): %s, %s.\n", compare(LEITNER).c_str(),
                compare(RANDOM).c_str());

    Calibration total;
    for (const LearnerResult& result : results) {
        total.Add(result.calibration);
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, total.count));
    std::printf("\nCalibration of the learner model on %lld later answers (after each learner's first %d):\n\n",
                static_cast<long long>(total.count), WARM_UP_ANSWERS);
    std::printf("| predictor | log loss | binned RMSE |\n|---|---|---|\n");
    std::printf("| learner model | %.4f | %.4f |\n", total.modelLoss / n, BinnedRmse(total.modelP, total.modelY, total.modelN));
    std::printf("| learner's average so far | %.4f | %.4f |\n", total.runningLoss / n,
                BinnedRmse(total.baseP, total.baseY, total.baseN));
    std::printf("| learner's average over these answers | %.4f | 0 by construction |\n", total.oracleLoss / n);
    std::printf("\nLog loss %.0f %% below the average so far, %.0f %% below the learner's own average.\n",
                100.0 * (1.0 - total.modelLoss / total.runningLoss), 100.0 * (1.0 - total.modelLoss / total.oracleLoss));
    return 0;
}
