/*
 * Compares the user guide with the programs' message boxes: MessageEntries picks the quoted lines
 * out of what ReadLines returns, and EntryMatches turns a scanned message into a regular
 * expression for one entry.
 */
#include "guide_text.h"

#include <fstream>
#include <regex>

namespace pk::doc {

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<GuideEntry> MessageEntries(const std::vector<std::string>& guide) {
  static const std::regex section(R"(^\d+\.\d+ Message boxes of (\S+)$)");
  static const std::regex heading(R"(^\d+\.(\d+)? \S)");
  static const std::regex entry(R"re(^"(.+)"$)re");
  std::vector<GuideEntry> entries;
  std::string program;
  for (size_t i = 0; i < guide.size(); ++i) {
    std::smatch m;
    // Tested before the general heading, whose pattern a section line also matches; the other way
    // round, program would be cleared and no entry kept.
    if (std::regex_match(guide[i], m, section)) {
      program = m[1].str();
    } else if (std::regex_search(guide[i], heading)) {
      program.clear();
    } else if (!program.empty() && std::regex_match(guide[i], m, entry)) {
      entries.push_back({program, m[1].str(), static_cast<int>(i + 1)});
    }
  }
  return entries;
}

bool EntryMatches(const std::string& entry, const MessageText& message) {
  std::string pattern;
  for (const TextPart& part : message.parts) {
    if (part.hole) {
      // At least one character must stand in the hole: "Month " plus a hole accepts "Month
      // (month)" but not "Month ".
      pattern += ".+";
      continue;
    }
    for (const char c : part.text) {
      if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
      pattern += c;
    }
  }
  return std::regex_match(entry, std::regex(pattern));
}

}  // namespace pk::doc
