// The desk's forms, one each, and their creation in order.
#include "desk/forms.h"

#include "desk/messages.h"
#include "frontend/typing.h"
#include "ui/message.h"
#include "ui/window.h"

namespace mq::desk {

namespace {

// Each form is a single object with static storage, reachable from other files only through the
// accessors below; createForms() builds its window, and the object lives for the whole process.
Tmen1 men1Form;
Tsys1 sys1Form;
TSys2 sys2Form;
TCoa1 coa1Form;
TCoa2 coa2Form;
TRpt1 rpt1Form;
TJrn1 jrn1Form;
TJrn2 jrn2Form;
TEnq1 enq1Form;
TEnq2 enq2Form;
TSch1 sch1Form;
TDsp1 dsp1Form;

}  // namespace

// Every accessor returns the same object on each call, so all callers share one form and its
// state.
Tmen1& men1() {
  return men1Form;
}
Tsys1& Sys1() {
  return sys1Form;
}
TSys2& Sys2() {
  return sys2Form;
}
TCoa1& Coa1() {
  return coa1Form;
}
TCoa2& Coa2() {
  return coa2Form;
}
TRpt1& Rpt1() {
  return rpt1Form;
}
TJrn1& Jrn1() {
  return jrn1Form;
}
TJrn2& Jrn2() {
  return jrn2Form;
}
TEnq1& Enq1() {
  return enq1Form;
}
TEnq2& Enq2() {
  return enq2Form;
}
TSch1& Sch1() {
  return sch1Form;
}
TDsp1& Dsp1() {
  return dsp1Form;
}

void setDeskStyle(int textSize) {
  // The background is an RGB grey with equal channels; the text size is the caller's,
  // kDeskTextSize by default.
  ui::setStyle("gtk+", ui::Color::rgb(237, 237, 237), textSize);
}

void prepareDesk(int textSize) {
  // Messages are set to echo first, so that anything the later steps report can also reach
  // standard error.
  ui::echoMessagesIfAsked();
  setDeskStyle(textSize);
  ui::showFatalErrors(kFormMessages.x, kFormMessages.y, kMessageCaption);
  // A reason the typing rule gives for refusing a key or paste is shown through inform, at the
  // same place as the forms' other messages.
  ui::setTypingRule(frontend::admit, [](std::string_view why) { inform(why, kFormMessages); });
}

void createForms() {
  // Created first; each opener below is assigned only after the form it opens has been created.
  men1().create();
  // Each form plugs the command that opens it into men1().openers().
  Sys1().create();
  // Sys1 is opened through its own open(); the other openers show their form's window modally.
  men1().openers().system = [] { Sys1().open(); };
  Sys2().create();
  Coa1().create();
  men1().openers().chart = [] { Coa1().window().showModal(); };
  Coa2().create();
  Jrn1().create();
  Jrn2().create();
  men1().openers().journal = [] { Jrn1().window().showModal(); };
  Enq1().create();
  Enq2().create();
  men1().openers().enquiry = [] { Enq1().window().showModal(); };
  Rpt1().create();
  men1().openers().reports = [] { Rpt1().window().showModal(); };
  // Sch1 and Dsp1 get no opener on the main window here.
  Sch1().create();
  Dsp1().create();
}

}  // namespace mq::desk
