#!/usr/bin/env python3
"""Writes a realistic budget year into a folder, in pursekep's own file formats.

A household with 39 accounts of every type (EF, EV, EW, EX) and 9 incomes of every type
(IW, IB, IS, IM, IX) lives through a year: each month is begun on the 1st (begin marker and
previous-month balance notations), deposits come in on their schedule (with surplus and
deficit notations where they differ from the budget), checks and card debits are written,
money is moved between accounts, and some entries are memorized. The full year fills the
month indexes to capacity: 2040 debit and 500 credit entries, one record each.

--fraction F keeps the first F of that year in posting order, as the files stood at that
point of the year (0.1: early February; 0.5: the end of June).

Usage: gen_year.py OUT_DIR [--fraction F] [--seed N]
"""

import argparse
import os
import random
import sys

DEBIT_CAPACITY = 2040
CREDIT_CAPACITY = 500
DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]

# name (10), type, budget per period, typical payees
ACCOUNTS = [
    ("Rent", "EF", 1450.00, ["Oakwood Properties"]),
    ("Car Loan", "EF", 289.45, ["First Federal Credit"]),
    ("Insurance", "EF", 142.10, ["State Mutual Ins."]),
    ("Phone", "EF", 54.99, ["Bell Atlantic"]),
    ("Cable TV", "EF", 39.95, ["Comcast Cable"]),
    ("Groceries", "EV", 650.00, ["Safeway", "Kroger", "Trader Joe's", "Aldi"]),
    ("Electric", "EV", 95.00, ["Pacific Gas & Electric"]),
    ("Water", "EV", 38.00, ["City Water Dept."]),
    ("Heating", "EV", 60.00, ["Northern Gas Co."]),
    ("Clothing", "EV", 80.00, ["Sears", "Target", "J.C. Penney"]),
    ("Medical", "EV", 70.00, ["Dr. Alvarez", "CVS Pharmacy", "Walgreens"]),
    ("Dental", "EV", 25.00, ["Smile Dental Group"]),
    ("Car Repair", "EV", 45.00, ["Midas", "Jiffy Lube", "Pep Boys"]),
    ("Gasoline", "EW", 32.00, ["Shell", "Exxon", "Chevron", "Mobil"]),
    ("Lunches", "EW", 25.00, ["Deli Corner", "Subway", "Cafeteria"]),
    ("Commuting", "EW", 18.50, ["Metro Transit", "Parking Garage"]),
    ("Allowance", "EW", 10.00, ["Cash"]),
    ("Day Care", "EW", 85.00, ["Little Stars Daycare"]),
    ("Pets", "EV", 30.00, ["PetSmart", "Animal Clinic"]),
    ("Gifts", "EV", 40.00, ["Hallmark", "Macy's", "Amazon"]),
    ("Charity", "EF", 25.00, ["United Way", "St. Mary's Church"]),
    ("Savings", "EF", 400.00, ["Savings Transfer"]),
    ("Vacation", "EV", 200.00, ["Delta Air Lines", "Holiday Inn"]),
    ("Christmas", "EV", 50.00, ["Toys R Us", "Walmart"]),
    ("Education", "EV", 60.00, ["Community College", "Barnes & Noble"]),
    ("Household", "EV", 45.00, ["Home Depot", "Lowe's", "Ace Hardware"]),
    ("Furniture", "EV", 30.00, ["IKEA", "Levitz"]),
    ("Subscript.", "EF", 22.50, ["Newsweek", "Reader's Digest"]),
    ("Internet", "EF", 29.99, ["CompuServe"]),
    ("Bank Fees", "EV", 8.00, ["First National Bank"]),
    ("Haircuts", "EV", 30.00, ["Supercuts"]),
    ("Taxes", "EF", 75.00, ["IRS", "County Treasurer"]),
    ("Dining Out", "EX", 0.0, ["Olive Garden", "Pizza Hut", "Chili's"]),
    ("Movies", "EX", 0.0, ["AMC Theatres", "Blockbuster Video"]),
    ("Hobbies", "EX", 0.0, ["Hobby Lobby", "Guitar Center"]),
    ("Sports", "EX", 0.0, ["YMCA", "Sports Authority"]),
    ("Books", "EX", 0.0, ["Borders Books", "Waldenbooks"]),
    ("Music", "EX", 0.0, ["Tower Records", "Sam Goody"]),
    ("Misc.", "EX", 0.0, ["Various"]),
]

# name (10), type, budgeted amount per payment, payer
INCOMES = [
    ("Salary", "IW", 640.00, "Acme Manufacturing"),
    ("Spouse Pay", "IB", 980.00, "County School District"),
    ("Side Jobs", "IW", 45.00, "Weekend carpentry"),
    ("Paper Rte.", "IW", 30.00, "Daily Herald"),
    ("Rent Inc.", "IM", 450.00, "Tenant, basement apt."),
    ("Child Sup.", "IS", 125.00, "Family Court"),
    ("Interest", "IM", 8.50, "First National Bank"),
    ("Tips", "IX", 0.0, "Restaurant tips"),
    ("Sales", "IX", 0.0, "Yard and swap sales"),
]

ITEMS = {
    "Rent": "Monthly rent", "Car Loan": "Loan payment", "Insurance": "Auto & home policy",
    "Phone": "Phone bill", "Cable TV": "Cable service", "Groceries": "Food & supplies",
    "Electric": "Electric bill", "Water": "Water & sewer", "Heating": "Gas bill",
}


# -- number and text conventions -----------------------------------------------------------

def plain(cents, blank=True):
    """Plain text of an amount held as whole cents: no trailing zeros, no zero before the
    point, a leading blank for 0 or more (unless blank is False)."""
    sign = "-" if cents < 0 else (" " if blank else "")
    c = abs(cents)
    whole, frac = divmod(c, 100)
    text = str(whole) if whole else ""
    if frac:
        text += ("." + "%02d" % frac).rstrip("0")
    return sign + (text or "0")


def typed(cents):
    """An amount as a user types it: whole dollars bare, otherwise two decimals."""
    return str(cents // 100) if cents % 100 == 0 else "%d.%02d" % divmod(cents, 100)


def fit(text, width):
    return (text + " " * width)[:width]


def csv_text(text):
    return '"' + text + '"\r\n'


def csv_number(cents):
    return plain(cents, blank=False) + "\r\n"


def csv_int(value):
    return str(value) + "\r\n"


def cents(dollars):
    return int(round(dollars * 100))


def record(receiving, ident, date, payee, item, amount, account):
    rec = (fit(receiving, 2) + fit(ident, 4) + fit(date, 6) + fit(payee, 25) + fit(item, 18)
           + fit(amount, 8) + fit(account, 2))
    assert len(rec) == 65
    return rec.encode("cp437")


def date_text(month, day):
    return "%02d/%02d " % (month, day)


def monthly_budget_cents(kind, budget):
    if kind in ("EF", "EV"):
        return cents(budget)
    if kind == "EW":
        return cents(budget * 52 / 12)
    return 0


def monthly_income_cents(kind, amount):
    return cents({"IW": amount * 52 / 12, "IB": amount * 26 / 12, "IS": amount * 2,
                  "IM": amount}.get(kind, 0))


# -- the year -------------------------------------------------------------------------------

class Year:
    """The postings of a year, in the order the user made them."""

    def __init__(self, rng):
        self.rng = rng
        self.balance = [0] * 41            # cents; 1..39 accounts, 40 Expendable
        self.debits = []                   # (record bytes, date key, account key)
        self.credits = []                  # (record bytes, date key, income)
        self.current_month = 0
        self.check_no = 1041
        self.income_budget = [0] + [cents(i[2]) for i in INCOMES]
        self.monthly_income = sum(monthly_income_cents(t, a) for _, t, a, _ in INCOMES)
        self.expendable_amount = self.monthly_income - sum(
            monthly_budget_cents(t, b) for _, t, b, _ in ACCOUNTS)
        # balances carried in from last year
        for i, (_, kind, budget, _) in enumerate(ACCOUNTS, start=1):
            if kind != "EX" and rng.random() < 0.8:
                self.balance[i] = cents(rng.uniform(-0.3, 1.5) * max(budget, 20))
        self.balance[40] = cents(rng.uniform(200, 900))

    # PostDebit of an ordinary debit: the account or the Expendable balance is charged.
    def debit(self, month, day, ident, payee, item, amount, account):
        kind = ACCOUNTS[account - 1][1] if account < 40 else "EX"
        self.balance[40 if kind == "EX" else account] -= amount
        self.debits.append((record("00", ident, date_text(month, day), payee, item,
                                   typed(amount), str(account)),
                            month * 100 + day, account))

    def begin_month(self, month):
        carried = list(self.balance)
        self.debits.append((record("  ", "-+-+", date_text(month, 1),
                                   "<<<Begin " + MONTHS[month - 1] + ">>>", "-" * 17, "0", ""),
                            month * 100 + 1, 0))
        for slot in range(1, 41):
            if carried[slot] == 0:
                continue
            name = "Expendable" if slot == 40 else ACCOUNTS[slot - 1][0]
            self.debits.append((record("%2d" % slot,
                                       "++++" if carried[slot] >= 0 else "----",
                                       date_text(month, 1), "<Previous Month Balance> ",
                                       name + " Account", plain(carried[slot]), ""),
                                month * 100 + 1, slot * 100))
        for i, (_, kind, budget, _) in enumerate(ACCOUNTS, start=1):
            self.balance[i] += monthly_budget_cents(kind, budget)
        self.balance[40] += self.expendable_amount
        self.current_month = month

    # PostCredit: the difference from the budgeted amount moves into the Expendable balance
    # and is noted in debits.dat.
    def credit(self, month, day, income, amount, item):
        name, kind, _, payer = INCOMES[income - 1]
        difference = amount if kind == "IX" else amount - self.income_budget[income]
        self.balance[40] += difference
        key = month * 100 + day
        self.credits.append((record("99", "++++", date_text(month, day), payer, item,
                                    typed(amount), str(income)), key, income))
        if difference > 0:
            self.debits.append((record("99", "****", date_text(month, day),
                                       'Added to "Expendable"', 'From "%s"' % name,
                                       plain(difference), "+"), key, 4099))
        elif difference < 0:
            self.debits.append((record("00", "****", date_text(month, day),
                                       '"%s" Deficit' % name, "Debit", plain(-difference),
                                       "40"), key, 40))

    def transfer(self, month, day, source, target, amount):
        def name(a):
            return "Expendable" if a == 40 else ACCOUNTS[a - 1][0]
        self.balance[source] -= amount
        self.balance[target] += amount
        self.debits.append((record("%02d" % target, "****", date_text(month, day),
                                   'Transfer to "%s"' % name(target), 'From "%s"' % name(source),
                                   typed(amount), str(source)),
                            month * 100 + day, source + 100 * target))


def credit_days(kind, month, phase):
    """The days of a month on which a scheduled income is paid."""
    days = DAYS[month - 1]
    day_of_year = sum(DAYS[:month - 1])
    if kind in ("IW", "IB"):
        step = 7 if kind == "IW" else 14
        first = (phase - day_of_year) % step + 1
        return list(range(first, days + 1, step))
    if kind == "IS":
        return [1, 15]
    if kind == "IM":
        return [min(days, 2 + phase)]
    return []


def plan_credits(rng):
    """(day, income) of every deposit of each month: the scheduled incomes on their days and
    unscheduled ones, spread over the year, to make 500."""
    plan = {m: [] for m in range(1, 13)}
    for income, (_, kind, _, _) in enumerate(INCOMES, start=1):
        for month in range(1, 13):
            plan[month] += [(day, income) for day in credit_days(kind, month, income)]
    unscheduled = CREDIT_CAPACITY - sum(len(p) for p in plan.values())
    assert unscheduled > 0
    for n in range(unscheduled):
        month = n % 12 + 1
        plan[month].append((rng.randint(1, DAYS[month - 1]), rng.choice([8, 8, 9])))
    return plan


def credit_amount(year, income, rng):
    _, kind, _, _ = INCOMES[income - 1]
    budget = year.income_budget[income]
    if kind == "IX":
        return cents(rng.uniform(12, 70))
    if income in (3, 4) and rng.random() < 0.6:  # side jobs and the paper route vary
        return max(100, budget + cents(rng.uniform(-20, 25)))
    if income == 1 and rng.random() < 0.25:  # overtime
        return budget + cents(rng.uniform(40, 160))
    return budget


class Spending:
    """The household's own debits: each fixed account paid once a month, the others drawn
    at random, with amounts that spend about the month's budget (for the "EX" sub-accounts
    and account 40: about what flows into the Expendable balance)."""

    def __init__(self, year, per_month):
        self.accounts, self.weights = [], []
        for number, (name, kind, _, _) in enumerate(ACCOUNTS, start=1):
            if kind == "EF":
                continue
            weight = {"EV": 1.0, "EW": 2.0, "EX": 3.0}[kind]
            if name in ("Groceries", "Gasoline", "Lunches"):
                weight = 6.0
            self.accounts.append(number)
            self.weights.append(weight)
        self.accounts.append(40)
        self.weights.append(3.0)
        self.fixed = [n for n, a in enumerate(ACCOUNTS, start=1) if a[1] == "EF"]
        drawn = per_month - len(self.fixed)
        total = sum(self.weights)
        self.expected = {a: drawn * w / total for a, w in zip(self.accounts, self.weights)}
        expendable_count = sum(self.expected[a] for a in self.accounts
                               if a == 40 or ACCOUNTS[a - 1][1] == "EX")
        inflow = year.expendable_amount + cents(41) * 22  # the month's tips and sales
        self.expendable_debit = inflow / expendable_count

    def fixed_debits(self, rng, days):
        out = []
        for number in self.fixed:
            name, _, budget, payees = ACCOUNTS[number - 1]
            amount = cents(budget) if rng.random() < 0.8 else cents(budget * rng.uniform(0.8, 1.1))
            day = min(days, 1 + (number * 3) % 27)
            out.append((day, number, payees[0], ITEMS.get(name, name), amount))
        return out

    def drawn_debit(self, rng, days):
        account = rng.choices(self.accounts, weights=self.weights)[0]
        day = rng.randint(1, days)
        if account == 40:
            return (day, 40, rng.choice(["Cash", "ATM Withdrawal", "Corner store"]), "Misc.",
                    max(100, int(self.expendable_debit * rng.uniform(0.5, 1.5))))
        name, kind, budget, payees = ACCOUNTS[account - 1]
        if kind == "EX":
            mean = self.expendable_debit
        else:
            mean = monthly_budget_cents(kind, budget) / self.expected[account]
        return (day, account, rng.choice(payees), ITEMS.get(name, name),
                max(100, int(mean * rng.uniform(0.5, 1.5))))


def build(fraction, seed):
    """The year up to `fraction` of the debit capacity, as the user posted it."""
    rng = random.Random(seed)
    year = Year(rng)
    target = round(DEBIT_CAPACITY * fraction)
    credit_plan = plan_credits(rng)
    transfers_per_month = 3
    most_begin_entries = 1 + sum(1 for a in ACCOUNTS if a[1] != "EX") + 1
    notes_estimate = 30
    own_per_month = (DEBIT_CAPACITY // 12 - most_begin_entries - notes_estimate
                     - transfers_per_month)
    spending = Spending(year, own_per_month)
    memorized, memo_credits = {}, {}

    for month in range(1, 13):
        begin_entries = 1 + sum(1 for b in year.balance[1:] if b != 0)
        if len(year.debits) + begin_entries > target:
            break
        year.begin_month(month)
        days = DAYS[month - 1]
        credits = []
        for day, income in credit_plan[month]:
            amount = credit_amount(year, income, rng)
            item = "Payment" if INCOMES[income - 1][1] != "IX" else rng.choice(
                ["Deposit", "Job", "Sale", "Cash tips"])
            credits.append((day, 0, ("credit", income, amount, item)))
        notes = sum(1 for _, _, (_, income, amount, _) in credits
                    if INCOMES[income - 1][1] == "IX" or amount != year.income_budget[income])
        transfers = []
        for _ in range(transfers_per_month):
            source, receiver = rng.sample(list(range(1, 33)) + [40], 2)
            transfers.append((rng.randint(5, days), 2,
                              ("transfer", source, receiver,
                               cents(rng.choice([10, 20, 25, 40, 50, 75])))))
        own = own_per_month
        if month == 12:  # the last month fills the index
            own = DEBIT_CAPACITY - len(year.debits) - notes - len(transfers)
        debits = spending.fixed_debits(rng, days)
        debits += [spending.drawn_debit(rng, days) for _ in range(own - len(debits))]
        debits = [(d[0], 1, ("debit",) + tuple(d[1:])) for d in debits]
        for day, _, event in sorted(credits + transfers + debits, key=lambda e: (e[0], e[1])):
            what = event[0]
            if what == "credit":
                _, income, amount, item = event
                kind = INCOMES[income - 1][1]
                needs = 1 if kind == "IX" or amount != year.income_budget[income] else 0
                if len(year.debits) + needs > target:
                    return year, memorized, memo_credits
                year.credit(month, day, income, amount, item)
                if kind != "IX" and income not in memo_credits:
                    memo_credits[income] = (INCOMES[income - 1][3], item,
                                            year.income_budget[income])
                continue
            if len(year.debits) + 1 > target:
                return year, memorized, memo_credits
            if what == "transfer":
                _, source, receiver, amount = event
                year.transfer(month, day, source, receiver, amount)
                continue
            _, account, payee, item, amount = event
            if account < 40 and ACCOUNTS[account - 1][1] == "EF":
                ident = str(year.check_no)  # the bills are paid by check
                year.check_no += 1
            elif rng.random() < 0.15:
                ident = str(year.check_no)
                year.check_no += 1
            else:
                ident = "...."
            year.debit(month, day, ident, payee, item, amount, account)
            if account < 40 and account not in memorized and rng.random() < 0.4:
                memorized[account] = (payee, item, amount)
    return year, memorized, memo_credits


def sort_index(entries):
    """The month-index sort of the program (a shell sort on the date key)."""
    n = len(entries)
    gap = n // 2
    while gap > 0:
        for i in range(gap, n):
            b = i - gap + 1
            while b >= 1:
                if entries[b - 1][0] > entries[b + gap - 1][0]:
                    entries[b - 1], entries[b + gap - 1] = entries[b + gap - 1], entries[b - 1]
                else:
                    break
                b -= gap
        gap //= 2
    return entries


def write_files(out, year, memorized, memo_credits):
    os.makedirs(out, exist_ok=True)

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode("cp437"))

    config = csv_int(1) + csv_text("3.0") + csv_int(len(ACCOUNTS))
    for name, kind, budget, _ in ACCOUNTS:
        config += csv_text(fit(name, 10)) + csv_text(kind) + csv_number(cents(budget))
    config += csv_int(len(INCOMES))
    for name, kind, amount, _ in INCOMES:
        config += csv_text(fit(name, 10)) + csv_text(kind) + csv_number(cents(amount))
    config += csv_number(year.monthly_income) + csv_number(year.expendable_amount)
    config += csv_int(0) + csv_int(0)
    write("$config.dat", config)

    balances = "".join(csv_number(year.balance[i] if i <= 39 else year.balance[40])
                       for i in range(1, 41))
    write("$account.bal", balances + csv_int(year.current_month))

    write("debits.dat", b"".join(r for r, _, _ in year.debits))
    write("credits.dat", b"".join(r for r, _, _ in year.credits))

    def index(rows):
        entries = sort_index([(key, account, n) for n, (_, key, account) in
                              enumerate(rows, start=1)])
        text = csv_int(len(entries))
        for key, account, n in entries:
            text += csv_int(key) + csv_int(account) + csv_int(n)
        return text

    write("debits.idx", index(year.debits))
    write("credits.idx", index(year.credits))

    memos = ""
    for i in range(1, 40):
        payee, item, amount = memorized.get(i, ("", "", 0))
        memos += csv_text(payee) + csv_text(item) + csv_number(amount)
    for j in range(1, 10):
        payer, item, amount = memo_credits.get(j, ("", "", 0))
        memos += csv_text(payer) + csv_text(item) + csv_number(amount)
    write("$account.inf", memos)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--fraction", type=float, default=1.0)
    parser.add_argument("--seed", type=int, default=1993)
    args = parser.parse_args(argv)
    if not 0 < args.fraction <= 1:
        parser.error("--fraction must lie in (0, 1]")
    year, memorized, memo_credits = build(args.fraction, args.seed)
    write_files(args.out, year, memorized, memo_credits)
    print("%s: %d debit and %d credit records, month %d begun" %
          (args.out, len(year.debits), len(year.credits), year.current_month))


if __name__ == "__main__":
    main(sys.argv[1:])
