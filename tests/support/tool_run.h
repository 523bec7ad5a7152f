// Runs one of the accounting tools on a file and gives back its status and standard output.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "export/text_out.h"

namespace pk {

struct ToolRun {
  int status = -1;
  std::string out;
};

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline ToolRun RunTool(const std::string& command) {
  ToolRun run;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.status = pclose(pipe);
  return run;
}

// "  $590.00  budget:Food" lines of a flat balance report, as cents by account.
inline std::map<std::string, int64_t> FlatBalances(const std::string& report) {
  std::map<std::string, int64_t> balances;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    const size_t dollar = line.find('$');
    const size_t account = line.find("budget:");
    if (dollar == std::string::npos || account == std::string::npos) continue;
    std::string number;
    for (size_t i = dollar + 1; i < account && line[i] != ' '; ++i)
      if (line[i] != ',') number += line[i];
    balances[line.substr(account)] = std::llround(std::stod(number) * 100);
  }
  return balances;
}

}  // namespace pk
