// The desk's forms, one each, and their creation in order.
#include "desk/forms.h"

#include "desk/messages.h"
#include "ui/message.h"
#include "ui/window.h"

namespace mq::desk {

namespace {

Tmen1 men1Form;
TSch1 sch1Form;
TDsp1 dsp1Form;

}  // namespace

Tmen1& men1() {
  return men1Form;
}
TSch1& Sch1() {
  return sch1Form;
}
TDsp1& Dsp1() {
  return dsp1Form;
}

void setDeskStyle() {
  ui::setStyle("gtk+", ui::Color::rgb(237, 237, 237), 12);
}

void prepareDesk() {
  ui::echoMessagesIfAsked();
  setDeskStyle();
  ui::showFatalErrors(kFormMessages.x, kFormMessages.y);
}

void createForms() {
  men1().create();
  // Sys1 and Sys2, Coa1 and Coa2, Jrn1 and Jrn2, Enq1 and Enq2, Rpt1 follow
  // here in this order as they are built; each plugs its command into
  // men1().openers().
  Sch1().create();
  Dsp1().create();
}

}  // namespace mq::desk
