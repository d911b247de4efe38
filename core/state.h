// The ledger core's state: every record, table, start row, text mirror and
// work item that the core's programs and the front ends share by name.
//
// The core keeps no other state that outlives a request. Everything lives in
// one CoreState object for the life of the process, so that its initial
// values are written once, here, and a test (or a second year opened from
// scratch) can start from them again with resetState(). The object never
// moves: records name their fields by address, and the front ends keep
// references to the items between calls. Beside it the core keeps three
// buffers whose storage one request leaves to the next, and nothing else
// (no request reads what an earlier one left in them): the bytes of a data
// file being read (ReadBuffer, yearfiles.cc), the rows of the three files
// that a load reads before the tables take them (mq_loadTables,
// yearfiles.cc),
// and the text of the listing being written (report.cc).
//
// Numbers carry the pictures of their fields; the row image of each record is
// its fields in order (texts as stored, numbers formatted by their pictures),
// and that image is both the table row and the order of the data file's
// columns.
//
// How a program of the core works on it:
//   CoreState& s = state();
//   s.B01_Record_NO.setValue(row);
//   s.B01_Table.rget(row);           // the row into B01_Record; STATUS 0 or 23
//   s.B01_Description.assign("...");  // fields by name
//   s.B01_Table.rput(row);           // the record into the row
//   if (hasRoomFor(chartTable(), 1)) insertRecord(chartTable());  // a new row, in key order
// and leaves its outcome with setErrorCode(); MQ_PROCESS copies it into
// RETURN_CODE. Front ends read and write the same members between calls.
#ifndef CORE_STATE_H_
#define CORE_STATE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/b03/enquiry_build.h"
#include "core/b04/balances.h"
#include "core/filestore.h"
#include "core/journal_index.h"
#include "runtime/common/item.h"
#include "runtime/files/files.h"
#include "runtime/tables/tables.h"

namespace mq::core {

// Capacities of the core's tables. The last row of the first three is the
// scratch row of a save, so they hold one row less than their capacity.
inline constexpr int64_t kA01Capacity = 99;
inline constexpr int64_t kB01Capacity = 1024;
inline constexpr int64_t kAltIdxCapacity = 1024;
inline constexpr int64_t kB02Capacity = 4096;
inline constexpr int64_t kB03Capacity = 1024;
// The member places of a company or group row: A01_Company01 to
// A01_Company12 (memberPlace in contract.h), and n_Companies' places 1 to 12.
inline constexpr int kMemberPlaces = 12;
// Width of a password's stored form column, and the stored form itself: a
// yescrypt string, or blank when the row has no password.
inline constexpr size_t kStoredFormWidth = 128;

struct CoreState {
  CoreState();
  CoreState(const CoreState&) = delete;
  CoreState& operator=(const CoreState&) = delete;

  // ---- Request block: the five values of the last MQ_PROCESS call.
  Number x_TableNo = Number::integer();
  Number x_Request = Number::integer();
  Number x_RecNo = Number::integer();
  Number x_AcctNo{"99999"};
  Number x_Accts = Number::integer();

  // ---- System parameters: one module, company or group row.
  Number A01_ParameterNo{"99"};
  Number A01_Parameter{"99"};
  Word A01_Description{30};
  Word A01_Password{8};
  Word A01_LastReference{10};
  Number A01_GSTAccount{"99999"};
  Number A01_StartYear{"9999"};
  Number A01_UnitPrice{"9999.9999"};
  Number A01_Company01{"99"}, A01_Company02{"99"}, A01_Company03{"99"}, A01_Company04{"99"},
      A01_Company05{"99"}, A01_Company06{"99"}, A01_Company07{"99"}, A01_Company08{"99"},
      A01_Company09{"99"}, A01_Company10{"99"}, A01_Company11{"99"}, A01_Company12{"99"};
  // The stored form of the row's password (a yescrypt string, or blank): the
  // last field of the row image, after the twenty fields of the record, so
  // that it follows its row through every sort, insert and delete. It is not
  // part of the key, and no front end shows or prints it. A save of a new row
  // starts it blank; a save over a row keeps the row's own (see
  // keepStoredForm in yearfiles.h).
  Word A01_StoredForm{kStoredFormWidth};
  // A01_Company01 to A01_Company12 in place order.
  std::array<Number*, kMemberPlaces> A01_Members;
  Record A01_Record;
  Number& A01_Record_NO;
  Table A01_Table{kA01Capacity};

  // ---- Chart of accounts: one account.
  Number B01_Company{"99"};
  Number B01_AcctNo{"99999"};
  Word B01_Description{30};
  Word B01_Flag1{2};
  Number B01_Flag2{"9", 1};
  Number B01_Flag3{"9", 1};
  Number B01_Flag4{"9", 1};
  Word B01_BalanceIndicator{2};
  Number B01_CntlAcctNo{"99999"};
  Number B01_Depreciation{"999"};
  Number B01_UnitPrice{"9999.9999"};
  Record B01_Record;
  Number& B01_Record_NO;
  Table B01_Table{kB01Capacity};

  // ---- Alternate index of the chart (memory only).
  Number B01_AltIdx_AcctNo{"99999"};
  Number B01_AltIdx_Company{"99"};
  Number B01_AltIdx_RecNo{"99999"};
  Record B01_AltIdx_Record;
  Number& B01_AltIdx_Record_NO;
  Table B01_AltIdx_Table{kAltIdxCapacity};

  // ---- General journal: one entry.
  Number B02_Company{"99"};
  Word B02_TranDate{10};
  Word B02_TranTime{8};
  Number B02_DRAcctNo{"99999"};
  Number B02_CRAcctNo{"99999"};
  Number B02_DRCntlAcctNo{"99999"};
  Number B02_CRCntlAcctNo{"99999"};
  Word B02_Description{30};
  Number B02_Value{"######9.99"};
  Number B02_NoOfUnits{"999999"};
  Word B02_Reference{10};
  Number B02_INVTranType{"999"};
  Number B02_INVAcctNo{"99999"};
  Number B02_INVParcelNo{"999"};
  Number B02_INVGrouping{"999"};
  Number B02_FrankedAmt{"###9.99"};
  Number B02_ImputedCredit{"###9.99"};
  Number B02_SUnitPrice{"###9.9999"};
  Word B02_SReference{10};
  Record B02_Record;
  Number& B02_Record_NO;
  Table B02_Table{kB02Capacity};
  // The journal's rows by company and by account, worked out from the
  // table when a walk asks for it and cached while the table does not change
  // (journal_index.h); memory only.
  JournalIndex B02_Index;

  // ---- Enquiry lines (memory only, never sorted).
  Number B03_TranRecNo{"99999"};
  Word B03_TranDate{10};
  Number B03_Company{"99"};
  Number B03_DRAcctNo{"99999"};
  Number B03_CRAcctNo{"99999"};
  Word B03_Description{36};
  Number B03_Value{"######9.99"};
  Number B03_NoOfUnits{"999999"};
  Number B03_RunningBalance{"######9.99-"};
  Word B03_BalanceIndicator{2};
  Record B03_Record;
  Number& B03_Record_NO;
  Table B03_Table{kB03Capacity};
  // The lines of the last build, worked out before the table holds them
  // (enquiry_build.h); memory only.
  EnquiryBuild B03_Build;

  // ---- Start rows: where the start requests found a company's first row.
  Number A01_StartRecNo = Number::integer();
  Number B01_StartRecNo = Number::integer();
  Number B02_StartRecNo = Number::integer();

  // ---- Work items shared with the front ends.
  Word w_Date{10};
  Word w_StartDate{10};
  Word w_EndDate{10};
  Word w_Reference{10};
  Word w_PrintDetails{1, "Y"};
  Word w_PrintTrans{1, "Y"};
  Word w_PrintZero{1, "Y"};
  Word w_PrintNewPage{1, "Y"};
  Word w_Sub{1};
  Word w_Closing{10};
  Number n_StartParmNo{"99"}, n_EndParmNo{"99"};
  Number n_StartParm{"99"}, n_EndParm{"99"};
  Number n_StartAcctNo{"99999"}, n_EndAcctNo{"99999"};
  Number n_RunningBalance{"######9.99"};
  Number n_ReportNo = Number::integer();

  // ---- Text mirrors of the decimal fields.
  Word w_A01_UnitPrice{9};
  Word w_B01_UnitPrice{9};
  Word w_B02_Value{10};
  Word w_B02_FrankedAmt{7};
  Word w_B02_ImputedCredit{7};
  Word w_B02_SUnitPrice{9};
  Word w_B03_Value{10};
  Word w_B03_RunningBalance{11};

  // ---- Internal work items.
  Number n_finYear{"9999"};
  Word w_finYear{4};
  Number n_nextYear{"9999"};
  Word w_nextYear{4};
  Number n_CompanyNo{"99"};
  Number I{"9999999"};
  Number J{"9999999"};
  // Place 0 holds 0 and stays 0; places 1 to 12 the covered companies.
  std::array<int64_t, kMemberPlaces + 1> n_Companies{};
  Number n_CpyIdx = Number::integer();
  Number n_CAAcctNo{"99999"}, n_PAAcctNo{"99999"}, n_PLAcctNo{"99999"};
  Number n_ASAcctNo{"99999"}, n_TOAcctNo{"99999"}, n_TCAcctNo{"99999"};
  Number n1_Acct{"99999"};
  Number n2_Acct{"99999"};
  Number n_AcctNo = Number::integer();
  Number n_CntlAcctNo = Number::integer();
  Number n_GST{"9999999.99"};
  Number n_TotalDebits{"######9.99"};
  Number n_TotalCredits{"######9.99"};
  Number b_Start = Number::integer(1);
  Number n_LineCtr{"9999"};
  Number n_PageNo{"9999"};
  Word w_prtLine{80};
  Word w_Underlines{80};
  Word x_NewPage{1, "\f"};
  Word x_OpenBracket{1, "("};
  Word x_CloseBracket{1, ")"};
  Word w_ReportName{30};
  Word w_Command{80};

  // Statements' work items.
  Number n_Idx = Number::integer();
  std::array<int64_t, 5> n_Totals{};
  Number n_Value{"#,###,##9"};
  Number n_ValueLocation{"99"};
  Number n_AcctBalance{"9999999.99"};
  Number n_CntlAcctBalance{"9999999.99"};
  Number n_NoOfUnits{"999999"};
  Number n_PreviousAcctNo{"99999"};
  Word w_PreviousDescription{64};
  Number n_PreviousCntlAcctNo{"99999"};
  Word w_PreviousFlag1{2};
  Number n_PreviousFlag2{"9"}, n_PreviousFlag3{"9"}, n_PreviousFlag4{"9"};
  Word w_PreviousIndicator{2};
  // The balances of the statement's accounts (balances.h); memory only.
  StatementBalances B04_Balances;

  // ---- Files: the year's data files, next year's, the print files, the
  // sort's pipe. Each name holds "9999" in positions 7 to 10 until a year
  // load (or the end of year, for the EOY files) puts the year there.
  FileControlBlock A01_FILE{c_CSV, "./A01_9999.CSV"};
  FileControlBlock B01_FILE{c_CSV, "./B01_9999.CSV"};
  FileControlBlock B02_FILE{c_CSV, "./B02_9999.CSV"};
  FileControlBlock A01_EOY{c_CSV, "./A01_9999.CSV"};
  FileControlBlock B01_EOY{c_CSV, "./B01_9999.CSV"};
  FileControlBlock B02_EOY{c_CSV, "./B02_9999.CSV"};
  FileControlBlock A01_PRINT{c_LF, "./A01_9999.PRT"};
  FileControlBlock B01_PRINT{c_LF, "./B01_9999.PRT"};
  FileControlBlock B02_PRINT{c_LF, "./B02_9999.PRT"};
  FileControlBlock B03_PRINT{c_LF, "./B03_9999.PRT"};
  FileControlBlock B04_PRINT{c_LF, "./B04_9999.PRT"};
  FileControlBlock RSP1_FILE{c_LF, "pipe"};

  // True after a year load that read all three files whole; only then may a
  // commit write them back (a failed load leaves tables that are not the
  // year's, and writing them would overwrite the year's data).
  bool yearLoaded = false;
  // What the year's system-parameter, chart and journal files held when they
  // were loaded or last committed: a commit writes only over those.
  std::array<FileVersion, 3> loadedFiles{};
  // The last message of the core to its user (coreMessage).
  std::string message;
};

// Every item of the state, each once, by its name and in the order of the
// members above: visit(name, item) is called with a Number, a Word, a
// Record, a Table, the journal's index, the enquiry's lines, the
// statements' balances, a FileControlBlock, a std::array of integers, a
// bool, the files' versions or a std::string. A record stands for its
// fields, which it names itself (Record::name), and for its record number
// item. Whatever else CoreState holds only names items of this list
// (A01_Members, the _Record_NO references); a test of the state checks that
// every other byte of it belongs to an item listed here. What walks the
// core's items (the tests' comparison of two runs, their descriptions of a
// state) walks this.
template <class State, class Visit>
void forEachItem(State& s, Visit&& visit) {
#define CORE_ITEM(item) visit(#item, s.item)
  CORE_ITEM(x_TableNo);
  CORE_ITEM(x_Request);
  CORE_ITEM(x_RecNo);
  CORE_ITEM(x_AcctNo);
  CORE_ITEM(x_Accts);
  CORE_ITEM(A01_Record);
  CORE_ITEM(A01_Table);
  CORE_ITEM(B01_Record);
  CORE_ITEM(B01_Table);
  CORE_ITEM(B01_AltIdx_Record);
  CORE_ITEM(B01_AltIdx_Table);
  CORE_ITEM(B02_Record);
  CORE_ITEM(B02_Table);
  CORE_ITEM(B02_Index);
  CORE_ITEM(B03_Record);
  CORE_ITEM(B03_Table);
  CORE_ITEM(B03_Build);
  CORE_ITEM(A01_StartRecNo);
  CORE_ITEM(B01_StartRecNo);
  CORE_ITEM(B02_StartRecNo);
  CORE_ITEM(w_Date);
  CORE_ITEM(w_StartDate);
  CORE_ITEM(w_EndDate);
  CORE_ITEM(w_Reference);
  CORE_ITEM(w_PrintDetails);
  CORE_ITEM(w_PrintTrans);
  CORE_ITEM(w_PrintZero);
  CORE_ITEM(w_PrintNewPage);
  CORE_ITEM(w_Sub);
  CORE_ITEM(w_Closing);
  CORE_ITEM(n_StartParmNo);
  CORE_ITEM(n_EndParmNo);
  CORE_ITEM(n_StartParm);
  CORE_ITEM(n_EndParm);
  CORE_ITEM(n_StartAcctNo);
  CORE_ITEM(n_EndAcctNo);
  CORE_ITEM(n_RunningBalance);
  CORE_ITEM(n_ReportNo);
  CORE_ITEM(w_A01_UnitPrice);
  CORE_ITEM(w_B01_UnitPrice);
  CORE_ITEM(w_B02_Value);
  CORE_ITEM(w_B02_FrankedAmt);
  CORE_ITEM(w_B02_ImputedCredit);
  CORE_ITEM(w_B02_SUnitPrice);
  CORE_ITEM(w_B03_Value);
  CORE_ITEM(w_B03_RunningBalance);
  CORE_ITEM(n_finYear);
  CORE_ITEM(w_finYear);
  CORE_ITEM(n_nextYear);
  CORE_ITEM(w_nextYear);
  CORE_ITEM(n_CompanyNo);
  CORE_ITEM(I);
  CORE_ITEM(J);
  CORE_ITEM(n_Companies);
  CORE_ITEM(n_CpyIdx);
  CORE_ITEM(n_CAAcctNo);
  CORE_ITEM(n_PAAcctNo);
  CORE_ITEM(n_PLAcctNo);
  CORE_ITEM(n_ASAcctNo);
  CORE_ITEM(n_TOAcctNo);
  CORE_ITEM(n_TCAcctNo);
  CORE_ITEM(n1_Acct);
  CORE_ITEM(n2_Acct);
  CORE_ITEM(n_AcctNo);
  CORE_ITEM(n_CntlAcctNo);
  CORE_ITEM(n_GST);
  CORE_ITEM(n_TotalDebits);
  CORE_ITEM(n_TotalCredits);
  CORE_ITEM(b_Start);
  CORE_ITEM(n_LineCtr);
  CORE_ITEM(n_PageNo);
  CORE_ITEM(w_prtLine);
  CORE_ITEM(w_Underlines);
  CORE_ITEM(x_NewPage);
  CORE_ITEM(x_OpenBracket);
  CORE_ITEM(x_CloseBracket);
  CORE_ITEM(w_ReportName);
  CORE_ITEM(w_Command);
  CORE_ITEM(n_Idx);
  CORE_ITEM(n_Totals);
  CORE_ITEM(n_Value);
  CORE_ITEM(n_ValueLocation);
  CORE_ITEM(n_AcctBalance);
  CORE_ITEM(n_CntlAcctBalance);
  CORE_ITEM(n_NoOfUnits);
  CORE_ITEM(n_PreviousAcctNo);
  CORE_ITEM(w_PreviousDescription);
  CORE_ITEM(n_PreviousCntlAcctNo);
  CORE_ITEM(w_PreviousFlag1);
  CORE_ITEM(n_PreviousFlag2);
  CORE_ITEM(n_PreviousFlag3);
  CORE_ITEM(n_PreviousFlag4);
  CORE_ITEM(w_PreviousIndicator);
  CORE_ITEM(B04_Balances);
  CORE_ITEM(A01_FILE);
  CORE_ITEM(B01_FILE);
  CORE_ITEM(B02_FILE);
  CORE_ITEM(A01_EOY);
  CORE_ITEM(B01_EOY);
  CORE_ITEM(B02_EOY);
  CORE_ITEM(A01_PRINT);
  CORE_ITEM(B01_PRINT);
  CORE_ITEM(B02_PRINT);
  CORE_ITEM(B03_PRINT);
  CORE_ITEM(B04_PRINT);
  CORE_ITEM(RSP1_FILE);
  CORE_ITEM(yearLoaded);
  CORE_ITEM(loadedFiles);
  CORE_ITEM(message);
#undef CORE_ITEM
}

// The one core state of the process.
CoreState& state();
// Puts every core item back to its initial value (tables unbound, as before
// the first year load). The object stays where it is.
void resetState();

}  // namespace mq::core

#endif  // CORE_STATE_H_
