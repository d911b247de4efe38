// The main window men1: chooses the company or consolidated group that every
// ledger form works on, offers the system's commands in its sidebar tree,
// commits the year and ends the program.
//
// The selected company is the core's current system-parameter record; each
// command re-selects the number shown in company_no first, so a form always
// opens on it, whatever rows other forms have read meanwhile.
#ifndef DESK_MENU1_H_
#define DESK_MENU1_H_

#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

// The sidebar's command codes, kept in each node.
namespace command {
inline constexpr int kSystem = 1;
inline constexpr int kGeneralLedger = 2;
inline constexpr int kChartOfAccounts = 21;
inline constexpr int kGeneralJournal = 22;
inline constexpr int kAccountEnquiry = 23;
inline constexpr int kReports = 24;
inline constexpr int kGenerateDepreciation = 25;
inline constexpr int kEndOfYear = 26;
inline constexpr int kAssetManagement = 3;
inline constexpr int kFrankedDividend = 31;
inline constexpr int kAsstHistory = 32;
inline constexpr int kGenerateRevaluation = 33;
inline constexpr int kAssetSale = 34;
}  // namespace command

// The sidebar's two groups, by their node numbers.
inline constexpr int kGeneralLedgerNode = 1;
inline constexpr int kAssetManagementNode = 8;

// What the commands open: each form plugs its opener in here when it is
// created (forms.cc). The ledger forms are shown modally, the system
// parameters beside the main window. A command whose form is not there says
// so and does nothing else.
struct FormOpeners {
  std::function<void()> system;
  std::function<void()> chart;
  std::function<void()> journal;
  std::function<void()> enquiry;
  std::function<void()> reports;
};

class Tmen1 {
 public:
  static constexpr ui::Bounds kBounds{50, 50, 585, 280};

  // Builds the window, then FormCreate: the year as caption, company 1
  // selected, the sidebar groups by the password rows, "System" selected.
  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }
  FormOpeners& openers() { return openers_; }

  // Selects the company or group numbered CompanyNo (shows 0 and no
  // description when there is none). Answers the lookup's result, which
  // RETURN_CODE also holds: the number found, or 0.
  int64_t ValidCompanyNo(int64_t CompanyNo);
  // Shows "General ledger" when record 2 or 3 is the password row 1/2, and
  // "Asset Management" when one of them is 1/3.
  void buildMenu();
  // The start positions of the chart and the journal for the company chosen
  // (the chart's is 0, none, for a company without accounts).
  void getStart();

 private:
  void FormCreate();
  bool FormCloseQuery();
  void sidebarClick(int node);
  void company_spinnerClick(int direction);
  void bCommitClick();
  void endOfYear();
  void open(const std::function<void()>& opener, int node, bool ledgerForm);
  // The commit request; false, with the core's message shown, when it failed.
  bool commit();
  void showCompany();

  ui::Form form_;
  FormOpeners openers_;
};

}  // namespace mq::desk

#endif  // DESK_MENU1_H_
