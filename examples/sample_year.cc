// sample_year DIR: writes the sample financial year 2025 into DIR through the
// ledger core itself: the system parameters of a small group (three module
// rows, three companies, one consolidation group), a chart of accounts per
// company that uses every account type code, and a year of journal entries.
//
// Every row goes through the core's own save requests, so it is validated
// and stored exactly as a user's would be, and the commit writes the three
// data files. The entries come from a fixed pseudo-random sequence, so the
// chart and journal files are the same on every run. The module passwords
// are drawn from the system's random source and never shown: the commit
// keeps only their stored form, which therefore differs from run to run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/contract.h"
#include "examples/yeargen.h"

namespace {

using mq::core::RequestCode;
using mq::core::TableNo;
using mq::yeargen::saveNewRow;

// ---- System parameters.

void saveParameterRow(const mq::yeargen::ParameterRow& row) {
  mq::yeargen::putParameterRow(row);
  saveNewRow(TableNo::parameters, row.description);
}

void addModule(int64_t module, std::string_view description) {
  saveParameterRow({.kind = mq::core::kModuleRow,
                    .number = module,
                    .description = std::string(description),
                    .password = mq::yeargen::randomPassword()});
}

struct Company {
  int64_t number;
  std::string_view name;
  std::string_view lastReference;
  int64_t startYear;
  bool trades;    // keeps stock
  int64_t scale;  // size of its business, in percent
};

constexpr Company kCompanies[] = {
    {1, "Ashgrove Consulting Pty Ltd", "INV-1000", 2018, false, 60},
    {2, "Brantwick Holdings Pty Ltd", "INV-2000", 2015, true, 100},
    {3, "Harbour Street Trading", "INV-3000", 2021, true, 45},
};
constexpr int64_t kGstAccount = 21500;

void addCompanyRow(const Company& c) {
  saveParameterRow({.kind = mq::core::kCompanyRow,
                    .number = c.number,
                    .description = std::string(c.name),
                    .lastReference = std::string(c.lastReference),
                    .gstAccount = kGstAccount,
                    .startYear = c.startYear,
                    .unitPrice = 10000,
                    .members = {c.number}});
}

void addGroupRow() {
  saveParameterRow({.kind = mq::core::kGroupRow,
                    .number = 10,
                    .description = "Brantwick Group",
                    .members = {2, 3}});
}

// ---- Chart of accounts. The statements print the accounts in number
// order: headings ("X "), value lines, totals ("T ", "BA", "PL") and resets
// of a running total ("C "). Sub accounts are numbered before their control
// account, so that a statement that rolls them up prints their sum on the
// control account's line. Every balance-sheet account that keeps a value,
// but the capital ("CA") and retained profits ("PA"), is of a type that the
// end of year carries into the next year ("A ", "AB", "AS"), the
// accumulated depreciation too; the year's depreciation is the "DA" account.

struct Account {
  int64_t number;
  std::string_view description;
  std::string_view type;
  int64_t flag2, flag3, flag4;
  std::string_view indicator;
  int64_t control;
  int64_t depreciation;
  bool stock;  // only companies that keep stock have it
};

constexpr Account kChart[] = {
    // Balance sheet.
    {10000, "ASSETS", "X ", 1, 1, 1, "DR", 0, 0, false},
    {10010, "Reset level 1", "C ", 1, 1, 1, "DR", 0, 0, false},
    {11000, "Current Assets", "X ", 2, 1, 1, "DR", 0, 0, false},
    {11010, "Cash at Bank", "A ", 3, 1, 1, "DR", 0, 0, false},
    {11020, "Petty Cash", "A ", 3, 1, 1, "DR", 0, 0, false},
    {11110, "Debtor - Harlow Pty Ltd", "A ", 4, 1, 1, "DR", 11190, 0, false},
    {11120, "Debtor - Quinn & Sons", "A ", 4, 1, 1, "DR", 11190, 0, false},
    {11130, "Debtor - Sundry", "A ", 4, 1, 1, "DR", 11190, 0, false},
    {11190, "Trade Debtors", "A ", 3, 1, 1, "DR", mq::core::kControlAccount, 0, false},
    {11200, "Stock on Hand", "AS", 3, 1, 1, "DR", 0, 0, true},
    {11900, "Total Current Assets", "T ", 2, 2, 1, "DR", 0, 0, false},
    {12000, "Reset level 1", "C ", 1, 1, 1, "DR", 0, 0, false},
    {12010, "Non-current Assets", "X ", 2, 1, 1, "DR", 0, 0, false},
    {12100, "Plant and Equipment", "A ", 3, 1, 1, "DR", 0, 20, false},
    {12110, "Less Accum. Depreciation", "A ", 3, 1, 1, "DR", 0, 0, false},
    {12500, "Shares in Listed Companies", "A ", 3, 1, 1, "DR", 0, 0, false},
    {12900, "Total Non-current Assets", "T ", 2, 2, 1, "DR", 0, 0, false},
    {13000, "TOTAL ASSETS", "T ", 1, 3, 2, "DR", 0, 0, false},
    {20000, "Reset level 1", "C ", 1, 1, 1, "CR", 0, 0, false},
    {20001, "Reset level 2", "C ", 1, 1, 2, "CR", 0, 0, false},
    {20010, "LIABILITIES", "X ", 1, 1, 1, "CR", 0, 0, false},
    {21000, "Trade Creditors", "A ", 3, 1, 1, "CR", 0, 0, false},
    {21500, "GST Clearing", "A ", 3, 1, 1, "CR", 0, 0, false},
    {22000, "Bank Loan", "AB", 3, 1, 1, "CR", 0, 0, false},
    {22900, "Total Liabilities", "T ", 2, 2, 1, "CR", 0, 0, false},
    {30000, "Reset level 1", "C ", 1, 1, 1, "CR", 0, 0, false},
    {30010, "EQUITY", "X ", 1, 1, 1, "CR", 0, 0, false},
    {31000, "Share Capital", "CA", 3, 1, 1, "CR", 0, 0, false},
    {32000, "Retained Profits", "PA", 3, 1, 1, "CR", 0, 0, false},
    {32900, "Total Equity", "T ", 2, 2, 1, "CR", 0, 0, false},
    {33000, "TOTAL LIABILITIES AND EQUITY", "T ", 1, 3, 2, "CR", 0, 0, false},
    {39999, "DIFFERENCE", "BA", 1, 4, 3, "DR", 0, 0, false},
    // Trading and profit and loss.
    {40000, "TRADING", "X ", 1, 1, 1, "CR", 0, 0, false},
    {41000, "Sales", "A ", 2, 2, 1, "CR", 0, 0, false},
    {50000, "Less Cost of Sales", "X ", 2, 1, 1, "DR", 0, 0, false},
    {50100, "Opening Stock", "TO", 3, 1, 1, "DR", 0, 0, true},
    {50200, "Purchases", "A ", 3, 1, 1, "DR", 0, 0, false},
    {50300, "Closing Stock", "TC", 3, 1, 1, "DR", 0, 0, true},
    {50900, "Cost of Sales", "T ", 2, 2, 1, "DR", 0, 0, false},
    {51000, "GROSS PROFIT", "T ", 1, 3, 2, "CR", 0, 0, false},
    {51010, "Reset level 1", "C ", 1, 1, 1, "CR", 0, 0, false},
    {51020, "Reset level 2", "C ", 1, 1, 2, "CR", 0, 0, false},
    {52000, "Other Income", "X ", 1, 1, 1, "CR", 0, 0, false},
    {52100, "Interest Received", "A ", 2, 2, 1, "CR", 0, 0, false},
    {52200, "Dividends Received", "A ", 2, 2, 1, "CR", 0, 0, false},
    {52900, "Total Other Income", "T ", 1, 3, 2, "CR", 0, 0, false},
    {53000, "Reset level 2", "C ", 1, 1, 2, "DR", 0, 0, false},
    {53010, "Expenses", "X ", 1, 1, 1, "DR", 0, 0, false},
    {53100, "Wages", "A ", 2, 2, 1, "DR", 0, 0, false},
    {53200, "Rent", "A ", 2, 2, 1, "DR", 0, 0, false},
    {53300, "Electricity", "A ", 2, 2, 1, "DR", 0, 0, false},
    {53410, "Motor Vehicle - Fuel", "A ", 3, 2, 1, "DR", 53490, 0, false},
    {53420, "Motor Vehicle - Repairs", "A ", 3, 2, 1, "DR", 53490, 0, false},
    {53490, "Motor Vehicle Expenses", "A ", 2, 2, 1, "DR", mq::core::kControlAccount, 0, false},
    {53500, "Depreciation", "DA", 2, 2, 1, "DR", 0, 0, false},
    {53600, "Interest on Loan", "A ", 2, 2, 1, "DR", 0, 0, false},
    {55900, "Total Expenses", "T ", 1, 3, 2, "DR", 0, 0, false},
    {59000, "NET PROFIT", "PL", 1, 4, 3, "CR", 0, 0, false},
};

// The save stores the account for the current company.
void saveAccount(const Account& a, int64_t company) {
  mq::yeargen::putAccountRow({.number = a.number,
                              .description = std::string(a.description),
                              .type = a.type,
                              .flag2 = a.flag2,
                              .flag3 = a.flag3,
                              .flag4 = a.flag4,
                              .indicator = a.indicator,
                              .control = a.control,
                              .depreciation = a.depreciation},
                             company);
  saveNewRow(TableNo::chart, a.description);
}

void addChart(const Company& c) {
  mq::core::state().A01_Parameter.setValue(c.number);
  // A sub account is accepted only once its control account exists.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Account& a : kChart) {
      if (a.stock && !c.trades) continue;
      const bool sub = a.control > 0 && a.control != mq::core::kControlAccount;
      if (sub == (pass == 1)) saveAccount(a, c.number);
    }
  }
}

// ---- Journal.

// A fixed linear congruential sequence: the same entries on every run.
class Sequence {
 public:
  int64_t below(int64_t n) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int64_t>((state_ >> 33) % static_cast<uint64_t>(n));
  }
  // An amount in cents between `low` and `high` whole units.
  int64_t cents(int64_t low, int64_t high) {
    return (low + below(high - low + 1)) * 100 + below(100);
  }

 private:
  uint64_t state_ = 20250630;
};

struct Entry {
  Entry(std::string date, int64_t dr, int64_t cr, std::string description, int64_t cents,
        bool gst = false, std::string reference = "")
      : date(std::move(date)),
        dr(dr),
        cr(cr),
        description(std::move(description)),
        cents(cents),
        gst(gst),
        reference(std::move(reference)) {}
  std::string date;
  int64_t dr;
  int64_t cr;
  std::string description;
  int64_t cents;
  bool gst;
  std::string reference;
  int64_t units = 0;
  int64_t invTranType = 0;
  int64_t invAcct = 0;
  int64_t invParcel = 0;
  int64_t invGrouping = 0;
  int64_t frankedAmt = 0;     // hundredths
  int64_t imputedCredit = 0;  // hundredths
  int64_t unitPrice = 0;      // ten-thousandths
  std::string secondReference;
};

class Journal {
 public:
  explicit Journal(const Company& c) : company_(c) {}

  void post(const Entry& e) {
    // Entries of one day follow each other a minute apart from nine o'clock.
    const int minute = minutes_[e.date]++;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:00", 9 + minute / 60, minute % 60);
    mq::yeargen::putEntryRow({.date = e.date,
                              .time = time,
                              .dr = e.dr,
                              .cr = e.cr,
                              .description = e.description,
                              .value = e.cents,
                              .units = e.units,
                              .reference = e.reference,
                              .tranType = e.invTranType,
                              .invAcct = e.invAcct,
                              .parcel = e.invParcel,
                              .grouping = e.invGrouping,
                              .franked = e.frankedAmt,
                              .imputed = e.imputedCredit,
                              .unitPrice = e.unitPrice,
                              .sReference = e.secondReference},
                             company_.number);
    saveNewRow(TableNo::journal, e.description, e.gst);
  }

  std::string nextInvoice() {
    char ref[32];
    std::snprintf(ref, sizeof ref, "INV-%lld",
                  static_cast<long long>(++invoice_ + company_.number * 1000));
    return ref;
  }

 private:
  const Company& company_;
  std::map<std::string, int> minutes_;
  int64_t invoice_ = 0;
};

std::string dateOf(int month, int64_t day) {
  // Month 0 is July 2024, month 11 June 2025.
  const int year = month < 6 ? 2024 : 2025;
  const int calendarMonth = (month + 6) % 12 + 1;
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02lld", year, calendarMonth,
                static_cast<long long>(day));
  return text;
}

int64_t scaled(const Company& c, int64_t cents) {
  return cents * c.scale / 100;
}

void addEntries(const Company& c, Sequence& seq) {
  mq::core::mq_findCompany(c.number);
  // The chart's start fixes where the journal's account checks begin.
  mq::core::request(TableNo::chart, RequestCode::start, 0, 0, 1);
  Journal j(c);
  const std::string first = dateOf(0, 1);
  j.post({first, 11010, 31000, "Share capital introduced", scaled(c, 6000000)});
  j.post({first, 12100, 22000, "Plant financed by bank loan", scaled(c, 3500000)});
  if (c.trades) j.post({first, 11200, 11010, "Opening stock purchased", scaled(c, 1200000)});

  constexpr int64_t kDebtors[] = {11110, 11120, 11130};
  std::deque<std::pair<int64_t, int64_t>> unpaidInvoices;  // debtor, amount
  std::deque<int64_t> unpaidPurchases;
  int64_t loan = scaled(c, 3500000);
  for (int month = 0; month < 12; ++month) {
    // Receipts for last month's invoices, payments for last month's bills.
    while (!unpaidInvoices.empty()) {
      auto [debtor, cents] = unpaidInvoices.front();
      unpaidInvoices.pop_front();
      j.post({dateOf(month, 3 + seq.below(5)), 11010, debtor, "Receipt from debtor", cents, false,
              "RCT"});
    }
    while (!unpaidPurchases.empty()) {
      j.post({dateOf(month, 8), 21000, 11010, "Payment to creditors", unpaidPurchases.front(),
              false, "EFT"});
      unpaidPurchases.pop_front();
    }
    for (int i = 0; i < 3; ++i) {
      const int64_t debtor = kDebtors[seq.below(3)];
      const int64_t cents = scaled(c, seq.cents(1600, 7400));
      const std::string ref = j.nextInvoice();
      j.post({dateOf(month, 10 + 4 * i + seq.below(3)), debtor, 41000, "Sales invoice " + ref,
              cents, true, ref});
      unpaidInvoices.emplace_back(debtor, cents);
    }
    for (int i = 0; i < 2; ++i) {
      const int64_t cents = scaled(c, seq.cents(c.trades ? 700 : 200, c.trades ? 2600 : 600));
      j.post({dateOf(month, 12 + 7 * i), 50200, 21000,
              c.trades ? "Stock purchases" : "Subcontractors", cents, true, "BILL"});
      unpaidPurchases.push_back(cents);
    }
    j.post(
        {dateOf(month, 28), 53100, 11010, "Wages", scaled(c, seq.cents(2800, 3200)), false, "PAY"});
    j.post({dateOf(month, 1), 53200, 11010, "Rent", scaled(c, 165000), true, "DD"});
    if (month % 2 == 1) {
      j.post({dateOf(month, 20), 53300, 11010, "Electricity", scaled(c, seq.cents(280, 460)), true,
              "DD"});
    }
    j.post({dateOf(month, 15), 53410, 11010, "Fuel", scaled(c, seq.cents(120, 260)), true, "CARD"});
    if (month % 3 == 2) {
      j.post({dateOf(month, 22), 53420, 11010, "Vehicle service", scaled(c, seq.cents(300, 900)),
              true, "CARD"});
      j.post({dateOf(month, 27), 11010, 52100, "Bank interest", scaled(c, seq.cents(20, 90)), false,
              "BANK"});
      j.post({dateOf(month, 5), 11020, 11010, "Petty cash top-up", scaled(c, 20000), false, "CHQ"});
    }
    const int64_t interest = loan * 7 / 1200;
    j.post({dateOf(month, 25), 53600, 11010, "Loan interest", interest, false, "BANK"});
    const int64_t repayment = scaled(c, 150000);
    j.post({dateOf(month, 25), 22000, 11010, "Loan repayment", repayment, false, "BANK"});
    loan -= repayment;
  }
  if (c.number == 2) {
    // A parcel of shares and its dividend, and a dividend to the
    // shareholders out of retained profits.
    Entry shares{"2024/10/14", 12500, 11010, "Purchase 2000 WBC shares", 5480000, false, "CN-5521"};
    shares.units = 2000;
    shares.invTranType = 1;
    shares.invAcct = 12500;
    shares.invParcel = 1;
    shares.invGrouping = 1;
    shares.unitPrice = 274000;
    shares.secondReference = "WBC";
    j.post(shares);
    Entry dividend{"2025/03/21", 11010, 52200, "WBC interim dividend", 152000, false, "DIV-0321"};
    dividend.units = 2000;
    dividend.invTranType = 4;
    dividend.invAcct = 12500;
    dividend.invParcel = 1;
    dividend.invGrouping = 1;
    dividend.frankedAmt = 152000;
    dividend.imputedCredit = 65143;
    dividend.secondReference = "WBC";
    j.post(dividend);
    j.post({"2025/04/30", 32000, 11010, "Dividend paid to shareholders", 800000, false, "DIV-01"});
  }
  const std::string last = dateOf(11, 30);
  j.post({last, 53500, 12110, "Depreciation of plant 20%", scaled(c, 3500000) / 5, false, "JNL"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_year DIR\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  // An empty year to start from: the load creates the three files empty.
  for (const char* name : {"A01_2025.CSV", "B01_2025.CSV", "B02_2025.CSV"}) std::remove(name);
  if (!mq::core::request(TableNo::none, RequestCode::load, 2025).ok()) {
    std::fprintf(stderr, "sample_year: the empty year did not load\n");
    return 1;
  }

  addModule(1, "System");
  addModule(2, "General Ledger");
  addModule(3, "Asset Management");
  for (const Company& c : kCompanies) addChart(c);
  for (const Company& c : kCompanies) addCompanyRow(c);
  addGroupRow();
  Sequence seq;
  for (const Company& c : kCompanies) addEntries(c, seq);

  if (!mq::core::request(TableNo::none, RequestCode::commit).message.empty()) return 1;
  return 0;
}
