// The core state: record layouts, initial values and the reset.
#include "core/state.h"

#include <gtest/gtest.h>

#include "runtime/common/picture.h"
#include "runtime/common/row.h"
#include "tests/core/core_test_util.h"

namespace {

using mq::core::state;

TEST(CoreRecords, RowImagesHaveTheirRecordWidths) {
  auto& s = state();
  // The system-parameter row image is its 94 columns and then the stored
  // form of the row's password.
  EXPECT_EQ(s.A01_Record.column(21), 94u);
  EXPECT_EQ(s.A01_Record.length(), 94u + mq::core::kStoredFormWidth);
  EXPECT_EQ(s.B01_Record.length(), 61u);
  EXPECT_EQ(s.B01_AltIdx_Record.length(), 12u);
  EXPECT_EQ(s.B02_Record.length(), 143u);
  EXPECT_EQ(s.B03_Record.length(), 92u);
  // Key columns: A01 1-4, B01 1-7, B02 1-20.
  EXPECT_EQ(s.A01_Record.column(3), 4u);
  EXPECT_EQ(s.B01_Record.column(3), 7u);
  EXPECT_EQ(s.B02_Record.column(4), 20u);
  EXPECT_EQ(s.A01_Record_NO.picture(), "999999999");
}

TEST(CoreRecords, TablesHaveTheirCapacities) {
  coretest::WorkDir dir;
  ASSERT_EQ(coretest::loadYear(2025), 0);
  auto& s = state();
  EXPECT_EQ(s.A01_Table.capacity(), 99);
  EXPECT_EQ(s.B01_Table.capacity(), 1024);
  EXPECT_EQ(s.B01_AltIdx_Table.capacity(), 1024);
  EXPECT_EQ(s.B02_Table.capacity(), 4096);
  EXPECT_EQ(s.B03_Table.capacity(), 1024);
}

TEST(CoreState, StartsFromTheInitialValues) {
  mq::core::resetState();
  auto& s = state();
  EXPECT_EQ(s.w_PrintDetails.view(), "Y");
  EXPECT_EQ(s.w_PrintTrans.view(), "Y");
  EXPECT_EQ(s.w_PrintZero.view(), "Y");
  EXPECT_EQ(s.w_PrintNewPage.view(), "Y");
  EXPECT_EQ(s.w_Sub.view(), " ");
  EXPECT_EQ(s.x_NewPage.view(), "\f");
  EXPECT_EQ(s.x_OpenBracket.view(), "(");
  EXPECT_EQ(s.x_CloseBracket.view(), ")");
  EXPECT_EQ(s.B01_Flag2.value(), 1);
  EXPECT_EQ(s.B01_Flag3.value(), 1);
  EXPECT_EQ(s.B01_Flag4.value(), 1);
  EXPECT_EQ(s.b_Start.value(), 1);
  EXPECT_EQ(s.B01_StartRecNo.value(), 0);
  EXPECT_EQ(s.w_Date.view(), std::string(10, ' '));
  EXPECT_EQ(s.A01_FILE.path(), "./A01_9999.CSV");
  EXPECT_EQ(s.B04_PRINT.path(), "./B04_9999.PRT");
  EXPECT_EQ(s.RSP1_FILE.path(), "pipe");
  EXPECT_EQ(s.A01_FILE.DELIMITER, mq::c_CSV);
  EXPECT_EQ(s.A01_PRINT.DELIMITER, mq::c_LF);
  EXPECT_FALSE(s.B01_Table.isBound());
  // The row image of the initial chart record: layout codes 1, the rest blank or 0.
  std::string image(s.B01_Record.length(), '?');
  mq::packRow(s.B01_Record, image.data());
  EXPECT_EQ(image, "0000000" + std::string(32, ' ') + "111" + "  " + "00000000" + "0000.0000");
}

TEST(CoreState, ResetPutsEveryItemBackInPlace) {
  auto& s = state();
  mq::Word* date = &s.w_Date;
  s.w_Date.assign("2025/06/30");
  s.B01_Flag2.setValue(4);
  s.n_Companies[5] = 9;
  s.B01_StartRecNo.setValue(17);
  s.B02_Table.bind(s.B02_Record);
  s.B02_Table.setUbound(3);
  mq::core::resetState();
  EXPECT_EQ(&state(), &s);
  EXPECT_EQ(&s.w_Date, date);
  EXPECT_EQ(s.w_Date.view(), std::string(10, ' '));
  EXPECT_EQ(s.B01_Flag2.value(), 1);
  EXPECT_EQ(s.n_Companies[5], 0);
  EXPECT_EQ(s.B01_StartRecNo.value(), 0);
  EXPECT_FALSE(s.B02_Table.isBound());
  // The records name the fields of the state object they belong to.
  EXPECT_EQ(s.B02_Record.fields()[0], &s.B02_Company);
  EXPECT_EQ(&s.B02_Record_NO, &s.B02_Record.RecNo);
}

}  // namespace
