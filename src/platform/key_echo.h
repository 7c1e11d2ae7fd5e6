// Where the Windows window layer reports each key code it queues, besides
// the queue: nowhere in the program that users run (key_echo_none.cpp); the
// test build of the Windows program, keys/spektrolin.exe, writes them to a
// file (tests/key_echo_file.cpp), so that tests under Wine can see which
// code each key gives even where the picture does not change.
#pragma once

#include <cstdint>

// Called with screenLock held.
void EchoQueuedKey(std::int32_t code);
