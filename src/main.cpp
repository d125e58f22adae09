#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "store/export.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "export") == 0)
    return fin::RunExport(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  std::puts("FINORAMA: the program is being built; nothing to run yet.");
  return 0;
}
