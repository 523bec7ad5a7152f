// Which entries of a statement the queue takes: equal entries without an id are each kept
// once, an id listed twice is one entry, and what the forms refuse is counted, not queued.
#include "import/queue_merge.h"

#include <gtest/gtest.h>

namespace pk::import {
namespace {

StatementEntry Entry(int day, int64_t cents, std::string payee, std::string id = {}) {
  StatementEntry e;
  e.year = 2026;
  e.month = 6;
  e.day = day;
  e.cents = cents;
  e.payee = std::move(payee);
  e.id = std::move(id);
  return e;
}

TEST(QueueMerge, EqualEntriesWithoutAnIdAreEachKeptOnceAndAnIdTwiceIsOne) {
  const Statement statement = {Entry(10, -350, "Cafe"), Entry(10, -350, "Cafe"),
                               Entry(11, -900, "Shop", "T1"), Entry(11, -900, "Shop", "T1")};
  ImportQueue queue;
  MergeCounts c = MergeStatement(statement, 6, {}, queue);
  EXPECT_EQ(c.added_debits, 3u);
  EXPECT_EQ(c.in_queue, 1u);
  ASSERT_EQ(queue.entries.size(), 3u);
  // Again, and with one of the coffees posted meanwhile: nothing new.
  queue.entries[0].state = QueuedEntry::State::kPosted;
  const std::vector<EnteredEntry> entered = {{QueuedEntry::Kind::kDebit, "06/10", 350, "CAFE"}};
  c = MergeStatement(statement, 6, entered, queue);
  EXPECT_EQ(c.added_debits, 0u);
  EXPECT_EQ(c.in_queue, 4u);
  EXPECT_EQ(c.entered, 0u);
  EXPECT_EQ(queue.entries.size(), 3u);
}

TEST(QueueMerge, WhatTheFormsRefuseOrHoldIsCountedNotQueued) {
  const Statement statement = {Entry(1, -1000000, "Car dealer"), Entry(2, 0, "Note"),
                               Entry(3, -1234, "Grocer"), Entry(4, 120000, "Employer")};
  Statement may = {Entry(5, -100, "May shop")};
  may[0].month = 5;
  const std::vector<EnteredEntry> entered = {{QueuedEntry::Kind::kDebit, "06/03", 1234, "GROCER"}};
  ImportQueue queue;
  MergeCounts c = MergeStatement(statement, 6, entered, queue);
  EXPECT_EQ(c.too_large, 1u);
  EXPECT_EQ(c.zero, 1u);
  EXPECT_EQ(c.entered, 1u);
  EXPECT_EQ(c.added_credits, 1u);
  c = MergeStatement(may, 6, {}, queue);
  EXPECT_EQ(c.outside_month, 1u);
  ASSERT_EQ(queue.entries.size(), 1u);
  EXPECT_EQ(queue.entries[0].kind, QueuedEntry::Kind::kCredit);
  EXPECT_EQ(queue.entries[0].cents, 120000);
}

}  // namespace
}  // namespace pk::import
