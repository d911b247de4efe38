// The full year's generator: system parameters, charts and journals of the
// trading companies, written into the core's tables and committed.
#include "bench/full_year.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/b02/b02.h"
#include "core/contract.h"
#include "core/frame.h"
#include "core/process.h"
#include "examples/yeargen.h"
#include "runtime/common/common.h"

namespace mq::bench {

namespace {

using core::CoreState;
using core::state;

// Sizes of the full year: the rows in use at capacity (each table keeps its
// last row as the scratch row of a save).
constexpr int64_t kParameterRows = 98;
// Accounts and journal entries of each trading company in the full year,
// largest first; smaller years share theirs out in the same proportions.
constexpr std::array<int64_t, kTradingCompanies> kCompanyAccounts = {240, 170, 140, 120,
                                                                     110, 90,  80,  73};
constexpr std::array<int64_t, kTradingCompanies> kCompanyEntries = {1300, 800, 600, 450,
                                                                    350,  250, 200, 145};
// The least a company takes: its chart's fixed frame and a few lines, and
// the entries that every company's year holds.
constexpr int64_t kLeastAccounts = 68;
constexpr int64_t kLeastEntries = 120;
// Company rows beyond the trading companies (shelf companies without books)
// and the group rows after them: 3 + 60 + 35 = 98 rows.
constexpr int64_t kLastCompany = 60;
constexpr int64_t kLastGroup = 95;
static_assert(3 + kLastCompany + (kLastGroup - kGroup + 1) == kParameterRows);
// An account's enquiry holds 1,024 lines; the generator keeps every account
// of a company well inside that, so that every enquiry, listing and end of
// year over the year runs to its end.
constexpr int64_t kMaxEntriesPerAccount = 900;

// Fixed accounts of every chart.
constexpr int64_t kBank = 11010;
constexpr int64_t kPettyCash = 11020;
constexpr int64_t kTermDeposit = 11030;
constexpr int64_t kDebtors = 11190;
constexpr int64_t kStock = 11300;
constexpr int64_t kPlant = 12100;
constexpr int64_t kPlantDepn = 12110;
constexpr int64_t kVehicles = 12200;
constexpr int64_t kVehicleDepn = 12210;
constexpr int64_t kShares = 12500;
constexpr int64_t kCreditors = 21190;
constexpr int64_t kGSTAccount = 21500;
constexpr int64_t kPAYG = 21600;
constexpr int64_t kLoan = 22000;
constexpr int64_t kCapital = 31000;
constexpr int64_t kRetained = 32000;
constexpr int64_t kOpeningStock = 50100;
constexpr int64_t kPurchases = 50200;
constexpr int64_t kFreight = 50250;
constexpr int64_t kClosingStock = 50300;
constexpr int64_t kInterestReceived = 52100;
constexpr int64_t kDividends = 52200;
constexpr int64_t kWages = 53100;
constexpr int64_t kSuper = 53110;
constexpr int64_t kRent = 53200;
constexpr int64_t kElectricity = 53300;
constexpr int64_t kFuel = 53410;
constexpr int64_t kRepairs = 53420;
constexpr int64_t kDepreciation = 53500;
constexpr int64_t kLoanInterest = 53600;
constexpr int64_t kNetProfit = 59000;

// ---- A fixed pseudo-random sequence (splitmix64), the same on every run.

class Sequence {
 public:
  explicit Sequence(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int64_t below(int64_t n) { return static_cast<int64_t>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // An amount in cents between lo and hi dollars, spread evenly over the
  // orders of magnitude as invoice amounts are; a quarter of them round.
  int64_t amount(double lo, double hi) {
    double u = static_cast<double>(next() >> 11) / 9007199254740992.0;
    double dollars = lo * std::pow(hi / lo, u);
    if (chance(25)) return std::max<int64_t>(100, static_cast<int64_t>(dollars / 10) * 1000);
    return std::max<int64_t>(1, std::llround(dollars * 100));
  }
  template <typename T>
  const T& pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(below(static_cast<int64_t>(v.size())))];
  }

 private:
  uint64_t state_;
};

// ---- Names.

const std::vector<std::string_view> kSurnames = {
    "Harlow",  "Quinn",     "Ashby",     "Bellamy",  "Carrick",   "Dunmore", "Ellery",  "Fairholm",
    "Garside", "Holloway",  "Inglis",    "Jarrett",  "Kestrel",   "Lowther", "Marsden", "Northcott",
    "Oakley",  "Pemberton", "Radcliffe", "Strang",   "Thornbury", "Upton",   "Varley",  "Whitcombe",
    "Yardley", "Aldridge",  "Brennan",   "Cottrell", "Dalgety",   "Everard"};
const std::vector<std::string_view> kForms = {"Pty Ltd",  "& Sons",   "Trading",  "Holdings",
                                              "Partners", "Supplies", "Services", "Co"};
const std::vector<std::string_view> kProducts = {
    "Consulting",   "Hardware", "Software",   "Repairs", "Freight",   "Training",
    "Catering",     "Cleaning", "Printing",   "Timber",  "Steel",     "Paint",
    "Fittings",     "Seeds",    "Fertiliser", "Produce", "Livestock", "Wool",
    "Machinery",    "Spares",   "Tyres",      "Fuel",    "Hire",      "Design",
    "Installation", "Licences", "Support",    "Surveys", "Transport", "Storage"};
const std::vector<std::string_view> kExpenses = {
    "Advertising",   "Bank Charges",    "Cleaning",      "Computer Costs",  "Consultancy",
    "Freight Out",   "Insurance",       "Legal Fees",    "Licences",        "Postage",
    "Printing",      "Protective Gear", "Repairs",       "Security",        "Stationery",
    "Subscriptions", "Telephone",       "Tools",         "Training",        "Travel",
    "Uniforms",      "Water",           "Waste Removal", "Accounting Fees", "Audit Fees",
    "Donations",     "Entertainment",   "Hire of Plant", "Internet",        "Land Tax",
    "Council Rates", "Staff Amenities", "Parking",       "Tolls",           "Software"};
const std::vector<std::string_view> kPlaces = {
    "Northern",  "Southern", "Eastern", "Western",   "Coastal", "Valley", "Highland",
    "Riverside", "Harbour",  "Central", "Tableland", "Lakes",   "Range",  "Plains"};

std::string numbered(std::string_view text, int64_t n) {
  return std::string(text) + " " + std::to_string(n);
}

// The i-th name of a list, numbered once the list is used up.
std::string nth(const std::vector<std::string_view>& names, int64_t i) {
  auto count = static_cast<int64_t>(names.size());
  std::string name(names[static_cast<size_t>(i % count)]);
  return i < count ? name : numbered(name, i / count + 1);
}

std::string partyName(int64_t i) {
  auto surnames = static_cast<int64_t>(kSurnames.size());
  return std::string(kSurnames[static_cast<size_t>(i % surnames)]) + " " +
         std::string(kForms[static_cast<size_t>((i / surnames + i) % kForms.size())]);
}

// ---- Dates of the year.

struct Date {
  int year, month, day;
};

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}
// Day of the week, 0 Sunday (Sakamoto).
int weekday(Date d) {
  static constexpr int kT[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = d.month < 3 ? d.year - 1 : d.year;
  return (y + y / 4 - y / 100 + y / 400 + kT[d.month - 1] + d.day) % 7;
}
std::string dateText(Date d) {
  return yeargen::dateText(d.year, d.month, d.day);
}
// Month m of the year (0 = July of the first calendar year).
Date monthDay(int64_t finYear, int m, int day) {
  int month = 7 + m;
  int year = static_cast<int>(finYear) - 1;
  if (month > 12) {
    month -= 12;
    ++year;
  }
  return {year, month, std::min(day, daysIn(year, month))};
}

// Business days of the year, and of the first fortnight after it.
std::vector<std::string> businessDays(int64_t finYear, bool afterYear) {
  std::vector<std::string> days;
  for (int m = afterYear ? 12 : 0; m < (afterYear ? 13 : 12); ++m) {
    Date first = monthDay(finYear, m, 1);
    int last = afterYear ? 15 : daysIn(first.year, first.month);
    for (int day = 1; day <= last; ++day) {
      Date d{first.year, first.month, day};
      int w = weekday(d);
      if (w != 0 && w != 6) days.push_back(dateText(d));
    }
  }
  return days;
}

// ---- Charts.

using Account = yeargen::AccountRow;

struct Chart {
  std::vector<Account> accounts;
  std::vector<int64_t> debtors, creditors, sales, expenses;
  std::map<int64_t, int64_t> controlOf;
};

// The chart of a company with `total` accounts: a fixed frame of headings,
// totals and special accounts, with as many debtors, creditors, sales lines
// and expense lines between them as make up the total.
Chart makeChart(int64_t total) {
  constexpr int64_t kFrame = 64;
  int64_t extra = total - kFrame;
  int64_t debtors = std::clamp<int64_t>(extra * 35 / 100, 1, 89);
  int64_t creditors = std::clamp<int64_t>(extra * 25 / 100, 1, 89);
  int64_t sales = std::clamp<int64_t>(extra * 10 / 100, 1, 89);
  int64_t expenses = extra - debtors - creditors - sales;

  Chart c;
  auto add = [&](int64_t n, std::string d, std::string_view type, int f2, int f3, int f4,
                 std::string_view ind, int64_t control = 0) {
    c.accounts.push_back({n, std::move(d), type, f2, f3, f4, ind, control});
    c.controlOf[n] = control;
  };
  add(10000, "ASSETS", "X ", 1, 1, 1, "DR");
  add(10010, "Reset level 1", "C ", 1, 1, 1, "DR");
  add(11000, "Current Assets", "X ", 2, 1, 1, "DR");
  add(kBank, "Cash at Bank", "A ", 3, 1, 1, "DR");
  add(kPettyCash, "Petty Cash", "A ", 3, 1, 1, "DR");
  add(kTermDeposit, "Term Deposit", "A ", 3, 1, 1, "DR");
  for (int64_t i = 0; i < debtors; ++i) {
    add(11101 + i, "Debtor - " + partyName(i), "A ", 4, 1, 1, "DR", kDebtors);
    c.debtors.push_back(11101 + i);
  }
  add(kDebtors, "Trade Debtors", "A ", 3, 1, 1, "DR", core::kControlAccount);
  add(kStock, "Stock on Hand", "AS", 3, 1, 1, "DR");
  add(11900, "Total Current Assets", "T ", 2, 2, 1, "DR");
  add(12000, "Reset level 1", "C ", 1, 1, 1, "DR");
  add(12010, "Non-current Assets", "X ", 2, 1, 1, "DR");
  add(kPlant, "Plant and Equipment", "A ", 3, 1, 1, "DR");
  c.accounts.back().depreciation = 20;
  add(kPlantDepn, "Less Accum. Depn Plant", "DA", 3, 1, 1, "DR");
  add(kVehicles, "Motor Vehicles", "A ", 3, 1, 1, "DR");
  c.accounts.back().depreciation = 25;
  add(kVehicleDepn, "Less Accum. Depn Vehicles", "DA", 3, 1, 1, "DR");
  add(kShares, "Shares in Listed Companies", "A ", 3, 1, 1, "DR");
  c.accounts.back().unitPrice = 123400;
  add(12900, "Total Non-current Assets", "T ", 2, 2, 1, "DR");
  add(13000, "TOTAL ASSETS", "T ", 1, 3, 2, "DR");
  add(20000, "Reset level 1", "C ", 1, 1, 1, "CR");
  add(20001, "Reset level 2", "C ", 1, 1, 2, "CR");
  add(20010, "LIABILITIES", "X ", 1, 1, 1, "CR");
  for (int64_t i = 0; i < creditors; ++i) {
    add(21101 + i, "Creditor - " + partyName(i + 7), "A ", 4, 1, 1, "CR", kCreditors);
    c.creditors.push_back(21101 + i);
  }
  add(kCreditors, "Trade Creditors", "A ", 3, 1, 1, "CR", core::kControlAccount);
  add(kGSTAccount, "GST Clearing", "A ", 3, 1, 1, "CR");
  add(kPAYG, "PAYG Withholding", "A ", 3, 1, 1, "CR");
  add(kLoan, "Bank Loan", "AB", 3, 1, 1, "CR");
  add(22900, "Total Liabilities", "T ", 2, 2, 1, "CR");
  add(30000, "Reset level 1", "C ", 1, 1, 1, "CR");
  add(30010, "EQUITY", "X ", 1, 1, 1, "CR");
  add(kCapital, "Share Capital", "CA", 3, 1, 1, "CR");
  add(kRetained, "Retained Profits", "PA", 3, 1, 1, "CR");
  add(32900, "Total Equity", "T ", 2, 2, 1, "CR");
  add(33000, "TOTAL LIABILITIES AND EQUITY", "T ", 1, 3, 2, "CR");
  add(39999, "DIFFERENCE", "BA", 1, 4, 3, "DR");
  add(40000, "TRADING", "X ", 1, 1, 1, "CR");
  add(40010, "Reset level 1", "C ", 1, 1, 1, "CR");
  add(41000, "Sales", "X ", 2, 1, 1, "CR");
  for (int64_t i = 0; i < sales; ++i) {
    add(41010 + 10 * i, "Sales - " + nth(kProducts, i), "A ", 3, 1, 1, "CR");
    c.sales.push_back(41010 + 10 * i);
  }
  add(41900, "Total Sales", "T ", 2, 2, 1, "CR");
  add(50000, "Reset level 1", "C ", 1, 1, 1, "DR");
  add(50010, "Less Cost of Sales", "X ", 2, 1, 1, "DR");
  add(kOpeningStock, "Opening Stock", "TO", 3, 1, 1, "DR");
  add(kPurchases, "Purchases", "A ", 3, 1, 1, "DR");
  add(kFreight, "Freight Inwards", "A ", 3, 1, 1, "DR");
  add(kClosingStock, "Closing Stock", "TC", 3, 1, 1, "DR");
  add(50900, "Cost of Sales", "T ", 2, 2, 1, "DR");
  add(51000, "GROSS PROFIT", "T ", 1, 3, 2, "CR");
  add(51010, "Reset level 1", "C ", 1, 1, 1, "CR");
  add(51020, "Reset level 2", "C ", 1, 1, 2, "CR");
  add(52000, "Other Income", "X ", 1, 1, 1, "CR");
  add(kInterestReceived, "Interest Received", "A ", 2, 2, 1, "CR");
  add(kDividends, "Dividends Received", "A ", 2, 2, 1, "CR");
  add(52900, "Total Other Income", "T ", 1, 3, 2, "CR");
  add(53000, "Reset level 2", "C ", 1, 1, 2, "DR");
  add(53010, "Expenses", "X ", 1, 1, 1, "DR");
  add(kWages, "Wages", "A ", 2, 2, 1, "DR");
  add(kSuper, "Superannuation", "A ", 2, 2, 1, "DR");
  add(kRent, "Rent", "A ", 2, 2, 1, "DR");
  add(kElectricity, "Electricity", "A ", 2, 2, 1, "DR");
  add(kFuel, "Motor Vehicle - Fuel", "A ", 3, 2, 1, "DR", 53490);
  add(kRepairs, "Motor Vehicle - Repairs", "A ", 3, 2, 1, "DR", 53490);
  add(53490, "Motor Vehicle Expenses", "A ", 2, 2, 1, "DR", core::kControlAccount);
  add(kDepreciation, "Depreciation", "A ", 2, 2, 1, "DR");
  add(kLoanInterest, "Interest on Loan", "A ", 2, 2, 1, "DR");
  for (int64_t i = 0; i < expenses; ++i) {
    add(54010 + 10 * i, nth(kExpenses, i), "A ", 2, 2, 1, "DR");
    c.expenses.push_back(54010 + 10 * i);
  }
  add(55900, "Total Expenses", "T ", 1, 3, 2, "DR");
  add(kNetProfit, "NET PROFIT", "PL", 1, 4, 3, "CR");
  std::sort(c.accounts.begin(), c.accounts.end(),
            [](const Account& a, const Account& b) { return a.number < b.number; });
  return c;
}

// ---- Journals.

// The accounts of an entry's GST share, as the journal's save splits it off.
core::GSTSides gstSidesOf(int64_t dr, int64_t cr) {
  return core::gstSides(dr, cr, kGSTAccount);
}

using Entry = yeargen::EntryRow;

class Journal {
 public:
  Journal(int64_t company, int64_t finYear, const Chart& chart, int64_t target)
      : company_(company),
        chart_(chart),
        target_(target),
        seq_(0x5EEDull * 977 + static_cast<uint64_t>(company)),
        days_(businessDays(finYear, false)),
        lateDays_(businessDays(finYear, true)),
        finYear_(finYear) {}

  std::vector<Entry> build();

 private:
  int64_t rows(const Entry& e) const { return e.gst ? 2 : 1; }
  // The rows of the entry on each account it touches.
  std::map<int64_t, int64_t> touches(const Entry& e) const {
    std::map<int64_t, int64_t> t;
    auto row = [&t](int64_t dr, int64_t cr) {
      ++t[dr];
      if (cr != dr) ++t[cr];
    };
    row(e.dr, e.cr);
    if (e.gst) {
      const core::GSTSides sides = gstSidesOf(e.dr, e.cr);
      row(sides.dr, sides.cr);
    }
    return t;
  }
  // Adds the entry when it still fits the company's share of the journal
  // and keeps each account's entries within its enquiry.
  bool post(Entry e) {
    if (rowCount_ + rows(e) > target_) return false;
    std::map<int64_t, int64_t> t = touches(e);
    for (auto [acct, n] : t) {
      if (uses_[acct] + n > kMaxEntriesPerAccount) return false;
    }
    for (auto [acct, n] : t) uses_[acct] += n;
    rowCount_ += rows(e);
    entries_.push_back(std::move(e));
    return true;
  }
  Entry entry(const std::string& date, int64_t dr, int64_t cr, std::string description,
              int64_t value, std::string reference = "", bool gst = false) {
    Entry e;
    e.date = date;
    e.dr = dr;
    e.cr = cr;
    e.description = std::move(description);
    e.value = value;
    e.reference = std::move(reference);
    e.gst = gst;
    return e;
  }
  std::string ref(std::string_view prefix) {
    return std::string(prefix) + std::to_string(++refNo_);
  }
  void openingBalances();
  void scheduled();
  void trade(const std::vector<std::string>& days, int64_t end);
  void yearEnd();
  void randomTransaction(const std::string& date);

  int64_t company_;
  const Chart& chart_;
  int64_t target_;
  Sequence seq_;
  std::vector<std::string> days_, lateDays_;
  int64_t finYear_;
  std::vector<Entry> entries_;
  std::map<int64_t, int64_t> uses_;
  // Open invoices and bills (debtor or creditor, gross amount), oldest first.
  std::deque<std::pair<int64_t, int64_t>> openInvoices_, openBills_;
  int64_t rowCount_ = 0;
  int64_t refNo_ = 1000;
};

// The balances brought forward on 1 July against the capital account, as
// the end of year posts them.
void Journal::openingBalances() {
  std::string first = dateText(monthDay(finYear_, 0, 1));
  auto opening = [&](int64_t acct, int64_t cents, bool debit) {
    Entry e = entry(first, debit ? acct : kCapital, debit ? kCapital : acct, "Opening Balance",
                    cents, "OpeningBal");
    e.time = "12:00:01";
    post(std::move(e));
  };
  opening(kBank, seq_.amount(20000, 250000), true);
  opening(kTermDeposit, seq_.amount(50000, 500000), true);
  opening(kStock, seq_.amount(10000, 200000), true);
  opening(kPlant, seq_.amount(30000, 900000), true);
  opening(kVehicles, seq_.amount(20000, 150000), true);
  opening(kShares, seq_.amount(10000, 300000), true);
  opening(kLoan, seq_.amount(50000, 800000), false);
  for (size_t i = 0; i < chart_.debtors.size(); i += 3) {
    opening(chart_.debtors[i], seq_.amount(200, 20000), true);
  }
  for (size_t i = 0; i < chart_.creditors.size(); i += 4) {
    opening(chart_.creditors[i], seq_.amount(200, 15000), false);
  }
}

// Entries that fall on fixed days: rent, wages, loan, depreciation, interest,
// GST payments, dividends.
void Journal::scheduled() {
  // Wages, rent and the loan grow with the business.
  const double size = std::max(0.2, static_cast<double>(target_) / kCompanyEntries[0]);
  auto sized = [&](double lo, double hi) { return seq_.amount(lo * size, hi * size); };
  const int64_t rent = std::llround(2500 * size) * 100;
  const int64_t repayment = std::llround(1800 * size) * 100;
  for (int m = 0; m < 12; ++m) {
    std::string first = dateText(monthDay(finYear_, m, 1));
    std::string mid = dateText(monthDay(finYear_, m, 14));
    std::string last = dateText(monthDay(finYear_, m, 28));
    post(entry(first, kRent, kBank, "Rent", rent, "DD", true));
    post(entry(mid, kWages, kBank, "Wages - first fortnight", sized(2000, 9000), "EFT"));
    post(entry(last, kWages, kBank, "Wages - second fortnight", sized(2000, 9000), "EFT"));
    post(entry(last, kWages, kPAYG, "PAYG withheld", sized(400, 2000), "PAYG"));
    post(entry(last, kLoan, kBank, "Loan repayment", repayment, "DD"));
    post(entry(last, kLoanInterest, kBank, "Loan interest", sized(400, 3000), "DD"));
    post(entry(last, kBank, kInterestReceived, "Interest on term deposit", seq_.amount(50, 900),
               "BANK"));
    if (m % 3 == 2) {
      post(entry(last, kSuper, kBank, "Superannuation guarantee", sized(2000, 15000), "SG"));
      post(entry(last, kElectricity, kBank, "Electricity account", sized(300, 4000), ref("EL"),
                 true));
      post(entry(mid, kGSTAccount, kBank, "GST - quarterly activity", sized(1000, 20000), "BAS"));
      post(entry(mid, kPAYG, kBank, "PAYG - quarterly activity", sized(1500, 25000), "BAS"));
    }
    if (m % 6 == 2) {
      Entry e = entry(mid, kBank, kDividends, "Dividend - listed shares", seq_.amount(500, 8000),
                      ref("DIV"));
      e.units = 1000 + seq_.below(20000);
      e.tranType = 2;
      e.invAcct = kShares;
      e.parcel = 1 + seq_.below(5);
      e.grouping = 1;
      e.franked = e.value * 7 / 10;
      e.imputed = e.franked * 3 / 7;
      e.unitPrice = 50000 + seq_.below(400000);
      e.sReference = "ASX";
      post(std::move(e));
    }
    if (m != 11) {
      post(entry(last, kDepreciation, kPlantDepn, "Depreciation - plant", seq_.amount(500, 5000),
                 "JNL"));
      post(entry(last, kDepreciation, kVehicleDepn, "Depreciation - vehicles",
                 seq_.amount(300, 3000), "JNL"));
    }
  }
}

// One transaction of the daily trade, of a kind drawn by its frequency.
// Receipts and payments settle the oldest open invoice or bill of a debtor
// or creditor. A kind that would take an account past its share falls back
// to one that does not touch the bank.
void Journal::randomTransaction(const std::string& date) {
  int64_t kind = seq_.below(100);
  auto invoice = [&](int64_t debtor) {
    std::string number = ref("INV-");
    int64_t gross = seq_.amount(150, 15000);
    if (!post(entry(date, debtor, seq_.pick(chart_.sales), "Invoice " + number, gross, number,
                    true))) {
      return false;
    }
    openInvoices_.emplace_back(debtor, gross);
    return true;
  };
  auto bill = [&](int64_t account, int64_t creditor, std::string_view text, int64_t gross) {
    if (!post(entry(date, account, creditor, std::string(text), gross, ref("PO"), true))) {
      return false;
    }
    openBills_.emplace_back(creditor, gross);
    return true;
  };
  // Settles the oldest open invoice (a receipt) or bill (a payment).
  auto settle = [&](bool receipt) {
    std::deque<std::pair<int64_t, int64_t>>& open = receipt ? openInvoices_ : openBills_;
    if (open.empty()) return false;
    auto [party, gross] = open.front();
    Entry e = receipt ? entry(date, kBank, party, "Receipt - thank you", gross, ref("REC"))
                      : entry(date, party, kBank, "Payment to supplier", gross, ref("CHQ"));
    if (!post(std::move(e))) return false;
    open.pop_front();
    return true;
  };
  bool done = false;
  if (kind < 22) {
    done = invoice(seq_.pick(chart_.debtors));
  } else if (kind < 36) {
    done = post(entry(date, kBank, seq_.pick(chart_.sales), "Cash sale", seq_.amount(50, 5000),
                      ref("CS"), true));
  } else if (kind < 54) {
    done = settle(true);
  } else if (kind < 64) {
    done = bill(kPurchases, seq_.pick(chart_.creditors), "Stock purchase", seq_.amount(300, 9000));
  } else if (kind < 74) {
    done = settle(false);
  } else if (kind < 86) {
    done = post(entry(date, seq_.pick(chart_.expenses), kBank, "Paid - account",
                      seq_.amount(20, 1500), ref("EX"), true));
  } else if (kind < 92) {
    int64_t vehicle = seq_.chance(70) ? kFuel : kRepairs;
    done = post(entry(date, vehicle, seq_.chance(50) ? kPettyCash : kBank,
                      vehicle == kFuel ? "Fuel" : "Vehicle service", seq_.amount(40, 800),
                      ref("MV"), true));
  } else if (kind < 96) {
    done =
        bill(kFreight, seq_.pick(chart_.creditors), "Freight on purchases", seq_.amount(50, 1200));
  } else {
    done =
        post(entry(date, kPettyCash, kBank, "Petty cash top-up", seq_.amount(100, 500), ref("PC")));
  }
  if (done) return;
  // Away from the bank: a credit sale or a purchase on account.
  if (seq_.chance(50)) {
    invoice(seq_.pick(chart_.debtors));
  } else {
    bill(kPurchases, seq_.pick(chart_.creditors), "Stock purchase", seq_.amount(300, 9000));
  }
}

// The trade of `days` in date order, spread evenly over them, until the
// company's journal holds `end` rows.
void Journal::trade(const std::vector<std::string>& days, int64_t end) {
  const int64_t start = rowCount_;
  const auto count = static_cast<int64_t>(days.size());
  for (int64_t d = 0; d < count; ++d) {
    const std::string& date = days[static_cast<size_t>(d)];
    const int64_t dayEnd = d + 1 == count ? end : start + (end - start) * (d + 1) / count;
    for (int64_t tries = 0; rowCount_ < dayEnd && tries < 1000; ++tries) {
      if (dayEnd - rowCount_ == 1) {
        // One row left: a sale without GST.
        post(entry(date, seq_.pick(chart_.debtors), seq_.pick(chart_.sales), "Sale - GST free",
                   seq_.amount(20, 3000), ref("GF")));
      } else {
        randomTransaction(date);
      }
    }
  }
}

// The postings of the statements drawn up on 30 June: the stock entries of
// the trading statement and the profit of the profit and loss statement.
void Journal::yearEnd() {
  std::string end = dateText(monthDay(finYear_, 11, 30));
  Entry opening = entry(end, kOpeningStock, kStock, "Stock on Hand to Opening Stock",
                        seq_.amount(10000, 200000), "System");
  opening.time = "23:59:01";
  post(std::move(opening));
  Entry closing = entry(end, kStock, kClosingStock, "Closing Stock to Stock on Hand",
                        seq_.amount(10000, 200000), "System");
  closing.time = "23:59:02";
  post(std::move(closing));
  Entry profit =
      entry(end, kNetProfit, kRetained, "Profit", seq_.amount(5000, 90000) / 100 * 100, "System");
  profit.time = "23:59:03";
  post(std::move(profit));
}

std::vector<Entry> Journal::build() {
  openingBalances();
  scheduled();
  // Room kept for the year-end postings and the entries of the following
  // July, which the end of year carries over.
  const int64_t afterYear = std::max<int64_t>(4, target_ / 60);
  trade(days_, target_ - 3 - afterYear);
  yearEnd();
  trade(lateDays_, target_);
  // Times: the entries of a day in the order they were made, from 08:30.
  std::map<std::string, int64_t> perDay;
  for (Entry& e : entries_) {
    if (!e.time.empty()) continue;
    int64_t i = perDay[e.date]++;
    // Before the statements' own postings at 23:59.
    int seconds = static_cast<int>(
        std::min<int64_t>(8 * 3600 + 30 * 60 + i * 240 + seq_.below(200), 23 * 3600 + 58 * 60));
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    e.time = text;
  }
  return entries_;
}

// ---- Rows of the core's tables, each appended to the rows in use; every
// table is sorted once when it is full.

void putParameterRow(int64_t kind, int64_t number, std::string_view description,
                     const std::vector<int64_t>& members, int64_t tradingCompanies) {
  yeargen::ParameterRow row{
      .kind = kind, .number = number, .description = std::string(description)};
  row.members = members;
  // A module password that no one is shown: the commit keeps its stored
  // form only.
  if (kind == core::kModuleRow) row.password = yeargen::randomPassword();
  if (kind == core::kCompanyRow) {
    const bool trading = number <= tradingCompanies;
    row.gstAccount = trading ? kGSTAccount : 0;
    row.startYear = 1995 + number % 29;
    row.unitPrice = 10000;
    row.lastReference = trading ? "INV-" + std::to_string(number * 1000) : "";
  }
  yeargen::putParameterRow(row);
  core::appendRecord(core::parameterTable());
}

void fillParameters(int64_t tradingCompanies) {
  CoreState& s = state();
  s.A01_Table.setUbound(0);
  putParameterRow(1, 1, "System", {}, tradingCompanies);
  putParameterRow(1, 2, "General Ledger", {}, tradingCompanies);
  putParameterRow(1, 3, "Asset Management", {}, tradingCompanies);
  for (int64_t c = 1; c <= kLastCompany; ++c) {
    std::string name = c <= tradingCompanies
                           ? std::string(kSurnames[static_cast<size_t>(c * 3)]) + " " +
                                 std::string(kProducts[static_cast<size_t>(c)]) + " Pty Ltd"
                           : partyName(c + 11) + " (shelf)";
    putParameterRow(2, c, name, {c}, tradingCompanies);
  }
  std::vector<int64_t> trading;
  for (int64_t c = 1; c <= tradingCompanies; ++c) trading.push_back(c);
  putParameterRow(3, kGroup, "Consolidated Group", trading, tradingCompanies);
  Sequence seq(0x9A0Bull);
  for (int64_t g = kGroup + 1; g <= kLastGroup; ++g) {
    std::vector<int64_t> members;
    int64_t count = 2 + seq.below(11);
    for (int64_t i = 0; i < count; ++i) members.push_back(1 + seq.below(kLastCompany));
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    auto i = static_cast<size_t>(g - kGroup - 1);
    std::string name = std::string(kPlaces[i % kPlaces.size()]) + " Group";
    if (i >= kPlaces.size()) name = numbered(name, static_cast<int64_t>(i / kPlaces.size()) + 1);
    putParameterRow(3, g, name, members, tradingCompanies);
  }
  s.A01_Table.sort(1, 4);
}

// A company's entries as the save stores them: the control accounts of both
// sides filled from the chart, the GST share split off by the journal's own
// split, which takes the company's GST account.
void putEntries(int64_t company, const Chart& chart, const std::vector<Entry>& entries) {
  core::mq_findParameters(core::kCompanyRow, company);
  for (const Entry& e : entries) {
    yeargen::putEntryRow(e, company);
    yeargen::appendEntry(e.gst, chart.controlOf.at(e.dr), chart.controlOf.at(e.cr));
  }
}

// `total` shared out over the first `companies` in the proportions of
// `full`; what the rounding leaves goes to the largest.
std::vector<int64_t> sharedOut(int64_t total, int64_t companies,
                               const std::array<int64_t, kTradingCompanies>& full) {
  int64_t weights = 0;
  for (int64_t c = 0; c < companies; ++c) weights += full[static_cast<size_t>(c)];
  std::vector<int64_t> shares;
  int64_t given = 0;
  for (int64_t c = 0; c < companies; ++c) {
    shares.push_back(total * full[static_cast<size_t>(c)] / weights);
    given += shares.back();
  }
  shares.front() += total - given;
  return shares;
}

void fillBooks(int64_t finYear, const std::vector<int64_t>& accounts,
               const std::vector<int64_t>& entries) {
  CoreState& s = state();
  s.B01_Table.setUbound(0);
  s.B02_Table.setUbound(0);
  for (size_t i = 0; i < accounts.size(); ++i) {
    const int64_t c = static_cast<int64_t>(i) + 1;
    Chart chart = makeChart(accounts[i]);
    for (const Account& a : chart.accounts) {
      yeargen::putAccountRow(a, c);
      yeargen::appendAccount();
    }
    Journal journal(c, finYear, chart, entries[i]);
    putEntries(c, chart, journal.build());
  }
  s.B01_Table.sort(1, 7);
  s.B02_Table.sort(1, 20);
}

}  // namespace

YearSize yearSizeOf(int64_t quarters) {
  const YearSize full;
  if (quarters >= 4) return full;
  return {full.entries * quarters / 4, full.accounts * quarters / 4, full.companies * quarters / 4};
}

bool writeFullYear(const std::string& dir, int64_t year, std::string& error) {
  return writeYear(dir, year, YearSize{}, error);
}

bool writeYear(const std::string& dir, int64_t year, const YearSize& size, std::string& error) {
  const YearSize full;
  if (size.companies < 1 || size.companies > full.companies || size.accounts > full.accounts ||
      size.entries > full.entries) {
    error = "a year of " + std::to_string(size.companies) + " companies, " +
            std::to_string(size.accounts) + " accounts and " + std::to_string(size.entries) +
            " entries does not fit the tables";
    return false;
  }
  const std::vector<int64_t> accounts = sharedOut(size.accounts, size.companies, kCompanyAccounts);
  const std::vector<int64_t> entries = sharedOut(size.entries, size.companies, kCompanyEntries);
  for (int64_t c = 0; c < size.companies; ++c) {
    if (accounts[static_cast<size_t>(c)] < kLeastAccounts ||
        entries[static_cast<size_t>(c)] < kLeastEntries) {
      error = "company " + std::to_string(c + 1) + " would have fewer than " +
              std::to_string(kLeastAccounts) + " accounts or " + std::to_string(kLeastEntries) +
              " entries";
      return false;
    }
  }
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr || chdir(dir.c_str()) != 0) {
    error = "cannot work in " + dir;
    return false;
  }
  core::resetState();
  // The year's files are made afresh: the load starts from empty tables.
  for (const char* name : {"A01", "B01", "B02"}) {
    std::string path = std::string("./") + name + "_" + std::to_string(year) + ".CSV";
    std::remove(path.c_str());
  }
  CoreState& s = state();
  core::MQ_PROCESS(0, core::c_Initial, year, 0, 0);
  bool ok = returnCode() == 0;
  if (ok) {
    fillParameters(size.companies);
    fillBooks(year, accounts, entries);
    ok = s.A01_Table.ubound() == kParameterRows && s.B01_Table.ubound() == size.accounts &&
         s.B02_Table.ubound() == size.entries;
    if (!ok) error = "the generated year does not fill the tables";
  } else {
    error = "the empty year did not load: " + s.message;
  }
  if (ok) {
    setErrorCode(0);
    core::MQ_PROCESS(0, core::c_Commit, 0, 0, 0);
    ok = errorCode() == 0;
    if (!ok) error = "the commit failed: " + s.message;
  }
  if (chdir(previous) != 0 && ok) {
    error = "cannot return to " + std::string(previous);
    ok = false;
  }
  return ok;
}

}  // namespace mq::bench
