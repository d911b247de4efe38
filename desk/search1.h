// The account search Sch1: a pick list of the current company's value
// accounts, opened with F2 from an account edit of the journal, the
// enquiry or the listing dialog. A pick fills the edit that asked (and its
// description label, where it has one) and closes the search.
//
// Which edit asks is S.ID (unit0.h):
//   1 dracctno of Jrn1, 2 cracctno of Jrn1, 3 invacctno of Jrn1,
//   4 acctno of Enq1 (each with its description label),
//   5 start_acctno of Enq2, 6 end_acctno of Enq2 (the number only).
// A form gives the search its edits with setTarget when it is created.
#ifndef DESK_SEARCH1_H_
#define DESK_SEARCH1_H_

#include <cstdint>
#include <map>
#include <string_view>

#include "ui/form.h"
#include "ui/widget.h"

namespace mq::desk {

class TSch1 {
 public:
  static constexpr ui::Bounds kBounds{400, 150, 400, 500};

  void create();
  ui::Form& form() { return form_; }
  ui::Window& window() { return form_.window(); }

  // The edit that S.ID `id` names, and its description label (none for the
  // listing dialog's edits).
  void setTarget(int64_t id, ui::Input& edit, ui::Label* description = nullptr);

 private:
  struct Target {
    ui::Input* edit = nullptr;
    ui::Label* description = nullptr;
  };
  void FormShow();
  void ListViewClick(int line);
  ui::Form form_;
  std::map<int64_t, Target> targets_;
};

// F2 in an account edit: S names the edit (`id`) and the number typed in it,
// and the search opens modally. An edit that holds no whole number gets the
// conversion error, naming the field (`name`), and the search stays shut;
// false then.
bool openSearch(int64_t id, const ui::Input& edit, std::string_view name);

}  // namespace mq::desk

#endif  // DESK_SEARCH1_H_
