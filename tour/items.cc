// The tour's items and their values at program start.
#include "tour/tour.h"

namespace mq::tour {

Word WORD1(26, "abcdefghijklmnopqrstuvwxyz");
Word WORD2(26, "12345678901234567890123456");
Word SENTENCE(43, "The quick brown fox jumps over the lazy dog");
Word NAME80(80);
Word TEXT80(80);
Word TEXT16(16);
Word REPLY1(1);
Word OUTERWORD(23, "This is the outer word ");
Word MIDDLEWORD(23, "This is the middle word");
Word INNERWORD(23, "This is the inner word ");

Number I("999999");
Number J("999999");
Number K("999999");
Number L("999999-");
Number CALC1("999999-");
Number CALC2("999999-");
Number CALC3("999999-");
Number SLICESTART("999", 5);
Number SLICECOUNT("999", 11);
Number FINDRESULT("999", 1);
// 1234567.0000, held at its four places.
Number NumberWithPicture("###.9999-", 12345670000);
Number NumberWithoutPicture = Number::integer(0);

}  // namespace mq::tour
