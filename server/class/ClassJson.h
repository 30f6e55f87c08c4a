// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON forms of the class routes, shared by the files that implement ClassApi (the
// only ones that include nlohmann/json: it compiles slowly).
#pragma once
#include "server/ApiHandler.h"
#include "server/class/ClassStore.h"
#include "server/class/PracticeStore.h"
#include "server/class/TeacherStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server::ClassJson {

using nlohmann::json;

ApiResponse Answer(int _status, const json& _body);
ApiResponse Error(int _status, std::string_view _message);
// 400 naming the field at fault.
ApiResponse BadField(std::string_view _field, std::string_view _message);
ApiResponse NoContent();
ApiResponse CsvAnswer(const std::string& _fileName, std::string _text);

// The body as a JSON object, or nullopt.
std::optional<json> ObjectBody(const ApiRequest& _request);
// A positive id from a path segment.
std::optional<std::int64_t> Id(std::string_view _segment);
// The query's pairs; nullopt when malformed.
std::optional<std::map<std::string, std::string>> Query(std::string_view _query);
bool WantsCsv(const std::map<std::string, std::string>& _query);

// An integer field within [_low, _high]; nullopt when absent; _bad set when present and wrong.
std::optional<std::int64_t> IntegerField(const json& _body, const char* _name, std::int64_t _low, std::int64_t _high,
                                         bool& _bad);

json TeacherJson(const TeacherStore::Teacher& _teacher);
json AssignmentJson(const std::optional<ClassStore::Assignment>& _assignment);
json ClassJsonOf(const ClassStore::ClassInfo& _class);
json PupilJson(const ClassStore::Pupil& _pupil);
// Recall from thousandths to 0–1; null when unknown.
json RecallJson(const std::optional<std::int64_t>& _thousandths);
json FactStateJson(const PracticeStore::FactState& _state);
std::string RecallText(const std::optional<std::int64_t>& _thousandths);

} // namespace Numora::Server::ClassJson
