#include <cstdio>

int main() {
  std::puts("FINORAMA: the program is being built; nothing to run yet.");
  return 0;
}
