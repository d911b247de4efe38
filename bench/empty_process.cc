// empty_process: a process that starts and ends, the least any process of
// the comparison takes on this machine.
int main() {
  return 0;
}
