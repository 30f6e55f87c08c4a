// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "server/SqlConnection.h"

#include <string>
#include <vector>

namespace Numora::Server {

// The tables of teachers, classes and pupils: one step of the schema's migrations
// (Database.cpp), the same on both back ends but for the id columns.
std::vector<std::string> ClassSchemaStatements(const SqlDialect& _dialect);

} // namespace Numora::Server
