// The command tree on FLTK's tree. FLTK 1.3.8 tells nothing of a click on
// the item that is already selected, so the tree watches the mouse itself:
// a press and release on the same item's row is a click on that node. The
// toolkit has no hidden items either: the items are rebuilt from the nodes
// that are shown whenever that changes.
#include "ui/tree.h"

#include <FL/Fl_Tree.H>
#include <FL/Fl_Tree_Item.H>

#include <cstdint>

#include "ui/native.h"

namespace mq::ui {

namespace {

// rebuild stores the node number in the item's user data. A null item gives -1, which every range
// check on nodes turns away. The root has no user data and so reads as node 0.
int nodeOf(const Fl_Tree_Item* item) {
  return item ? static_cast<int>(reinterpret_cast<intptr_t>(item->user_data())) : -1;
}

class TreeNative : public Fl_Tree {
 public:
  using Fl_Tree::Fl_Tree;

  // A press records its item and whether it hit the open/close sign. The toolkit then handles the
  // event, so selecting and opening happen before any click action. A release on that same item,
  // when the press was not on the sign, is the click.
  int handle(int e) override {
    if (e == FL_PUSH) {
      pushed_ = find_clicked();
      onSign_ = pushed_ && pushed_->event_on_collapse_icon(prefs());
    }
    const int used = Fl_Tree::handle(e);
    if (e == FL_RELEASE) {
      Fl_Tree_Item* released = find_clicked();
      const bool click = pushed_ && !onSign_ && released == pushed_;
      const int node = nodeOf(released);
      // The click's action may rebuild the tree, which deletes the item pushed_ points to, so the
      // pointer is cleared first.
      pushed_ = nullptr;
      // The click's action may rebuild the items: nothing of them is used
      // after it.
      auto* owner = dynamic_cast<Tree*>(native::ownerOf(this));
      if (click && owner) Dispatch::treeClicked(*owner, node);
    }
    return used;
  }

  // A linear walk over the open and closed items. The root is skipped because it reads as node 0.
  // A node that is not shown has no item, so the result is null.
  Fl_Tree_Item* itemOf(int node) {
    for (Fl_Tree_Item* i = first(); i; i = next(i)) {
      if (i != root() && nodeOf(i) == node) return i;
    }
    return nullptr;
  }

 private:
  Fl_Tree_Item* pushed_ = nullptr;
  bool onSign_ = false;
};

TreeNative* T(void* p) {
  return static_cast<TreeNative*>(p);
}

}  // namespace

void Dispatch::treeClicked(Tree& tree, int node) {
  // Set before the action, so the action reads the clicked node from selected().
  tree.selected_ = node;
  if (tree.click_) tree.click_(node);
}

// Selection by the keyboard, and opening and closing by the user.
void Dispatch::treeChanged(Fl_Widget* w, void* data) {
  auto* tree = static_cast<Tree*>(data);
  auto* t = static_cast<Fl_Tree*>(w);
  const int node = nodeOf(t->callback_item());
  // The root check is needed because the root reads as node 0, which would pass the range check.
  if (node < 0 || node >= tree->size() || t->callback_item() == t->root()) return;
  switch (t->callback_reason()) {
    case FL_TREE_REASON_SELECTED:
      tree->selected_ = node;
      break;
    case FL_TREE_REASON_DESELECTED:
      // Deselecting a node other than the recorded one leaves the selection as it is.
      if (tree->selected_ == node) tree->selected_ = -1;
      break;
    case FL_TREE_REASON_OPENED:
      // Opening and closing are kept in the nodes so that rebuild() can restore them on the new
      // items.
      tree->nodes_[static_cast<size_t>(node)].open = true;
      break;
    case FL_TREE_REASON_CLOSED:
      tree->nodes_[static_cast<size_t>(node)].open = false;
      break;
    default:
      break;
  }
}

void Tree::create(int x, int y, int w, int h) {
  auto* t = new TreeNative(x, y, w, h);
  adopt(t);
  t->showroot(0);
  t->selectmode(FL_TREE_SELECT_SINGLE);
  t->callback(Dispatch::treeChanged, this);
  // The callback runs on each change, not only on a release, so keyboard selection and opening are
  // tracked at once.
  t->when(FL_WHEN_CHANGED);
}

int Tree::add(std::string_view caption, int code, int parent) {
  Node n;
  n.caption = std::string(caption);
  n.code = code;
  // A parent that does not exist yet puts the node at the top: with 3 nodes, parent 5 gives -1. So
  // a parent's number is always lower than its child's.
  n.parent = parent >= 0 && parent < size() ? parent : -1;
  nodes_.push_back(std::move(n));
  // Each add rebuilds every item, so adding n nodes rebuilds the tree n times.
  rebuild();
  return size() - 1;
}

int Tree::code(int node) const {
  return node >= 0 && node < size() ? nodes_[static_cast<size_t>(node)].code : 0;
}

std::string Tree::caption(int node) const {
  return node >= 0 && node < size() ? nodes_[static_cast<size_t>(node)].caption : "";
}

void Tree::setShown(int node, bool shown) {
  if (node < 0 || node >= size() || nodes_[static_cast<size_t>(node)].shown == shown) return;
  nodes_[static_cast<size_t>(node)].shown = shown;
  rebuild();
}

bool Tree::shown(int node) const {
  // This walks from the node up through its parents and stops at the first one that is not shown.
  // It always ends, because each parent has a lower number.
  for (int n = node; n >= 0 && n < size(); n = nodes_[static_cast<size_t>(n)].parent) {
    if (!nodes_[static_cast<size_t>(n)].shown) return false;
  }
  // Reached when no node in the chain is hidden. It is false only for a number outside the nodes.
  return node >= 0 && node < size();
}

void Tree::expand(int node) {
  if (node < 0 || node >= size()) return;
  nodes_[static_cast<size_t>(node)].open = true;
  // A node that is not shown has no item, but its open flag is still set, so the next rebuild
  // opens it.
  if (Fl_Tree_Item* item = T(native_)->itemOf(node)) item->open();
  redraw();
}

void Tree::select(int node) {
  TreeNative* t = T(native_);
  // Selecting a node that is not shown, or is out of range, leaves nothing selected.
  t->deselect_all(nullptr, 0);
  selected_ = -1;
  if (Fl_Tree_Item* item = t->itemOf(node)) {
    t->select(item, 0);
    selected_ = node;
  }
  redraw();
}

int Tree::selected() const {
  return selected_;
}

void Tree::hideSelection() {
  TreeNative* t = T(native_);
  t->selection_color(t->color());
}

void Tree::setLineColor(Color color) {
  T(native_)->connectorcolor(native::color(color));
}

void Tree::setTextColor(Color color) {
  T(native_)->item_labelfgcolor(native::color(color));
  // Rebuilding adds every item again after the new colour is set.
  rebuild();
}

void Tree::onClick(std::function<void(int)> action) {
  click_ = std::move(action);
}

Bounds Tree::nodeBounds(int node) const {
  Fl_Tree_Item* item = T(native_)->itemOf(node);
  // Empty for a node that is not shown, or when an item above it is closed.
  if (!item || !item->visible_r()) return Bounds{};
  return Bounds{item->x(), item->y(), item->w(), item->h()};
}

void Tree::rebuild() {
  TreeNative* t = T(native_);
  // This deletes every item. Any pointer to an old item, such as TreeNative's pushed_, points at
  // nothing afterwards.
  t->clear_children(t->root());
  // Indexed by node. A parent's lower number means its item is made earlier in this one pass, and
  // a hidden parent leaves null, which drops its whole subtree.
  std::vector<Fl_Tree_Item*> items(nodes_.size(), nullptr);
  for (size_t i = 0; i < nodes_.size(); i++) {
    const Node& n = nodes_[i];
    if (!n.shown) continue;
    Fl_Tree_Item* parent = t->root();
    if (n.parent >= 0) {
      parent = items[static_cast<size_t>(n.parent)];
      if (!parent) continue;  // under a node that is not shown
    }
    Fl_Tree_Item* item = t->add(parent, n.caption.c_str());
    item->user_data(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    items[i] = item;
  }
  // The open state is set in a second pass, once every item has its children.
  for (size_t i = 0; i < nodes_.size(); i++) {
    if (!items[i]) continue;
    if (nodes_[i].open) {
      items[i]->open();
    } else {
      items[i]->close();
    }
  }
  // The selection survives only while its node still has an item; otherwise it becomes -1.
  if (selected_ >= 0 && items[static_cast<size_t>(selected_)]) {
    t->select(items[static_cast<size_t>(selected_)], 0);
  } else {
    selected_ = -1;
  }
  t->redraw();
}

}  // namespace mq::ui
