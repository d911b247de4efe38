// The account search: the list from the account asked for to the company's
// last value account, and the pick.
#include "desk/search1.h"

#include "core/contract.h"
#include "desk/form_behaviour.h"
#include "desk/forms.h"
#include "desk/messages.h"
#include "desk/unit0.h"
#include "runtime/common/common.h"

namespace mq::desk {

namespace {

const ui::Place kSch1[] = {
    {"ListView", ui::Kind::reportList, "", 0, 0, 400, 500},
};

}  // namespace

void TSch1::create() {
  form_.create(kBounds, "Account Search", {.modal = true}, kSch1);
  ui::ReportList& list = form_.reportList("ListView");
  list.setColumns({{60, ui::Align::left, ""},
                   {60, ui::Align::right, "Acct"},
                   {0, ui::Align::left, "Description"}});
  list.onPick([this](int line) { ListViewClick(line); });
  window().onShow([this] { FormShow(); });
}

void TSch1::setTarget(int64_t id, ui::Input& edit, ui::Label* description) {
  targets_[id] = Target{&edit, description};
}

void TSch1::FormShow() {
  core::CoreState& s = core::state();
  ui::ReportList& list = form_.reportList("ListView");
  list.clear();
  // The lookup leaves the account asked for, or the next higher one, in the
  // record: the list starts there. (Stepping back one and forward again
  // would lose the first account of every company but the first: a step
  // back onto another company's row leaves the record where it was.)
  core::mq_findAcct(unit0().S.Acct, mq_False);
  if (returnCode() != core::code::rows::kNoFurtherRow) {
    do {
      addRecordRow(list, s.B01_Record_NO.value(),
                   {whole(s.B01_AcctNo.value(), 5), s.B01_Description.view()});
    } while (mq_Call(TableNo::chart, RequestCode::step, 1).ok());
  }
  mq_Call(TableNo::chart, RequestCode::start, 0, 0, unit0().b01_AllAccts);
  showFirstRow(list);
}

void TSch1::ListViewClick(int line) {
  const std::optional<int64_t> recNo = recordOfRow(form_.reportList("ListView"), line);
  if (!recNo) return;
  core::CoreState& s = core::state();
  mq_Call(TableNo::chart, RequestCode::read, *recNo);
  auto target = targets_.find(unit0().S.ID);
  if (target != targets_.end()) {
    target->second.edit->setValue(std::to_string(s.B01_AcctNo.value()));
    if (target->second.description) target->second.description->setLabel(s.B01_Description.view());
  }
  window().close();
}

bool openSearch(int64_t id, const ui::Input& edit, std::string_view name) {
  const std::optional<int64_t> acct = wholeNumber(edit.value(), name, kFormMessages);
  if (!acct) return false;
  unit0().S = SEARCH{id, *acct};
  Sch1().window().showModal();
  return true;
}

}  // namespace mq::desk
