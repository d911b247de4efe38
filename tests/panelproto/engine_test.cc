// The test engine seen through its parameter block, as the prototype sees
// it: the generated rows, the company steps, account reads and writes.
#include "panelproto/engine/engine.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::proto {
namespace {

class Engine : public ::testing::Test {
 protected:
  void SetUp() override { call(kInitialise, 0); }

  int64_t call(int64_t function, int64_t value) {
    block.word[0] = function;
    block.word[1] = value;
    PROTO_PROCESS(&block);
    return block.word[0];
  }
  // The item behind word w of the block.
  Number& number(int w) { return *reinterpret_cast<Number*>(block.word[w]); }
  Word& word(int w) { return *reinterpret_cast<Word*>(block.word[w]); }

  // The account items as one text: the fields the windows show.
  std::string account() {
    return word(4).str() + "|" + word(5).str() + "|" + word(6).str() + "|" +
           std::to_string(number(7).value()) + std::to_string(number(8).value()) +
           std::to_string(number(9).value()) + "|" + word(10).str() + "|" + word(11).str() + "|" +
           std::to_string(number(12).value()) + "|" + std::to_string(number(13).value());
  }
  std::string company() { return std::to_string(number(2).value()) + "|" + word(3).str(); }

  ProtoBlock block;
};

std::string padded(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST_F(Engine, InitialiseHandsOutTheTwelveItemsInBlockOrder) {
  EXPECT_EQ(block.word[0], 0);
  EXPECT_EQ(block.word[1], 0);
  Item* expected[] = {&PROTO_CompanyNo,   &PROTO_CompanyName,  &PROTO_AcctNo,
                      &PROTO_Description, &PROTO_Flag1,        &PROTO_Flag2,
                      &PROTO_Flag3,       &PROTO_Flag4,        &PROTO_DebitCredit,
                      &PROTO_CntlAcct,    &PROTO_Depreciation, &PROTO_UnitPrice};
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(reinterpret_cast<Item*>(block.word[i + 2]), expected[i]) << "word " << i + 2;
  }
  // The company items hold row 1, the account items the last row generated.
  EXPECT_EQ(company(), "2|" + padded("02 Test Name", 30));
  EXPECT_EQ(account(), "AAAAZ|" + padded("Description AAAAZ", 30) + "|TC|234|CR|aaaaz|36|286000");
}

TEST_F(Engine, ItemsCarryTheirHeadersSoTheCallerCanReadTheScale) {
  const Number& price = number(13);
  EXPECT_EQ(price.header.type, kTypeNumber);
  EXPECT_EQ(price.scale(), 10000);
  EXPECT_EQ(price.header.NoOfPlaces, 4);
  EXPECT_EQ(price.picture(), "9999.9999");
  EXPECT_EQ(word(3).header.type, kTypeWord);
  EXPECT_EQ(word(3).length(), 30u);
  EXPECT_EQ(word(4).length(), 5u);
  EXPECT_EQ(PROTO_CompanyRecord.length(), 32u);
  EXPECT_EQ(PROTO_AccountRecord.length(), 59u);
}

TEST_F(Engine, GeneratedRowImagesHoldEveryFieldByItsPicture) {
  struct Row {
    int row;
    const char* image;
  };
  const Row rows[] = {
      {1, "AAAAADescription AAAAA             A 234CRaaaaz0110001.1000"},
      {2, "AAAABDescription AAAAB             X 234CRaaaaz0120002.2000"},
      {3, "AAAACDescription AAAAC             T 234CRaaaaz0130003.3000"},
      {4, "AAAADDescription AAAAD             C 234CRaaaaz0140004.4000"},
      {5, "AAAAEDescription AAAAE             AB234CRaaaaz0150005.5000"},
      {6, "AAAAFDescription AAAAF             CA234CRaaaaz0160006.6000"},
      {7, "AAAAGDescription AAAAG             TC234CRaaaaz0170007.7000"},
      {26, "AAAAZDescription AAAAZ             TC234CRaaaaz0360028.6000"},
  };
  for (const Row& r : rows) EXPECT_EQ(PROTO_AccountTable.rowImage(r.row), r.image) << r.row;
  const char* companies[] = {"02", "04", "08", "16", "32"};
  for (int i = 0; i < kCompanyRows; i++) {
    EXPECT_EQ(PROTO_CompanyTable.rowImage(i + 1),
              std::string(companies[i]) + padded(std::string(companies[i]) + " Test Name", 30))
        << i + 1;
  }
}

TEST_F(Engine, CompanyStepsMoveOneRowAndStopAtBothEnds) {
  for (int no : {4, 8, 16, 32}) {
    EXPECT_EQ(call(kStepCompany, 1), kDone);
    EXPECT_EQ(number(2).value(), no);
  }
  EXPECT_EQ(call(kStepCompany, 1), kNoSuchRow);
  EXPECT_EQ(company(), "32|" + padded("32 Test Name", 30));
  EXPECT_EQ(PROTO_CompanyRow.value(), 5);
  EXPECT_EQ(call(kStepCompany, -1), kDone);
  EXPECT_EQ(company(), "16|" + padded("16 Test Name", 30));
}

TEST_F(Engine, StepBelowTheFirstCompanyReadsNothing) {
  word(3).assign("changed by the caller");
  EXPECT_EQ(call(kStepCompany, -1), kNoSuchRow);
  EXPECT_EQ(word(3).trimmed(), "changed by the caller");
  EXPECT_EQ(PROTO_CompanyRow.value(), 1);
}

TEST_F(Engine, InitialisingAgainRegeneratesWhateverTheCallerChanged) {
  word(3).assign("changed by the caller, long");
  word(5).assign("also changed");
  call(kInitialise, 0);
  EXPECT_EQ(company(), "2|" + padded("02 Test Name", 30));
  EXPECT_EQ(PROTO_CompanyTable.rowImage(5), "32" + padded("32 Test Name", 30));
  EXPECT_EQ(PROTO_AccountTable.rowImage(1).substr(5, 30), padded("Description AAAAA", 30));
}

TEST_F(Engine, StepOfZeroReadsTheCurrentCompanyAgain) {
  call(kStepCompany, 1);
  word(3).assign("changed by the caller");
  EXPECT_EQ(call(kStepCompany, 0), kDone);
  EXPECT_EQ(company(), "4|" + padded("04 Test Name", 30));
}

TEST_F(Engine, AccountReadsAnswerEveryRowAndRefuseRow27) {
  for (int row = 1; row <= kAccountRows; row++) {
    ASSERT_EQ(call(kReadAccount, row), kDone) << row;
    EXPECT_EQ(word(4).str(), std::string("AAAA") + static_cast<char>('A' + row - 1));
    EXPECT_EQ(number(12).value(), row + 10);
    EXPECT_EQ(number(13).value(), 11000 * row);
  }
  EXPECT_EQ(call(kReadAccount, 27), kNoSuchRow);
  EXPECT_EQ(word(4).str(), "AAAAZ");
  EXPECT_EQ(call(kReadAccount, -1), kNoSuchRow);
  EXPECT_EQ(word(4).str(), "AAAAZ");
  // Row 0 addresses the first row.
  EXPECT_EQ(call(kReadAccount, 0), kDone);
  EXPECT_EQ(word(4).str(), "AAAAA");
}

TEST_F(Engine, WrittenRowReadsBackThroughItsRowImage) {
  ASSERT_EQ(call(kReadAccount, 3), kDone);
  word(5).assign("Petty cash");
  word(6).assign("BA");
  number(7).setValue(1);
  word(10).assign("DR");
  number(12).setValue(7);
  number(13).setValue(99999);  // 9.9999
  EXPECT_EQ(call(kWriteAccount, 3), kDone);
  EXPECT_EQ(PROTO_AccountTable.rowImage(3),
            "AAAAC" + padded("Petty cash", 30) + "BA134DRaaaaz0070009.9999");

  call(kReadAccount, 1);
  ASSERT_EQ(call(kReadAccount, 3), kDone);
  EXPECT_EQ(account(), "AAAAC|" + padded("Petty cash", 30) + "|BA|134|DR|aaaaz|7|99999");

  // A value wider than its picture loses its high digits on the way through
  // the row image, as every table row does.
  number(12).setValue(1234);
  call(kWriteAccount, 3);
  call(kReadAccount, 3);
  EXPECT_EQ(number(12).value(), 234);

  // Initialising again regenerates the row.
  call(kInitialise, 0);
  call(kReadAccount, 3);
  EXPECT_EQ(account(), "AAAAC|" + padded("Description AAAAC", 30) + "|T |234|CR|aaaaz|13|33000");
}

TEST_F(Engine, WriteBeyondTheLastRowStoresNothingAndStillAnswersDone) {
  word(5).assign("not stored");
  EXPECT_EQ(call(kWriteAccount, 27), kDone);
  for (int row = 1; row <= kAccountRows; row++) {
    EXPECT_EQ(PROTO_AccountTable.rowImage(row).substr(5, 11), "Description") << row;
  }
}

TEST_F(Engine, UnknownFunctionChangesNothing) {
  call(kStepCompany, 1);
  std::string before = company() + account();
  ProtoBlock saved = block;
  EXPECT_EQ(call(7, 1), kDone);
  for (int w = 1; w < 14; w++) EXPECT_EQ(block.word[w], saved.word[w]) << w;
  EXPECT_EQ(company() + account(), before);
  EXPECT_EQ(PROTO_CompanyRow.value(), 2);
}

}  // namespace
}  // namespace mq::proto
