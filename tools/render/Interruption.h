#pragma once

/** Ctrl-C (SIGINT) and SIGTERM during a render: instead of ending the process on the spot,
    which would leave the temporary output file behind, they raise a flag that the render loop
    checks after each block; it then stops with an error and the files are cleaned up. */
namespace Interruption
{
void catchSignals();
bool wasRequested();
} // namespace Interruption
