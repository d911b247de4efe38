// The switch of the core's speed paths.
//
// Several of the core's routines have two ways to their result: the plain
// one, step by step as the routine is written down, and a faster one that
// works the same outcome out from what it already knows (an enquiry from an
// index of the journal, a load that copies lines straight into the tables).
// A speed path leaves what the plain path leaves for its caller, or it
// steps aside and lets the plain path run. The switch exists so that tests
// can run both and compare what each leaves; the system itself always runs
// with it on. The tables' own faster ways are options of each table
// (Table::Options).
#ifndef RUNTIME_COMMON_SPEED_H_
#define RUNTIME_COMMON_SPEED_H_

namespace mq {

struct SpeedPaths {
  bool on = true;
};

inline SpeedPaths& speedPaths() {
  static SpeedPaths paths;
  return paths;
}

}  // namespace mq

#endif  // RUNTIME_COMMON_SPEED_H_
