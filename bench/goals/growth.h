#pragma once

#include <map>
#include <string>

// The growth series of goals_bench: seconds against questions, one series per operation,
// printed with the exponent of their log-log fit at the end of the run.
namespace goals {

std::map<std::string, std::map<int, double>>& Growth();

} // namespace goals
