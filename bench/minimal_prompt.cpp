// The smallest C++ program with the module's shape: print a prompt, read a
// line, end. The yardstick for the module's start-up and its memory.
#include <iostream>
#include <string>

int main() {
  std::cout << "TYPE OPTION DESIRED AND PRESS RETURN (Just Press Return to Print Report):.. " << std::flush;
  std::string line;
  std::getline(std::cin, line);
  return 0;
}
