// Which entries of a statement the queue takes: those it holds already by key, or matched as
// the same transaction to an entry of the queue or one typed into a form, are left out; equal
// entries without an id are each kept once, an id listed twice is one entry, and what the
// forms refuse is counted, not queued.
#include "import/queue_merge.h"

#include <gtest/gtest.h>

namespace pk::import {
namespace {

using K = QueuedEntry::Kind;
using S = QueuedEntry::State;
using What = EntryFate::What;

StatementEntry Entry(int day, int64_t cents, std::string payee, std::string id = {},
                     std::string check = {}, int month = 6) {
  StatementEntry e;
  e.year = 2026;
  e.month = month;
  e.day = day;
  e.cents = cents;
  e.payee = std::move(payee);
  e.id = std::move(id);
  e.check_number = std::move(check);
  return e;
}

BookEntry Typed(int month, int day, int64_t cents, std::string id, std::string payee, size_t record,
                K kind = K::kDebit) {
  BookEntry b;
  b.kind = kind;
  b.year = 2026;
  b.month = month;
  b.day = day;
  b.cents = cents;
  b.number = MatchNumber(id);
  b.payee = std::move(payee);
  b.where = record;
  return b;
}

QueuedEntry Queued(S state, int day, int64_t cents, std::string key, std::string check = {},
                   K kind = K::kDebit) {
  return {state, kind, std::move(key), 2026, 6, day, std::move(check), cents, "Bank text", ""};
}

TEST(QueueMerge, EqualEntriesWithoutAnIdAreEachKeptOnceAndAnIdTwiceIsOne) {
  const Statement statement = {Entry(10, -350, "Cafe"), Entry(10, -350, "Cafe"),
                               Entry(11, -900, "Shop", "T1"), Entry(11, -900, "Shop", "T1")};
  ImportQueue queue;
  MergeCounts c = MergeStatement(statement, 6, {}, queue).counts;
  EXPECT_EQ(c.added_debits, 3u);
  EXPECT_EQ(c.in_queue, 1u);
  ASSERT_EQ(queue.entries.size(), 3u);
  // Again, and with one of the coffees posted meanwhile: nothing new.
  queue.entries[0].state = S::kPosted;
  c = MergeStatement(statement, 6, {Typed(6, 10, 350, "....", "CAFE", 1)}, queue).counts;
  EXPECT_EQ(c.added_debits, 0u);
  EXPECT_EQ(c.in_queue, 4u);
  EXPECT_EQ(c.entered, 0u);
  EXPECT_EQ(queue.entries.size(), 3u);
}

TEST(QueueMerge, WhatTheFormsRefuseOrHoldIsCountedNotQueued) {
  const Statement statement = {Entry(1, -1000000, "Car dealer"), Entry(2, 0, "Note"),
                               Entry(3, -1234, "Grocer"), Entry(4, 120000, "Employer")};
  const Statement may = {Entry(5, -100, "May shop", {}, {}, 5)};
  ImportQueue queue;
  MergeCounts c =
      MergeStatement(statement, 6, {Typed(6, 3, 1234, "....", "GROCER", 1)}, queue).counts;
  EXPECT_EQ(c.too_large, 1u);
  EXPECT_EQ(c.zero, 1u);
  EXPECT_EQ(c.entered, 1u);
  EXPECT_EQ(c.added_credits, 1u);
  c = MergeStatement(may, 6, {}, queue).counts;
  EXPECT_EQ(c.outside_month, 1u);
  ASSERT_EQ(queue.entries.size(), 1u);
  EXPECT_EQ(queue.entries[0].kind, K::kCredit);
  EXPECT_EQ(queue.entries[0].cents, 120000);
}

// One statement entry against what the books hold: the bank's texts never equal what a
// person types, so amount, date and check number decide.
TEST(QueueMerge, AnEntryIsMatchedToTheBooksAsAPersonReconciles) {
  const struct {
    const char* name;
    StatementEntry entry;
    std::vector<BookEntry> typed;
    std::vector<QueuedEntry> queue;
    What what;
    size_t matched_where;  // the record or queue place it matches, for kEntered and kInQueue
  } cases[] = {
      {"a check typed with its number, cleared two days later under the bank's text",
       Entry(11, -1234, "CHECK 101", {}, "101"),
       {Typed(6, 9, 1234, "101 ", "GROCER", 4)},
       {},
       What::kEntered,
       4},
      {"the bank writes the number with leading zeros, longer than the field",
       Entry(11, -1234, "CHECK", {}, "0000010101"),
       {Typed(6, 9, 1234, "0101", "GROCER", 4)},
       {},
       What::kEntered,
       4},
      {"a check of another number",
       Entry(11, -1234, "CHECK 102", {}, "102"),
       {Typed(6, 9, 1234, "101", "GROCER", 4)},
       {},
       What::kQueued,
       0},
      {"a check where the typed entry has no ID No.",
       Entry(11, -1234, "CHECK 101", {}, "101"),
       {Typed(6, 9, 1234, "....", "GROCER", 4)},
       {},
       What::kQueued,
       0},
      {"a card payment typed without a number",
       Entry(14, -4599, "POS 4411 SHELL 0042"),
       {Typed(6, 12, 4599, "....", "SHELL", 2)},
       {},
       What::kEntered,
       2},
      {"five days apart",
       Entry(14, -4599, "SHELL"),
       {Typed(6, 9, 4599, "", "SHELL", 2)},
       {},
       What::kEntered,
       2},
      {"six days apart",
       Entry(15, -4599, "SHELL"),
       {Typed(6, 9, 4599, "", "SHELL", 2)},
       {},
       What::kQueued,
       0},
      {"a cent apart",
       Entry(14, -4598, "SHELL"),
       {Typed(6, 12, 4599, "", "SHELL", 2)},
       {},
       What::kQueued,
       0},
      {"a check typed at the end of the month before, cleared in this one",
       Entry(2, -6000, "CHECK 105", {}, "105"),
       {Typed(5, 29, 6000, "105", "PLUMBER", 7)},
       {},
       What::kEntered,
       7},
      {"a deposit, which has no ID No. to compare",
       Entry(13, 120000, "ACME PAYROLL", {}, "77"),
       {Typed(6, 12, 120000, "++++", "EMPLOYER", 1, K::kCredit)},
       {},
       What::kEntered,
       1},
      {"a deposit is not a check of the same amount",
       Entry(13, 5000, "REFUND"),
       {Typed(6, 12, 5000, "", "SHOP", 1)},
       {},
       What::kQueued,
       0},
      {"posted from another format that gave no number",
       Entry(11, -1234, "CHECK", {}, "101"),
       {},
       {Queued(S::kPosted, 10, 1234, "IFITID1")},
       What::kInQueue,
       0},
      {"waiting, queued with a number from an earlier download",
       Entry(12, -1234, "CHK"),
       {},
       {Queued(S::kWaiting, 10, 1234, "H20260610D1234:CHECK 101", "101")},
       What::kInQueue,
       0},
      {"dropped before",
       Entry(12, -1234, "CHK"),
       {},
       {Queued(S::kDropped, 12, 1234, "IX9")},
       What::kInQueue,
       0},
      {"queued with another number",
       Entry(11, -1234, "CHECK", {}, "102"),
       {},
       {Queued(S::kWaiting, 10, 1234, "IFITID1", "101")},
       What::kQueued,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImportQueue queue{c.queue};
    const MergeResult r = MergeStatement({c.entry}, 6, c.typed, queue, 2026);
    ASSERT_EQ(r.fates.size(), 1u);
    EXPECT_EQ(r.fates[0].what, c.what);
    if (c.what == What::kEntered || c.what == What::kInQueue) {
      ASSERT_TRUE(r.fates[0].match);
      EXPECT_EQ(r.fates[0].match->where, c.matched_where);
    }
    EXPECT_EQ(queue.entries.size(), c.queue.size() + (c.what == What::kQueued));
  }
}

TEST(QueueMerge, EachEntryOfTheBooksAnswersForOneImportedEntryTheClosestDateFirst) {
  // Two fillings of 45.99, typed on the 5th and the 9th; the bank has three, on the 6th, the
  // 10th and the 20th.
  const Statement statement = {Entry(10, -4599, "SHELL 1"), Entry(6, -4599, "SHELL 2"),
                               Entry(20, -4599, "SHELL 3")};
  const std::vector<BookEntry> typed = {Typed(6, 5, 4599, "", "SHELL", 1),
                                        Typed(6, 9, 4599, "", "SHELL", 2)};
  ImportQueue queue;
  const MergeResult r = MergeStatement(statement, 6, typed, queue, 2026);
  ASSERT_TRUE(r.fates[0].match && r.fates[1].match);
  EXPECT_EQ(r.fates[0].match->where, 2u);
  EXPECT_EQ(r.fates[1].match->where, 1u);
  EXPECT_EQ(r.fates[2].what, What::kQueued);
  // One typed entry between two bank entries a day from it: one of them is it, one is new.
  queue = {};
  const MergeResult one = MergeStatement({Entry(8, -4599, "A"), Entry(10, -4599, "B")}, 6,
                                         {Typed(6, 9, 4599, "", "SHELL", 2)}, queue, 2026);
  EXPECT_EQ(one.counts.entered, 1u);
  EXPECT_EQ(one.counts.added_debits, 1u);
}

// An entry posted through F7 is in the queue (posted) and in debits.dat: it is one entry of
// the books, so a second coffee of the same amount two days later is new.
TEST(QueueMerge, APostedEntryAndItsRecordAreOneEntryOfTheBooks) {
  ImportQueue queue{{Queued(S::kPosted, 10, 350, "IOFX1")}};
  const std::vector<BookEntry> typed = {Typed(6, 10, 350, "....", "CAFE", 1)};
  const Statement csv = {Entry(10, -350, "CAFE CENTRAL"), Entry(12, -350, "CAFE CENTRAL")};
  const MergeResult r = MergeStatement(csv, 6, typed, queue, 2026);
  EXPECT_EQ(r.fates[0].what, What::kInQueue);
  EXPECT_EQ(r.fates[1].what, What::kQueued);
}

TEST(QueueMerge, PostedAndDroppedEntriesOlderThanTheMonthBeforeTheBegunOneLeave) {
  const auto at = [](S state, int year, int month) {
    return QueuedEntry{state, K::kDebit, "IX", year, month, 15, "", 100, "P", ""};
  };
  ImportQueue queue{{at(S::kPosted, 2026, 11), at(S::kDropped, 2026, 10), at(S::kWaiting, 2026, 3),
                     at(S::kPosted, 2026, 12), at(S::kDropped, 2027, 1), at(S::kPosted, 2025, 12)}};
  EXPECT_EQ(PruneQueue(queue, 2027, 1), 3u);
  const ImportQueue kept{
      {at(S::kWaiting, 2026, 3), at(S::kPosted, 2026, 12), at(S::kDropped, 2027, 1)}};
  EXPECT_EQ(queue.entries, kept.entries);
  EXPECT_EQ(PruneQueue(queue, 0, 0), 0u);  // no month begun: nothing is known to be old
}

}  // namespace
}  // namespace pk::import
