// corvanel-cli's run: its command line read, one ring or a list of them written, and its exit
// status.
#pragma once

namespace corvanel::cli {

// The exit statuses, as --help and the manual page give them.
inline constexpr int BadInput = 1;
inline constexpr int BadUsage = 2;
inline constexpr int InputOutputFailed = 3;

// The whole run of the program on its arguments, its standard streams and its environment: the
// exit status.
int RunProgram(int argc, char* argv[]);

} // namespace corvanel::cli
