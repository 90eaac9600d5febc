#pragma once

#include "DevPanelKnobs.h"
#include "InfoPanel.h"
#include "kit/controls/BarButton.h"
#include "kit/controls/InteractiveSlider.h"

#include <array>
#include <atomic>
#include <functional>

// The hidden panel for voicing the engine by ear: 51 small knobs on three pages and two
// switches, each writing straight into the processor's developer value of its name (not
// through the parameters; the engine reads them once per chunk). The knobs show the values as
// they were when the panel was made; nothing else writes them meanwhile.
class DeveloperPanel : public InfoPanel
{
public:
    /** The processor's developer value of a name, or nullptr when it has none. */
    using ValueFinder = std::function<std::atomic<float>* (const juce::String& name)>;

    explicit DeveloperPanel (ValueFinder findValue);
    ~DeveloperPanel() override;

    /** Shows a page (limited to 0..2): its knobs and captions, its title, and "<" and ">"
        enabled only where there is a page to go to. */
    void setPage (int page);
    int getPage() const noexcept { return page; }

    InteractiveSlider& getKnob (int index) { return knobs[(size_t) index]; }
    /** The knob editing the named value, or nullptr. */
    InteractiveSlider* findKnob (const juce::String& name);
    juce::Label& getCaption (int index) { return captions[(size_t) index]; }
    juce::Label& getTitle() noexcept { return title; }
    BarButton& getPreviousPageButton() noexcept { return previousPage; }
    BarButton& getNextPageButton() noexcept { return nextPage; }
    BarButton& getShapeSwitch() noexcept { return shapeSwitch; }
    BarButton& getV3Switch() noexcept { return v3Switch; }

    void resized() override;

private:
    void setUpKnob (size_t index);
    void setUpSwitch (BarButton& button, const char* valueName);
    void refreshPage();

    ValueFinder findValue;
    std::array<InteractiveSlider, DevPanelKnobs::numKnobs> knobs;
    std::array<juce::Label, DevPanelKnobs::numKnobs> captions;
    juce::Label title;
    BarButton previousPage, nextPage, shapeSwitch, v3Switch;
    int page = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeveloperPanel)
};
