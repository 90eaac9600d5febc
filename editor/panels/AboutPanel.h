#pragma once

#include "InfoPanel.h"
#include "kit/controls/BarButton.h"

// The panel the logo opens: the editor's size (a click opens the sizes on offer), links to
// the manual and the website, and the switch for the keyboard shortcuts (lit while they are on).
class AboutPanel : public InfoPanel
{
public:
    AboutPanel();

    void resized() override;

    /** Shows the editor's size on the size button ("SIZE 125%"). */
    void showSize (float size);

    BarButton size, manual, website, shortcuts;
};
