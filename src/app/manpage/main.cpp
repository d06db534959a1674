// Prints the program's manual page (roff) for the build to install.
#include <iostream>

#include "app/OptionTable.h"
#include "platform/core/BuildInfo.h"

int main() {
  std::cout << tv::app::ManPage(tv::BuildInfo::Version());
  return 0;
}
