#pragma once

#include <atomic>

/** The two editor preferences that travel with the session. The editor changes them on the
    message thread; a host may save or restore the session from another thread. */
struct EditorFlags
{
    std::atomic<bool> infoPanelVisible { false };
    std::atomic<bool> shortcutsEnabled { true };
};
