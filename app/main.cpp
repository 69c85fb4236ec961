#include "app/ProgramEntry.h"

// The program takes no command-line options; everything happens in the program entry.
int main() {
    return WinMain();
}
