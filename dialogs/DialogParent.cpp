/*
 * Tracks the dialog hosts shown in a parent through weak pointers, oldest first. Each add and
 * remove also drops the entries whose host has already been deleted.
 */
#include "DialogParent.h"

#include "EmbeddedDialogHost.h"

#include <algorithm>

namespace OrloDialog
{
void ShownDialogs::add (EmbeddedDialogHost& host)
{
    forgetDeleted();
    hosts.add (&host);
}

void ShownDialogs::remove (EmbeddedDialogHost& host)
{
    hosts.removeIf ([&host] (const auto& shown) { return shown == &host; });
    forgetDeleted();
}

int ShownDialogs::count() const
{
    // Null entries are skipped, so a host deleted without a matching remove stops counting at
    // once.
    return (int) std::count_if (hosts.begin(), hosts.end(), [] (const auto& shown) { return shown != nullptr; });
}

EmbeddedDialogHost* ShownDialogs::latest() const
{
    // Walks back from the newest entry, so the result is the most recently added host that still
    // exists.
    for (int i = hosts.size(); --i >= 0;)
        if (auto* host = hosts.getReference (i).getComponent())
            return host;
    return nullptr;
}

void ShownDialogs::forgetDeleted()
{
    hosts.removeIf ([] (const auto& shown) { return shown == nullptr; });
}
} // namespace OrloDialog
