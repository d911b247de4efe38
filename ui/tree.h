// A tree of command nodes (the desk's sidebar). Nodes are numbered in the
// order they are added, from 0, and each carries a code of its own. Every
// click on a node's row acts, also on the node already selected; a click
// on a node's open/close sign only opens or closes it.
#ifndef UI_TREE_H_
#define UI_TREE_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widget.h"

namespace mq::ui {

class Tree : public Widget {
 public:
  void create(int x, int y, int w, int h);
  // Adds a node under `parent` (-1: at the top); returns its number.
  int add(std::string_view caption, int code, int parent = -1);
  int size() const { return static_cast<int>(nodes_.size()); }
  int code(int node) const;
  std::string caption(int node) const;
  // A node not shown takes its children out of the tree with it.
  void setShown(int node, bool shown);
  bool shown(int node) const;
  void expand(int node);
  void select(int node);
  // The selected node, -1 for none.
  int selected() const;
  // Draws the selected node like the others.
  void hideSelection();
  void setLineColor(Color color);
  void setTextColor(Color color);
  void onClick(std::function<void(int node)> action);
  // Where the node's row is in the window; empty when it is not on view.
  Bounds nodeBounds(int node) const;

 private:
  friend struct Dispatch;
  struct Node {
    std::string caption;
    int code = 0;
    int parent = -1;
    bool shown = true;
    bool open = false;
  };
  // Puts the toolkit's items back in line with the nodes.
  void rebuild();
  std::vector<Node> nodes_;
  int selected_ = -1;
  std::function<void(int)> click_;
};

}  // namespace mq::ui

#endif  // UI_TREE_H_
