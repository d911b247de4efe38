// The twelve forms of the desk. Each exists once for the whole process, is
// created once at start, in the order below, at its bounds, and is only
// shown and hidden from then on.
//
//   men1 (the main window)  50, 50, 585, 280     Jrn2  150, 150, 330, 140
//   Sys1                   100, 100, 615, 640    Enq1  100, 100, 615, 640
//   Sys2                   150, 150, 400, 80     Enq2  150, 150, 530, 200
//   Coa1                   100, 100, 615, 640    Rpt1  100, 100, 340, 220
//   Coa2                   150, 150, 295, 80     Sch1  400, 150, 400, 500
//   Jrn1                   100, 100, 615, 640    Dsp1  150, 150, 615, 640
//
// Adding a form: give it its own desk/NAME.h and .cc with a class that
// builds its window at its bounds in create(); add its accessor here and
// its create() call to createForms() in its place in the order; plug the
// command that opens it into men1().openers() there; and give the account
// search its account edits (Sch1().setTarget) when it has any.
#ifndef DESK_FORMS_H_
#define DESK_FORMS_H_

#include "desk/chart1.h"
#include "desk/chart2.h"
#include "desk/display1.h"
#include "desk/enquire1.h"
#include "desk/enquire2.h"
#include "desk/journal1.h"
#include "desk/journal2.h"
#include "desk/menu1.h"
#include "desk/report1.h"
#include "desk/search1.h"
#include "desk/system1.h"
#include "desk/system2.h"

namespace mq::desk {

Tmen1& men1();
Tsys1& Sys1();
TSys2& Sys2();
TCoa1& Coa1();
TCoa2& Coa2();
TRpt1& Rpt1();
TJrn1& Jrn1();
TJrn2& Jrn2();
TEnq1& Enq1();
TEnq2& Enq2();
TSch1& Sch1();
TDsp1& Dsp1();

// The look of every window of the desk; set before the first one is built.
// The text size is that of the desk's forms unless a window's places were
// laid out for another (the minimal main window's).
inline constexpr int kDeskTextSize = 12;
void setDeskStyle(int textSize = kDeskTextSize);

// What the program sets up before anything else: its look, every message
// also on standard error when MQ_UI_MESSAGES=stderr asks for it, the
// runtime's fatal errors shown in a dialog before the process ends, and
// what is typed or pasted into an edit taken by the typing rule of both
// programs (frontend/typing.h), its messages at the forms' place.
void prepareDesk(int textSize = kDeskTextSize);

// Creates every form once, in order; the main window's openers are plugged
// in as the forms they open are created.
void createForms();

}  // namespace mq::desk

#endif  // DESK_FORMS_H_
