// The program: parses the command line, runs a subcommand or the game loop.
#pragma once

namespace tv::app {

int RunProgram(int argc, char** argv);

}  // namespace tv::app
