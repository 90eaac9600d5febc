/*
 * Strips a slot tree of its root flag and of every direct "PARAM" child whose id is bypass.
 */
#include "plugin/SlotTree.h"

#include "parameters/ParameterIDs.h"

void stripSlotTree (juce::ValueTree& tree)
{
    tree.removeProperty ("isStateA", nullptr);

    // Walks backwards so a removal never shifts a child not yet visited.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        if (child.hasType ("PARAM") && child.getProperty ("id").toString() == ParamIDs::bypass)
            tree.removeChild (i, nullptr);
    }
}
