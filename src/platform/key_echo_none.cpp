/*
 * Discards every queued key code; nothing here watches the keys.
 */
#include "platform/key_echo.h"

void EchoQueuedKey(std::int32_t) {}
