// corvanel-cli: the wheel of 33 divisions on the command line, for one pair of numbers or a list
// of them. The numbers are exactly the window's: the same calculation, reading and writing, in
// the same regional settings. The program is its parts (cli/*.h); this is where it starts.
#include "cli/Run.h"

int main(int argc, char* argv[]) {
    return corvanel::cli::RunProgram(argc, argv);
}
