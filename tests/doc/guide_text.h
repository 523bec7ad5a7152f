// The user guide, doc/PURSEKEP.DOC, as the tests read it: its lines and the entries of its
// Messages chapter.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "message_texts.h"

namespace pk::doc {

// An entry of the Messages chapter: a line that is a text between double quotes, under the
// heading "N.N Message boxes of PROGRAM". A word in parentheses in it, such as "(month)",
// stands for what the program fills in.
struct GuideEntry {
  std::string program;
  std::string text;
  int line = 0;
};

std::vector<std::string> ReadLines(const std::filesystem::path& file);
std::vector<GuideEntry> MessageEntries(const std::vector<std::string>& guide);

// Whether the entry text stands for the message: the message's written parts in order, each
// hole matching the entry's words in its place.
bool EntryMatches(const std::string& entry, const MessageText& message);

}  // namespace pk::doc
