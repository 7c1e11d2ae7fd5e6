// The desktop program's command line: --version, --help, and a clear refusal of
// anything else. Windows and the browser start the program without arguments.
//
//   const CommandLineAction action = ReadCommandLine(argc, argv);
//   if (action != CommandLineAction::start) return FinishCommandLine(action, argc, argv);
#pragma once

enum class CommandLineAction { start, printVersion, printHelp, refuse };

// What the arguments ask for; reads nothing but argv.
CommandLineAction ReadCommandLine(int argc, const char* const* argv);

// Prints what the action calls for (version or help on standard output, the
// refusal on standard error) and returns the exit status: 0, or 2 on a refusal.
int FinishCommandLine(CommandLineAction action, int argc, const char* const* argv);
