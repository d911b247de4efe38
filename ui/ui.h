// The window layer: every window of the system's programs is made of it,
// and nothing but the layer sees the toolkit (FLTK 1.3) underneath.
//
// A short guide.
//
// Building a window from a table. List the window's widgets as data, one
// row each, in the order of the control list you build from; a container
// (group, group box, tabs, page) comes before the rows inside it:
//
//   const ui::Place kCoa2[] = {
//     {"start_acctno", ui::Kind::input, "", 10, 10, 60, 24, {}, {.maxBytes = 5}},
//     {"end_acctno", ui::Kind::input, "", 10, 40, 60, 24, {}, {.maxBytes = 5}},
//     {"bPrint", ui::Kind::button, "Print", 200, 10, 75, 25},
//   };
//   ui::Form coa2;
//   coa2.create({150, 150, 295, 80}, "Print Chart Of Accounts", {.modal = true}, kCoa2);
//   coa2.button("bPrint").onClick([] { ... });
//   coa2.window().onShow([] { ... });    // the form's show handler
//   coa2.window().showModal();            // returns when it closes
//
// Window coordinates throughout, except inside a group box (its client
// area). Captions and texts show as typed. Widgets can also be built in
// code, each by its create() between its window's create() and end().
//
// Keys. window.onKey() sees every key pressed and released in the window
// before its widgets (key.released tells which); returning true consumes
// the key. ui::setKeyHook() sees every key of the program first. Escape
// closes a window only when its Options say so.
//
// Focus. A field that gets the keyboard focus from the keyboard or from
// the program (focus()) holds its text selected: what the user types
// replaces it. A click puts the insertion point where it lands. After a
// message, or a window shown over it, the focus is back in the field that
// had it, with its text as it was (a button pressed does not keep it).
//
// Typing. What a key or a paste puts into an input the program decides:
// ui::setTypingRule() hands every key typed and every text pasted, with
// what the layer knows of the input (its name, filter, width, whether it
// holds a number), to the program's rule, puts in what the rule answers,
// and rings the bell (ui::ring) or tells its message once it is in.
// Input::enter() puts a text in through the same rule, as a paste over the
// whole text.
//
// Asking a question. Every message goes through the one seam:
//
//   ui::Message m{.text = "Are you sure", .x = 150, .y = 150,
//                 .buttons = ui::Buttons::yesNoCancel};
//   ui::ask(m, [](ui::Answer a) { if (a == ui::Answer::yes) remove(); });
//
// Write what follows the answer in the reply: the layer's own dialog
// answers before ask() returns, a program's non-blocking message window
// (a ui::Presenter set with ui::setPresenter) answers later. Return never
// picks an answer that discards (it answers Cancel, or OK). ui::askAndWait
// is for callers that cannot go on without the answer.
//
// Tests. A ui::MessageScript (ui/message_script.h) takes every message in
// its place: queue answers, run the code, read back each message's text,
// position and buttons, and what each bell rang for. With
// MQ_UI_MESSAGES=stderr in its environment a program (after
// ui::echoMessagesIfAsked()) writes every message, answer and bell to
// standard error, which end-to-end sessions read. The window
// test kit (tests/window/window_kit.h) clicks, types and presses keys, and
// runs a test's steps inside a blocking modal window (onModal,
// answerDialog), since showModal() does not return until it closes.
#ifndef UI_UI_H_
#define UI_UI_H_

#include "ui/form.h"
#include "ui/list.h"
#include "ui/message.h"
#include "ui/text_view.h"
#include "ui/tree.h"
#include "ui/widget.h"
#include "ui/window.h"

#endif  // UI_UI_H_
