/*
 * Shows the browser rows in a HoverListBox with this content as its model. visibleRows maps list
 * rows to indices in items, leaving out the presets of closed sections. Clicking a header flips
 * that section in the editor's expansion map, rebuilds the mapping and resizes the content to fit.
 * On the first layout with a size, the current preset is selected and scrolled near the top. Any
 * other click runs its callback and then closes the browser through onDismiss.
 */
#include "PresetCalloutContent.h"

#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"
#include "kit/look/PanelStyle.h"

namespace OrloDialog
{
namespace
{
using Kind = PresetBrowserItem::Kind;

constexpr float panelRadius = 12.0f;
constexpr float highlightRadius = 12.0f;
const juce::Colour panelAccent { 0xFF4C4C4C };
const juce::Colour hoverFill { 0xD98E8E8E };

/** The text column of a row: the row's width less 10 pixels each side. */
int textWidth (int rowWidth) noexcept
{
    // Clamped at zero so a narrow row never gives a negative width; a 300-pixel row gives 280.
    return juce::jmax (rowWidth - 20, 0);
}

/** A chevron pointing down (open) or right (closed), centred in area. */
juce::Path expandIndicator (juce::Rectangle<float> area, bool expanded)
{
    // For a 20 by 16 area, size is 8: the open chevron is 8 wide and 4 tall, the closed one 4 wide
    // and 8 tall.
    const auto size = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto centre = area.getCentre();
    juce::Path chevron;
    if (expanded)
    {
        chevron.startNewSubPath (centre.x - size * 0.5f, centre.y - size * 0.25f);
        chevron.lineTo (centre.x, centre.y + size * 0.25f);
        chevron.lineTo (centre.x + size * 0.5f, centre.y - size * 0.25f);
    }
    else
    {
        chevron.startNewSubPath (centre.x - size * 0.25f, centre.y - size * 0.5f);
        chevron.lineTo (centre.x + size * 0.25f, centre.y);
        chevron.lineTo (centre.x - size * 0.25f, centre.y + size * 0.5f);
    }
    return chevron;
}
} // namespace

PresetCalloutContent::PresetCalloutContent (juce::Array<PresetBrowserItem> browserItems, SectionExpansion& sections,
                                            bool mayDelete)
    : items (std::move (browserItems)), expansion (sections), canDelete (mayDelete)
{
    list.setRowHeight (rowHeight);
    list.setOutlineThickness (0);
    // A transparent background and outline let the panel painted behind the list show through.
    list.setColour (juce::ListBox::backgroundColourId, juce::Colour (0x00000000));
    list.setColour (juce::ListBox::outlineColourId, juce::Colour (0x00000000));
    list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);
    // Filled before setModel, so any row count the list reads already matches the expansion state.
    rebuildVisibleRows();
    list.setModel (this);
    addAndMakeVisible (list);
}

PresetCalloutContent::~PresetCalloutContent()
{
    // The list is a member and is destroyed after this body, so it is detached from its model
    // first.
    list.setModel (nullptr);
}

int PresetCalloutContent::heightFor (int rows) noexcept
{
    // For example, 10 rows give 28 * 10 + 8 = 288, while 20 rows would give 568 and are capped at
    // 400.
    return juce::jmin (rowHeight * rows + 2 * inset, maxHeight);
}

const PresetBrowserItem& PresetCalloutContent::getVisibleItem (int row) const
{
    // row is not checked here; it must be a valid list row, and the callers check it first.
    return items.getReference (visibleRows[row]);
}

void PresetCalloutContent::rebuildVisibleRows()
{
    visibleRows.clearQuick();
    for (int i = 0; i < items.size(); ++i)
    {
        const auto& item = items.getReference (i);
        // Headers, the separator and the action rows always stay; only presets hide when their
        // section is closed.
        if (item.kind != Kind::preset || isExpanded (expansion, item.section))
            visibleRows.add (i);
    }
}

//==============================================================================
void PresetCalloutContent::paint (juce::Graphics& g)
{
    auto style = PanelStyle::makeAccent (panelAccent);
    style.cornerRadius = panelRadius;
    drawPanel (g, getLocalBounds().toFloat(), style);
}

void PresetCalloutContent::resized()
{
    list.setBounds (getLocalBounds().reduced (inset));

    // Runs once, at the first layout with a size, so later resizes such as a section toggle never
    // scroll the list back.
    if (! laidOut && ! getLocalBounds().isEmpty())
    {
        laidOut = true;
        showCurrentPresetFirstTime();
    }
}

void PresetCalloutContent::showCurrentPresetFirstTime()
{
    // The list must know its rows before one can be selected and scrolled to.
    list.updateContent();
    for (int row = 0; row < visibleRows.size(); ++row)
    {
        const auto& item = getVisibleItem (row);
        if (item.kind == Kind::preset && item.current)
        {
            // The current preset is selected, with one row above it at the top.
            list.selectRow (row, true, true);
            // For example, a current preset at list row 5 puts row 4 at the top: a view position
            // of 4 * 28 = 112.
            list.getViewport()->setViewPosition (0, juce::jmax (row - 1, 0) * rowHeight);
            return;
        }
    }
}

//==============================================================================
int PresetCalloutContent::getNumRows()
{
    return visibleRows.size();
}

void PresetCalloutContent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Rows outside the mapping are left blank.
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return;

    const auto& item = getVisibleItem (row);
    paintHighlight (g, item, row, width, height, selected);

    switch (item.kind)
    {
        case Kind::sectionHeader:
            paintHeader (g, item, width, height);
            break;
        case Kind::preset:
            paintPreset (g, item, width, height);
            break;
        case Kind::separator:
            g.setColour (juce::Colours::black);
            g.drawLine (8.0f, (float) height * 0.5f, (float) (width - 8), (float) height * 0.5f, 1.0f);
            break;
        case Kind::savePreset:
        case Kind::deleteCurrentPreset:
        {
            // When deletion is not allowed, the delete row is drawn in near-black, and a click on
            // it is ignored below.
            const auto dimmed = item.kind == Kind::deleteCurrentPreset && ! canDelete;
            g.setColour (dimmed ? OrloColours::nearBlack : juce::Colours::white);
            g.setFont (OrloFonts::montserratMedium (17.0f));
            g.drawText (item.text, 10, 0, width - 20, height, juce::Justification::centredLeft, true);
            break;
        }
    }
}

void PresetCalloutContent::paintHighlight (juce::Graphics& g, const PresetBrowserItem& item, int row, int width,
                                           int height, bool selected) const
{
    const auto hovered = row == list.getHoveredRow();
    juce::Colour fill;

    // The current preset keeps its dark fill even under the mouse, while other presets fill only
    // on hover. Headers and the separator keep a transparent fill and get no highlight.
    if (item.kind == Kind::preset)
        fill = item.current ? OrloColours::nearBlack : (hovered ? hoverFill : juce::Colour());
    else if (item.isAction())
    {
        const auto selectable = item.kind == Kind::savePreset || canDelete;
        // A selected save row, or delete row when deletion is allowed, is dark; a delete row that
        // cannot be used never shows as selected but still shows the hover fill.
        fill = selected && selectable ? OrloColours::nearBlack : (hovered ? hoverFill : juce::Colour());
    }

    if (! fill.isTransparent())
    {
        g.setColour (fill);
        g.fillRoundedRectangle (juce::Rectangle<int> (4, 2, width - 8, height - 4).toFloat(), highlightRadius);
    }
}

void PresetCalloutContent::paintHeader (juce::Graphics& g, const PresetBrowserItem& item, int width, int height) const
{
    const auto t = textWidth (width);
    g.setColour (juce::Colours::white);
    g.setFont (OrloFonts::montserratBold (18.0f));
    // The title stops 26 pixels short of the column's end to leave the chevron room; a 300-wide
    // row gives t = 280, a 254-pixel title and a chevron area from 270 to 290.
    g.drawText (item.text, 10, 0, t - juce::jmin (t, 26), height, juce::Justification::centredLeft, true);

    const auto expanded = isExpanded (expansion, item.section);
    const auto area = juce::Rectangle<int> (t - 10, 6, 20, height - 12).toFloat();
    // A closed section's chevron is drawn fainter.
    g.setColour (juce::Colours::white.withAlpha (expanded ? 0.9f : 0.45f));
    g.strokePath (expandIndicator (area, expanded),
                  juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PresetCalloutContent::paintPreset (juce::Graphics& g, const PresetBrowserItem& item, int width, int height) const
{
    const auto t = textWidth (width);
    // Normally 16, or the whole text column when that is narrower.
    const auto markerRoom = juce::jmin (t, 16);
    g.setColour (juce::Colours::white);
    g.setFont (OrloFonts::montserratMedium (17.0f));

    if (item.current)
    {
        // A dot marks the current preset.
        const auto area = juce::Rectangle<int> (12, 6, juce::jmax (markerRoom - 4, 0), height - 12).toFloat();
        // A 28-high row gives a 12 by 16 area and so a 7-pixel dot centred in it.
        const auto diameter = juce::jmin (area.getWidth(), area.getHeight(), 7.0f);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (area.getCentre()));
        g.drawText ("  " + item.text, markerRoom + 10, 0, t - markerRoom, height, juce::Justification::centredLeft, true);
    }
    else
    {
        // Without a dot, the name starts at the column's left edge and is pushed in by leading
        // spaces instead.
        g.drawText ("       " + item.text, 10, 0, t, height, juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void PresetCalloutContent::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (! juce::isPositiveAndBelow (row, visibleRows.size()))
        return;

    const auto item = getVisibleItem (row);
    switch (item.kind)
    {
        // A header click toggles its section and, like the separator, returns without closing;
        // every other kind ends in close().
        case Kind::sectionHeader:
            toggleSection (item.section);
            return;
        case Kind::separator:
            return;
        case Kind::preset:
            if (onSelect != nullptr)
                onSelect (item.key);
            break;
        case Kind::savePreset:
            if (onSave != nullptr)
                onSave();
            break;
        case Kind::deleteCurrentPreset:
            // A click on the delete row when deletion is not allowed still closes the browser, but
            // does not call onDelete.
            if (canDelete && onDelete != nullptr)
                onDelete();
            break;
    }

    close();
}

void PresetCalloutContent::toggleSection (const juce::String& section)
{
    // The flipped state is always stored, so an unlisted section, which counts as open, becomes
    // false, and a second click sets it to true.
    expansion[section] = ! isExpanded (expansion, section);
    rebuildVisibleRows();
    list.updateContent();
    list.repaint();
    // The height follows the new visible count, capped at maxHeight; closing a section so that 8
    // rows remain gives 28 * 8 + 8 = 232.
    setSize (getWidth(), heightFor (visibleRows.size()));
}

void PresetCalloutContent::close()
{
    // onDismiss may be empty, and then the browser is not closed from here.
    if (onDismiss != nullptr)
        onDismiss();
}
} // namespace OrloDialog
