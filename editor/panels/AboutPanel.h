#pragma once

#include "InfoPanel.h"
#include "editor/kit/controls/BarButton.h"

// The panel the logo opens: links to the manual and the website, and the switch for the
// keyboard shortcuts (lit while they are on).
class AboutPanel : public InfoPanel
{
public:
    AboutPanel();

    void resized() override;

    BarButton manual, website, shortcuts;
};
