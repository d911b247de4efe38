// The engine used before its first initialisation: the tables are not bound,
// and the table package ends the process. Kept in a program of its own so
// that no earlier test has bound the tables.
#include <gtest/gtest.h>

#include "panelproto/engine/engine.h"
#include "runtime/common/common.h"
#include "tests/support/child.h"

namespace mq::proto {
namespace {

TEST(EngineBeforeInitialise, AccountAndCompanyCallsEndTheProcess) {
  for (int64_t function : {kStepCompany, kReadAccount, kWriteAccount}) {
    auto r = testsupport::runInChild([function] {
      ProtoBlock block;
      block.word[0] = function;
      block.word[1] = 1;
      PROTO_PROCESS(&block);
    });
    EXPECT_EQ(r.out, testsupport::fatalText(msg::err09)) << function;
    EXPECT_EQ(r.status, 1) << function;
  }
}

}  // namespace
}  // namespace mq::proto
