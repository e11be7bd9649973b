#pragma once
// The command line: --help and --version, answered without a display; every other
// argument is refused. The game itself takes no arguments.

namespace tavrelo {

// Answers a command line that holds at least one argument and returns the exit status:
// 0 after the help or the version, 2 with a short usage on stderr for anything else.
// Qt's own window-system options are refused as well, so that the game starts only as
// `tavrelo` alone.
int answerCommandLine(int argc, char** argv);

}  // namespace tavrelo
