// SPDX-License-Identifier: GPL-3.0-or-later
// The reports of ClassApi: a class's heat map of facts × pupils, the days practised, the
// stuck facts, one pupil's fact map, the district view and the export, as JSON or CSV.
#include "server/class/ClassApi.h"

#include "server/class/ClassFact.h"
#include "server/class/ClassJson.h"
#include "server/class/ClassTime.h"
#include "server/class/Csv.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace Numora::Server {

using namespace ClassJson;

namespace {

using QueryPairs = std::map<std::string, std::string>;

// The facts a report's columns show: the set asked for, else _fallback's, else every
// fact in _practised in fact order. Nullopt when the set asked for is not a set code.
std::optional<std::vector<ClassFact>> Columns(const QueryPairs& _query, const std::optional<std::string>& _fallback,
                                              const std::vector<ClassFact>& _practised)
{
    if (const auto found = _query.find("set"); found != _query.end()) {
        // A set in the query wins over everything else. Only this one can fail, and the callers
        // turn the nullopt into a 400 that names the field.
        const auto code = SetCode::Canonical(found->second);
        if (!code) {
            return std::nullopt;
        }
        return SetCode::Facts(*code);
    }
    if (_fallback) {
        // The fallback is not checked here: a code that does not parse yields no columns, not an
        // error.
        return SetCode::Facts(*_fallback);
    }
    std::vector<ClassFact> facts = _practised;
    // _practised may hold a fact once for each pupil or class that met it. Sorting brings equal
    // facts together, which unique needs.
    std::sort(facts.begin(), facts.end());
    facts.erase(std::unique(facts.begin(), facts.end()), facts.end());
    return facts;
}

// Column of each fact, for placing cells.
std::map<ClassFact, std::size_t> ColumnIndex(const std::vector<ClassFact>& _facts)
{
    // Besides giving a cell its place, the keys serve as the filter for CSV rows: a fact without a
    // column is left out of either format.
    std::map<ClassFact, std::size_t> index;
    for (std::size_t i = 0; i < _facts.size(); ++i) {
        index.emplace(_facts[i], i);
    }
    return index;
}

// The two big tables (a class's facts × pupils, a teacher's facts × classes) are written
// as text straight away: a tree of JSON objects for thousands of cells costs more than
// the database's part of the read.
std::string Number(std::int64_t _value) { return std::to_string(_value); }

// Three decimals match recall's thousandths: 875 divided by 1000 is written as 0.875.
std::string Fraction(double _value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", _value);
    return text;
}

// Gives the cell as finished JSON, which Grid::Text pastes in unchanged. Numbers go in bare and a
// missing median or recall becomes null; lastSeen goes through the JSON library for its quotes and
// escapes.
std::string CellText(const PracticeStore::FactState& _state)
{
    return "{\"answers\":" + Number(_state.answers) + ",\"right\":" + Number(_state.right) +
           ",\"medianMs\":" + (_state.medianMs ? Number(*_state.medianMs) : "null") +
           ",\"recall\":" + (_state.recall ? Fraction(static_cast<double>(*_state.recall) / 1000) : "null") +
           ",\"lastSeen\":" + json(_state.lastSeen).dump() + "}";
}

// Rows of a table: each row's own fields (JSON members, without braces) and its cells,
// one per column, null where nothing is known.
struct Grid {
    // heads[i] and cells[i] describe the same row, so rows should be added through Add, which
    // extends both.
    std::vector<std::string> heads;
    std::vector<std::vector<std::string>> cells;

    // Returns the new row's index, which callers keep by pupil or class id to place cells later.
    // Each cell starts as the text null, so a pair without data is still valid JSON and every row
    // is as long as the list of facts.
    std::size_t Add(std::string _head, std::size_t _columns)
    {
        heads.push_back(std::move(_head));
        cells.emplace_back(_columns, "null");
        return heads.size() - 1;
    }
    // {"facts":[…],"<_rows>":[{…,"cells":[…]}…]}
    std::string Text(const std::vector<ClassFact>& _facts, const char* _rows) const
    {
        // Nothing is escaped here except the facts, so heads and cells must already be valid JSON.
        // One fact and one row give {"facts":["7 ×
        // 8"],"pupils":[{"id":5,"name":"…","cells":[null]}]}.
        std::string text = "{\"facts\":[";
        for (std::size_t i = 0; i < _facts.size(); ++i) {
            text += (i > 0 ? "," : "") + json(_facts[i].Text()).dump();
        }
        text += std::string("],\"") + _rows + "\":[";
        for (std::size_t row = 0; row < heads.size(); ++row) {
            text += (row > 0 ? ",{" : "{") + heads[row] + ",\"cells\":[";
            for (std::size_t i = 0; i < cells[row].size(); ++i) {
                text += (i > 0 ? "," : "") + cells[row][i];
            }
            text += "]}";
        }
        return text + "]}";
    }
};

// Returns members without braces, so a caller can append more of them, as District does with its
// pupil count. The replace handler matters because dump throws on invalid UTF-8 by default; here
// such bytes become the replacement character and the report still goes out.
std::string Head(std::int64_t _id, const std::string& _name)
{
    return "\"id\":" + Number(_id) + ",\"name\":" + json(_name).dump(-1, ' ', false, json::error_handler_t::replace);
}

// For a body that is already JSON text; Answer takes a json tree, which the grids avoid building.
ApiResponse TextAnswer(std::string _body) { return {.status = 200, .body = std::move(_body)}; }

// The order of the values must follow the header rows written by HeatMap, PupilFacts and Export.
// An empty _pupil leaves out the first column, which PupilFacts uses because its header has no
// pupil.
std::vector<std::string> FactRow(const std::string& _pupil, const PracticeStore::FactState& _state)
{
    std::vector<std::string> row;
    if (!_pupil.empty()) {
        row.push_back(_pupil);
    }
    row.insert(row.end(), {_state.fact.Text(), Csv::Number(_state.answers), Csv::Number(_state.right),
                           _state.medianMs ? Csv::Number(*_state.medianMs) : "", RecallText(_state.recall),
                           _state.lastSeen});
    return row;
}

// A fact needs four answers before it can count as stuck; then either less than 60 percent right
// or a known recall under 0.5 is enough. Whole numbers avoid rounding at the limit: 3 of 5
// compares 300 with 300 and is not stuck, 2 of 4 compares 200 with 240 and is. An unknown recall
// decides nothing.
bool IsStuck(const PracticeStore::FactState& _state)
{
    return _state.answers >= 4 && (_state.right * 100 < _state.answers * 60 || (_state.recall && *_state.recall < 500));
}

std::string FileName(std::int64_t _classId, const char* _what)
{
    return "class-" + std::to_string(_classId) + "-" + _what + ".csv";
}

} // namespace

// The practice rows are read once and used twice, first to find the practised facts for the
// columns and then to fill the table. An assignment's set serves as the columns when the query
// names none.
ApiResponse ClassApi::HeatMap(const ClassStore::ClassInfo& _class, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    const auto rows = practice.FactsOfClass(_class.id);
    std::vector<ClassFact> practised;
    practised.reserve(rows.size());
    for (const auto& row : rows) {
        practised.push_back(row.state.fact);
    }
    const auto facts = Columns(*query, _class.assignment ? std::optional(_class.assignment->setCode) : std::nullopt,
                               practised);
    if (!facts) {
        return BadField("set", "a Training set's code, such as m3,9");
    }
    const auto columns = ColumnIndex(*facts);
    const auto pupils = classes.PupilsOf(_class.id, Today(), {});
    // The CSV is a long list, one line for each practice row whose fact has a column. Pairs
    // without practice appear only in the JSON grid, as null.
    if (WantsCsv(*query)) {
        std::unordered_map<std::int64_t, std::string> names;
        for (const auto& pupil : pupils) {
            names.emplace(pupil.id, pupil.name);
        }
        Csv csv;
        csv.Row({"pupil", "fact", "answers", "right", "median_ms", "recall", "last_seen"});
        for (const auto& row : rows) {
            if (columns.contains(row.state.fact)) {
                csv.Row(FactRow(names[row.pupilId], row.state));
            }
        }
        return CsvAnswer(FileName(_class.id, "heatmap"), csv.Text());
    }
    std::unordered_map<std::int64_t, std::size_t> rowOf;
    Grid grid;
    // All rows must exist before any cell is placed. A pupil who has practised nothing still gets
    // a row, full of nulls.
    for (const auto& pupil : pupils) {
        rowOf.emplace(pupil.id, grid.Add(Head(pupil.id, pupil.name), facts->size()));
    }
    for (const auto& row : rows) {
        const auto column = columns.find(row.state.fact);
        const auto pupil = rowOf.find(row.pupilId);
        // Both lookups can miss: the fact may lie outside the chosen set, and the row's pupil may
        // not be in the list. Such a row is skipped, since there is no cell to write to.
        if (column != columns.end() && pupil != rowOf.end()) {
            grid.cells[pupil->second][column->second] = CellText(row.state);
        }
    }
    return TextAnswer(grid.Text(*facts, "pupils"));
}

// Works like HeatMap with the teacher's classes as rows and sums over pupils in the cells. The
// teacher's id from the session selects both the sums and the classes.
ApiResponse ClassApi::District(const TeacherStore::Session& _session, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    const auto sums = practice.FactsOfTeacher(_session.teacher.id);
    std::vector<ClassFact> practised;
    practised.reserve(sums.size());
    for (const auto& sum : sums) {
        practised.push_back(sum.fact);
    }
    // No fallback is given, so without a set in the query the columns are the facts practised in
    // any of the classes.
    const auto facts = Columns(*query, std::nullopt, practised);
    if (!facts) {
        return BadField("set", "a Training set's code, such as m3,9");
    }
    const auto columns = ColumnIndex(*facts);
    const auto own = classes.ClassesOf(_session.teacher.id);
    if (WantsCsv(*query)) {
        std::unordered_map<std::int64_t, std::string> names;
        for (const auto& info : own) {
            names.emplace(info.id, info.name);
        }
        Csv csv;
        csv.Row({"class", "fact", "answers", "right", "pupils", "recall"});
        for (const auto& sum : sums) {
            if (columns.contains(sum.fact)) {
                // The mean recall covers only the pupils counted in recallCount. When that is zero
                // the field stays empty, which also avoids dividing by zero.
                csv.Row({names[sum.classId], sum.fact.Text(), Csv::Number(sum.answers), Csv::Number(sum.right),
                         Csv::Number(sum.pupils),
                         sum.recallCount > 0 ? RecallText(sum.recallSum / sum.recallCount) : ""});
            }
        }
        return CsvAnswer("district.csv", csv.Text());
    }
    std::unordered_map<std::int64_t, std::size_t> rowOf;
    Grid grid;
    for (const auto& info : own) {
        rowOf.emplace(info.id, grid.Add(Head(info.id, info.name) + ",\"pupils\":" + Number(info.pupilCount), facts->size()));
    }
    for (const auto& sum : sums) {
        const auto column = columns.find(sum.fact);
        const auto row = rowOf.find(sum.classId);
        if (column != columns.end() && row != rowOf.end()) {
            // recallSum is in thousandths, so it is divided by 1000 as well as by the count: 1700
            // over 3 gives 0.567.
            grid.cells[row->second][column->second] =
                "{\"answers\":" + Number(sum.answers) + ",\"right\":" + Number(sum.right) + ",\"pupils\":" +
                Number(sum.pupils) + ",\"recall\":" +
                (sum.recallCount > 0 ? Fraction(static_cast<double>(sum.recallSum) / 1000.0 /
                                                static_cast<double>(sum.recallCount))
                                     : "null") +
                "}";
        }
    }
    return TextAnswer(grid.Text(*facts, "classes"));
}

ApiResponse ClassApi::Days(const ClassStore::ClassInfo& _class, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    // The end of the span is settled first, because the default start is counted back from it.
    auto to = ClassTime::ParseDay(Today());
    if (const auto found = query->find("to"); found != query->end()) {
        to = ClassTime::ParseDay(found->second);
        if (!to) {
            return BadField("to", "a day is YYYY-MM-DD");
        }
    }
    // Both ends count, so 27 days back makes a span of 28 days: to 2024-03-28 starts at
    // 2024-03-01. A query that gives only "to" moves the whole span.
    auto from = std::optional(*to - std::chrono::days(27));
    if (const auto found = query->find("from"); found != query->end()) {
        from = ClassTime::ParseDay(found->second);
        if (!from) {
            return BadField("from", "a day is YYYY-MM-DD");
        }
    }
    // A difference of 365 is allowed and covers 366 days with both ends, enough for a leap year.
    // Equal days pass too and give a span of one day.
    if (*from > *to || *to - *from > std::chrono::days(365)) {
        return BadField("from", "from is before to, by at most 366 days");
    }
    // The store and the answer get the days as formatted from the parsed values, not the query's
    // own text.
    const std::string fromText = ClassTime::FormatDay(*from);
    const std::string toText = ClassTime::FormatDay(*to);
    // One need, taken from the assignment the class has now, goes with the whole span, including
    // days before that assignment was set.
    const auto need = ClassStore::NeedOf(_class.assignment);
    const auto days = practice.DaysOfClass(_class.id, fromText, toText, need);
    const auto pupils = classes.PupilsOf(_class.id, toText, need);
    if (WantsCsv(*query)) {
        std::unordered_map<std::int64_t, std::string> names;
        for (const auto& pupil : pupils) {
            names.emplace(pupil.id, pupil.name);
        }
        Csv csv;
        csv.Row({"pupil", "day", "answers", "seconds", "goal_met"});
        for (const auto& day : days) {
            csv.Row({names[day.pupilId], day.day, Csv::Number(day.answers), Csv::Number(day.seconds),
                     day.goalMet ? "yes" : "no"});
        }
        return CsvAnswer(FileName(_class.id, "days"), csv.Text());
    }
    std::unordered_map<std::int64_t, std::size_t> rowOf;
    json rows = json::array();
    for (const auto& pupil : pupils) {
        // The size before push_back is the index the new row will get, so these two lines must
        // stay in this order.
        rowOf.emplace(pupil.id, rows.size());
        rows.push_back({{"id", pupil.id}, {"name", pupil.name}, {"days", json::array()}});
    }
    // Days are attached to rows that already exist; a pupil without any keeps the empty array set
    // above.
    for (const auto& day : days) {
        if (const auto row = rowOf.find(day.pupilId); row != rowOf.end()) {
            rows[row->second]["days"].push_back(
                {{"day", day.day}, {"answers", day.answers}, {"seconds", day.seconds}, {"goalMet", day.goalMet}});
        }
    }
    return Answer(200, {{"from", fromText}, {"to", toText}, {"pupils", rows}});
}

ApiResponse ClassApi::Stuck(const ClassStore::ClassInfo& _class, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    // Collects the stuck facts by pupil id first. The order of the answer comes from the pupils
    // list further down, not from this map.
    std::map<std::int64_t, std::vector<PracticeStore::FactState>> stuck;
    for (const auto& row : practice.FactsOfClass(_class.id)) {
        if (IsStuck(row.state)) {
            stuck[row.pupilId].push_back(row.state);
        }
    }
    // Worst first: the lowest share right, then the most answers.
    for (auto& [pupil, facts] : stuck) {
        // Shares are compared by cross-multiplying, without fractions: 1 of 4 against 3 of 10
        // compares 10 with 12, so 1 of 4 comes first. With equal shares, such as 2 of 4 and 3 of
        // 6, the one with more answers leads. The fact itself settles the last ties, so the order
        // is the same on every call.
        std::sort(facts.begin(), facts.end(), [](const auto& _a, const auto& _b) {
            const auto left = _a.right * _b.answers;
            const auto right = _b.right * _a.answers;
            return left != right ? left < right : (_a.answers != _b.answers ? _a.answers > _b.answers : _a.fact < _b.fact);
        });
    }
    const auto pupils = classes.PupilsOf(_class.id, Today(), {});
    // The CSV and the JSON are filled in the same loop, so they hold the same facts in the same
    // order; the query decides at the end which one is sent.
    Csv csv;
    csv.Row({"pupil", "fact", "answers", "right", "recall"});
    json rows = json::array();
    for (const auto& pupil : pupils) {
        const auto found = stuck.find(pupil.id);
        // Pupils with nothing stuck are left out altogether, unlike in the heat map, where they
        // keep a row.
        if (found == stuck.end()) {
            continue;
        }
        json facts = json::array();
        for (const auto& state : found->second) {
            facts.push_back({{"fact", state.fact.Text()},
                             {"answers", state.answers},
                             {"right", state.right},
                             {"recall", RecallJson(state.recall)}});
            csv.Row({pupil.name, state.fact.Text(), Csv::Number(state.answers), Csv::Number(state.right),
                     RecallText(state.recall)});
        }
        rows.push_back({{"id", pupil.id}, {"name", pupil.name}, {"facts", facts}});
    }
    if (WantsCsv(*query)) {
        return CsvAnswer(FileName(_class.id, "stuck"), csv.Text());
    }
    return Answer(200, {{"pupils", rows}});
}

ApiResponse ClassApi::PupilFacts(const ClassStore::ClassInfo& _class, std::int64_t _pupilId, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    std::optional<ClassStore::Pupil> pupil;
    // Searching the class's own list ties the pupil to the class. FactsOfPupil takes just the
    // pupil's id, so this check has to come before it: an id from another class ends in the 404
    // below.
    for (const auto& each : classes.PupilsOf(_class.id, Today(), ClassStore::NeedOf(_class.assignment))) {
        if (each.id == _pupilId) {
            pupil = each;
        }
    }
    if (!pupil) {
        return Error(404, "no such pupil");
    }
    const auto facts = practice.FactsOfPupil(_pupilId);
    if (WantsCsv(*query)) {
        Csv csv;
        csv.Row({"fact", "answers", "right", "median_ms", "recall", "last_seen"});
        for (const auto& state : facts) {
            csv.Row(FactRow("", state));
        }
        // FileName takes a C string; the temporary string behind c_str() lives until the whole
        // statement is done, after the name has been built.
        return CsvAnswer(FileName(_class.id, ("pupil-" + std::to_string(_pupilId)).c_str()), csv.Text());
    }
    json list = json::array();
    for (const auto& state : facts) {
        list.push_back(FactStateJson(state));
    }
    return Answer(200, {{"pupil", PupilJson(*pupil)}, {"facts", list}});
}

// Gives everything for one class, with no choice of set or days. The CSV has only the fact rows;
// the assignment and the days are in the JSON alone, so the days are read after the CSV branch has
// returned.
ApiResponse ClassApi::Export(const ClassStore::ClassInfo& _class, std::string_view _queryText)
{
    const auto query = Query(_queryText);
    if (!query) {
        return Error(400, "a malformed query");
    }
    const auto need = ClassStore::NeedOf(_class.assignment);
    const auto pupils = classes.PupilsOf(_class.id, Today(), need);
    const auto facts = practice.FactsOfClass(_class.id);
    if (WantsCsv(*query)) {
        std::unordered_map<std::int64_t, std::string> names;
        for (const auto& pupil : pupils) {
            names.emplace(pupil.id, pupil.name);
        }
        Csv csv;
        csv.Row({"pupil", "fact", "answers", "right", "median_ms", "recall", "last_seen"});
        for (const auto& row : facts) {
            csv.Row(FactRow(names[row.pupilId], row.state));
        }
        return CsvAnswer(FileName(_class.id, "export"), csv.Text());
    }
    // The bounds are meant as no limit: they are simply far enough apart to take in any day of
    // practice.
    const auto days = practice.DaysOfClass(_class.id, "2000-01-01", "2999-12-31", need);
    std::unordered_map<std::int64_t, std::size_t> rowOf;
    json rows = json::array();
    for (const auto& pupil : pupils) {
        rowOf.emplace(pupil.id, rows.size());
        json row = PupilJson(pupil);
        // Both arrays are created even when they stay empty, so a reader of the file finds "facts"
        // and "days" on each pupil.
        row["facts"] = json::array();
        row["days"] = json::array();
        rows.push_back(std::move(row));
    }
    for (const auto& fact : facts) {
        if (const auto row = rowOf.find(fact.pupilId); row != rowOf.end()) {
            rows[row->second]["facts"].push_back(FactStateJson(fact.state));
        }
    }
    for (const auto& day : days) {
        if (const auto row = rowOf.find(day.pupilId); row != rowOf.end()) {
            rows[row->second]["days"].push_back(
                {{"day", day.day}, {"answers", day.answers}, {"seconds", day.seconds}, {"goalMet", day.goalMet}});
        }
    }
    ApiResponse answer = Answer(200, {{"class", ClassJsonOf(_class)},
                                      {"assignment", AssignmentJson(_class.assignment)},
                                      {"pupils", rows}});
    // Makes a browser save the JSON as a file under this name instead of showing it.
    answer.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"class-" + std::to_string(_class.id) + ".json\"");
    return answer;
}

} // namespace Numora::Server
