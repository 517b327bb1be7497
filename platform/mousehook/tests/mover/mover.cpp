// Moves the cursor from a process of its own: mousehook_mover X Y.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  return SetCursorPos(std::atoi(argv[1]), std::atoi(argv[2])) ? 0 : 1;
}
