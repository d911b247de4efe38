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
#include <sys/random.h>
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

#include "core/lookups.h"
#include "core/process.h"
#include "core/state.h"
#include "runtime/common/common.h"

namespace {

using mq::core::CoreState;
using mq::core::MQ_PROCESS;
using mq::core::state;

void check(std::string_view what) {
  if (mq::returnCode() != 0) {
    std::fprintf(stderr, "sample_year: %.*s refused with code %lld\n",
                 static_cast<int>(what.size()), what.data(),
                 static_cast<long long>(mq::returnCode()));
    std::exit(1);
  }
}

// ---- System parameters.

std::string randomPassword() {
  constexpr std::string_view kLetters = "abcdefghijkmnopqrstuvwxyz23456789";
  unsigned char bytes[8];
  if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) std::exit(1);
  std::string password;
  for (unsigned char b : bytes) password += kLetters[b % kLetters.size()];
  return password;
}

void clearParameterRow(int64_t kind, int64_t number, std::string_view description) {
  CoreState& s = state();
  s.A01_ParameterNo.setValue(kind);
  s.A01_Parameter.setValue(number);
  s.A01_Description.assign(description);
  s.A01_Password.assign("");
  s.A01_LastReference.assign("");
  s.A01_GSTAccount.setValue(0);
  s.A01_StartYear.setValue(0);
  s.w_A01_UnitPrice.assign("0");
  for (mq::Number* member :
       {&s.A01_Company01, &s.A01_Company02, &s.A01_Company03, &s.A01_Company04, &s.A01_Company05,
        &s.A01_Company06, &s.A01_Company07, &s.A01_Company08, &s.A01_Company09, &s.A01_Company10,
        &s.A01_Company11, &s.A01_Company12}) {
    member->setValue(0);
  }
}

void saveParameterRow() {
  MQ_PROCESS(mq::core::c_A01, mq::core::c_Write, 0, 0, 0);
  check(state().A01_Description.trimmed());
}

void addModule(int64_t module, std::string_view description) {
  clearParameterRow(1, module, description);
  state().A01_Password.assign(randomPassword());
  saveParameterRow();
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
  CoreState& s = state();
  clearParameterRow(2, c.number, c.name);
  s.A01_LastReference.assign(c.lastReference);
  s.A01_GSTAccount.setValue(kGstAccount);
  s.A01_StartYear.setValue(c.startYear);
  s.w_A01_UnitPrice.assign("1.0000");
  s.A01_Company01.setValue(c.number);
  saveParameterRow();
}

void addGroupRow() {
  CoreState& s = state();
  clearParameterRow(3, 10, "Brantwick Group");
  s.A01_Company01.setValue(2);
  s.A01_Company02.setValue(3);
  saveParameterRow();
}

// ---- Chart of accounts. The statements print the accounts in number
// order: headings ("X "), value lines, totals ("T ", "BA", "PL") and resets
// of a running total ("C "). Sub accounts are numbered before their control
// account, so that a statement that rolls them up prints their sum on the
// control account's line.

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
    {11190, "Trade Debtors", "A ", 3, 1, 1, "DR", 99999, 0, false},
    {11200, "Stock on Hand", "AS", 3, 1, 1, "DR", 0, 0, true},
    {11900, "Total Current Assets", "T ", 2, 2, 1, "DR", 0, 0, false},
    {12000, "Reset level 1", "C ", 1, 1, 1, "DR", 0, 0, false},
    {12010, "Non-current Assets", "X ", 2, 1, 1, "DR", 0, 0, false},
    {12100, "Plant and Equipment", "A ", 3, 1, 1, "DR", 0, 20, false},
    {12110, "Less Accum. Depreciation", "DA", 3, 1, 1, "DR", 0, 0, false},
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
    {53490, "Motor Vehicle Expenses", "A ", 2, 2, 1, "DR", 99999, 0, false},
    {53500, "Depreciation", "A ", 2, 2, 1, "DR", 0, 0, false},
    {53600, "Interest on Loan", "A ", 2, 2, 1, "DR", 0, 0, false},
    {55900, "Total Expenses", "T ", 1, 3, 2, "DR", 0, 0, false},
    {59000, "NET PROFIT", "PL", 1, 4, 3, "CR", 0, 0, false},
};

void saveAccount(const Account& a) {
  CoreState& s = state();
  s.B01_AcctNo.setValue(a.number);
  s.B01_Description.assign(a.description);
  s.B01_Flag1.assign(a.type);
  s.B01_Flag2.setValue(a.flag2);
  s.B01_Flag3.setValue(a.flag3);
  s.B01_Flag4.setValue(a.flag4);
  s.B01_BalanceIndicator.assign(a.indicator);
  s.B01_CntlAcctNo.setValue(a.control);
  s.B01_Depreciation.setValue(a.depreciation);
  s.w_B01_UnitPrice.assign("0");
  MQ_PROCESS(mq::core::c_B01, mq::core::c_Write, 0, 0, 0);
  check(a.description);
}

void addChart(const Company& c) {
  state().A01_Parameter.setValue(c.number);
  // A sub account is accepted only once its control account exists.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Account& a : kChart) {
      if (a.stock && !c.trades) continue;
      const bool sub = a.control > 0 && a.control != 99999;
      if (sub == (pass == 1)) saveAccount(a);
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

std::string amountText(int64_t cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return text;
}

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
  std::string frankedAmt = "0";
  std::string imputedCredit = "0";
  std::string unitPrice = "0";
  std::string secondReference;
};

class Journal {
 public:
  explicit Journal(const Company& c) : company_(c) {}

  void post(const Entry& e) {
    CoreState& s = state();
    // Entries of one day follow each other a minute apart from nine o'clock.
    const int minute = minutes_[e.date]++;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:00", 9 + minute / 60, minute % 60);
    s.B02_TranDate.assign(e.date);
    s.B02_TranTime.assign(time);
    s.B02_DRAcctNo.setValue(e.dr);
    s.B02_CRAcctNo.setValue(e.cr);
    s.B02_DRCntlAcctNo.setValue(0);
    s.B02_CRCntlAcctNo.setValue(0);
    s.B02_Description.assign(e.description);
    s.w_B02_Value.assign(amountText(e.cents));
    s.B02_NoOfUnits.setValue(e.units);
    s.B02_Reference.assign(e.reference);
    s.B02_INVTranType.setValue(e.invTranType);
    s.B02_INVAcctNo.setValue(e.invAcct);
    s.B02_INVParcelNo.setValue(e.invParcel);
    s.B02_INVGrouping.setValue(e.invGrouping);
    s.w_B02_FrankedAmt.assign(e.frankedAmt);
    s.w_B02_ImputedCredit.assign(e.imputedCredit);
    s.w_B02_SUnitPrice.assign(e.unitPrice);
    s.B02_SReference.assign(e.secondReference);
    MQ_PROCESS(mq::core::c_B02, mq::core::c_Write, 0, e.gst ? 1 : 0, 0);
    check(e.description);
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
  MQ_PROCESS(mq::core::c_B01, mq::core::c_Start, 0, 0, 1);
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
    shares.unitPrice = "27.4000";
    shares.secondReference = "WBC";
    j.post(shares);
    Entry dividend{"2025/03/21", 11010, 52200, "WBC interim dividend", 152000, false, "DIV-0321"};
    dividend.units = 2000;
    dividend.invTranType = 4;
    dividend.invAcct = 12500;
    dividend.invParcel = 1;
    dividend.invGrouping = 1;
    dividend.frankedAmt = "1520.00";
    dividend.imputedCredit = "651.43";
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
  MQ_PROCESS(0, mq::core::c_Initial, 2025, 0, 0);
  check("load");

  addModule(1, "System");
  addModule(2, "General Ledger");
  addModule(3, "Asset Management");
  for (const Company& c : kCompanies) addChart(c);
  for (const Company& c : kCompanies) addCompanyRow(c);
  addGroupRow();
  Sequence seq;
  for (const Company& c : kCompanies) addEntries(c, seq);

  MQ_PROCESS(0, mq::core::c_Commit, 0, 0, 0);
  if (!mq::core::lastMessage().empty()) return 1;
  return 0;
}
