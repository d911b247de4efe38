// The test engine: generated companies and accounts in two tables, and the
// four functions of its parameter block. Like the ledger core it keeps its
// records, counters and work values as data items in static storage and
// moves them only through the runtime's tables, Words and numbers, so the
// windows above it see the same kind of items the core will hand them.
#include "panelproto/engine/engine.h"

#include "runtime/numbers/numbers.h"
#include "runtime/words/words.h"

namespace mq::proto {

Number PROTO_CompanyNo{"99"};
Word PROTO_CompanyName{30};
Word PROTO_AcctNo{5};
Word PROTO_Description{30};
Word PROTO_Flag1{2};
Number PROTO_Flag2{"9"};
Number PROTO_Flag3{"9"};
Number PROTO_Flag4{"9"};
Word PROTO_DebitCredit{2};
Word PROTO_CntlAcct{5};
Number PROTO_Depreciation{"999"};
Number PROTO_UnitPrice{"9999.9999"};

Number PROTO_CompanyRow{"999999999"};
Number PROTO_AccountRow{"999999999"};

Record PROTO_CompanyRecord{&PROTO_CompanyNo, &PROTO_CompanyName};
Record PROTO_AccountRecord{
    &PROTO_AcctNo, &PROTO_Description, &PROTO_Flag1,    &PROTO_Flag2,        &PROTO_Flag3,
    &PROTO_Flag4,  &PROTO_DebitCredit, &PROTO_CntlAcct, &PROTO_Depreciation, &PROTO_UnitPrice};

Table PROTO_CompanyTable{kCompanyRows};
Table PROTO_AccountTable{kAccountRows};

namespace {

// Work items of one call.
ProtoBlock* w_Block = nullptr;       // the caller's block, for the status
Number w_Function{"99"};             // word 0 as it came
Number w_Value = Number::integer();  // word 1 as it came
Number w_Depreciation{"999"};        // work number of the depreciation
Number w_UnitPrice{"9999.9999"};     // work number of the unit price

// Literals of the generator.
Number n_One = Number::literal(1);
Number n_Two = Number::literal(2);
Number n_Three = Number::literal(3);
Number n_Four = Number::literal(4);
Number n_Ten = Number::literal(10);
Number n_BasePrice = Number::literal(11000);  // 1.1000 read with "9.9999"
Word t_Letters = Word::literal("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
Word t_Empty = Word::literal(" ");
Word t_TestName = Word::literal("Test Name");
Word t_AAAA = Word::literal("AAAA");
Word t_Description = Word::literal("Description");
Word t_CR = Word::literal("CR");
Word t_Control = Word::literal("aaaaz");

// The account-type code of generated row r: the first rows show the first
// codes, every later row the last.
Word t_TypeCodes[] = {Word::literal("A"), Word::literal("X"),  Word::literal("T"),
                      Word::literal("C"), Word::literal("AB"), Word::literal("CA"),
                      Word::literal("TC")};

void setStatus(int64_t status) {
  w_Block->word[0] = status;
}

// A table transfer of one row, addressed the way program code addresses it:
// through the table's subscripts, so that row 0 stands for row 1.
int64_t transferRow(int64_t code, Table& table, const Number& row) {
  table.subscripts[0] = row.value();
  table.subscripts[1] = 0;
  _TABLES(code, table);
  return table.status();
}

void padInto(Word& literal, Word& target) {
  _WORDS(wrd::copy | wrd::pad, Operand(literal), Operand(target, 1));
}

void PROTO_BuildTestTables() {
  _TABLES(tab::bind, PROTO_CompanyTable, PROTO_CompanyRecord);
  // The names are built by plain copies into the name item, so it starts
  // blank: a caller's change to it must not leak into regenerated rows.
  padInto(t_Empty, PROTO_CompanyName);
  numEquals(PROTO_CompanyNo, n_One);
  for (numEquals(PROTO_CompanyRow, n_One); PROTO_CompanyRow.value() <= kCompanyRows;
       numAdd(PROTO_CompanyRow, n_One)) {
    numMultiply(PROTO_CompanyNo, n_Two);
    // Plain copies: only the positions written change.
    _WORDS(wrd::copy, Operand(PROTO_CompanyNo), Operand(PROTO_CompanyName, 1));
    _WORDS(wrd::copy, Operand(t_TestName), Operand(PROTO_CompanyName, 4));
    transferRow(tab::rput, PROTO_CompanyTable, PROTO_CompanyRow);
  }
  numEquals(PROTO_CompanyRow, n_One);
  transferRow(tab::rget, PROTO_CompanyTable, PROTO_CompanyRow);

  _TABLES(tab::bind, PROTO_AccountTable, PROTO_AccountRecord);
  for (numEquals(PROTO_AccountRow, n_One); PROTO_AccountRow.value() <= kAccountRows;
       numAdd(PROTO_AccountRow, n_One)) {
    int64_t r = PROTO_AccountRow.value();
    Slice letter(t_Letters, r, 1);

    padInto(t_AAAA, PROTO_AcctNo);
    _WORDS(wrd::copy, letter, Operand(PROTO_AcctNo, 5));

    padInto(t_Description, PROTO_Description);
    _WORDS(wrd::copy, Operand(t_AAAA), Operand(PROTO_Description, 13));
    _WORDS(wrd::copy, letter, Operand(PROTO_Description, 17));

    padInto(t_TypeCodes[r <= 6 ? r - 1 : 6], PROTO_Flag1);

    numEquals(PROTO_Flag2, n_Two);
    numEquals(PROTO_Flag3, n_Three);
    numEquals(PROTO_Flag4, n_Four);

    padInto(t_CR, PROTO_DebitCredit);
    padInto(t_Control, PROTO_CntlAcct);

    numEquals(w_Depreciation, PROTO_AccountRow);
    numAdd(w_Depreciation, n_Ten);
    numEquals(PROTO_Depreciation, w_Depreciation);

    numEquals(w_UnitPrice, n_BasePrice, "9.9999");
    numMultiply(w_UnitPrice, PROTO_AccountRow);
    numEquals(PROTO_UnitPrice, w_UnitPrice);

    transferRow(tab::rput, PROTO_AccountTable, PROTO_AccountRow);
  }
}

Item* const kHandedOut[] = {&PROTO_CompanyNo,   &PROTO_CompanyName,  &PROTO_AcctNo,
                            &PROTO_Description, &PROTO_Flag1,        &PROTO_Flag2,
                            &PROTO_Flag3,       &PROTO_Flag4,        &PROTO_DebitCredit,
                            &PROTO_CntlAcct,    &PROTO_Depreciation, &PROTO_UnitPrice};

void PROTO_Initialise() {
  PROTO_BuildTestTables();
  w_Block->word[0] = 0;
  w_Block->word[1] = 0;
  for (int i = 0; i < 12; i++) {
    w_Block->word[i + 2] = static_cast<int64_t>(reinterpret_cast<intptr_t>(kHandedOut[i]));
  }
}

// Moves the current company one row up (+1) or down (-1); any other step
// reads the current row again. Beyond either end the company stays.
void PROTO_StepCompany() {
  int64_t step = w_Value.value();
  if (step == 1) {
    numAdd(PROTO_CompanyRow, n_One);
  } else if (step == -1) {
    if (PROTO_CompanyRow.value() == 1) {
      setStatus(kNoSuchRow);
      return;
    }
    numSubtract(PROTO_CompanyRow, n_One);
  }
  if (PROTO_CompanyRow.value() > 0 &&
      transferRow(tab::rget, PROTO_CompanyTable, PROTO_CompanyRow) != tab::OK) {
    if (step == 1) {
      numSubtract(PROTO_CompanyRow, n_One);
    } else {
      numAdd(PROTO_CompanyRow, n_One);
    }
    setStatus(kNoSuchRow);
  }
}

void PROTO_ReadAccount() {
  numEquals(PROTO_AccountRow, w_Value);
  if (transferRow(tab::rget, PROTO_AccountTable, PROTO_AccountRow) != tab::OK) {
    setStatus(kNoSuchRow);
  }
}

// Stores the account items as a row; a row the table refuses is not stored
// and the status stays 0.
void PROTO_WriteAccount() {
  numEquals(PROTO_AccountRow, w_Value);
  transferRow(tab::rput, PROTO_AccountTable, PROTO_AccountRow);
}

}  // namespace

void PROTO_PROCESS(ProtoBlock* block) {
  w_Block = block;
  w_Function.setValue(block->word[0]);
  w_Value.setValue(block->word[1]);
  block->word[0] = 0;
  switch (w_Function.value()) {
    case kInitialise:
      PROTO_Initialise();
      break;
    case kStepCompany:
      PROTO_StepCompany();
      break;
    case kReadAccount:
      PROTO_ReadAccount();
      break;
    case kWriteAccount:
      PROTO_WriteAccount();
      break;
    default:
      break;
  }
}

}  // namespace mq::proto
