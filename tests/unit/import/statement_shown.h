// A statement's entries as one line each, for comparing in tables.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "import/statement.h"

namespace pk::import {

// date, cents, payee, memo, check, id of an entry in one line.
inline std::string Show(const StatementEntry& e) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", e.year, e.month, e.day);
  return std::string(date) + " " + std::to_string(e.cents) + " [" + e.payee + "] [" + e.memo +
         "] [" + e.check_number + "] [" + e.id + "]";
}

inline std::vector<std::string> Shown(const Statement& s) {
  std::vector<std::string> out;
  for (const StatementEntry& e : s) out.push_back(Show(e));
  return out;
}

}  // namespace pk::import
