#include "editor/look/CollapseButton.h"

#include "editor/look/ButtonStateColour.h"

namespace
{
    juce::Rectangle<float> discArea (float width, float height)
    {
        return { 1.0f, 1.0f, juce::jmax (0.0f, width - 2.0f), juce::jmax (0.0f, height - 2.0f) };
    }
}

CollapseButton::CollapseButton (const juce::String& name)
    : juce::Button (name)
{
}

void CollapseButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    g.setColour (stateAdjustedFill (fillColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown));
    g.fillEllipse (discArea (width, height));

    g.setColour (triangleColour);
    g.fillPath (makeCollapseTriangle (width, height, expanded));
}

juce::Path makeCollapseTriangle (float width, float height, bool expanded)
{
    const auto disc = discArea (width, height);
    const auto cx = disc.getWidth() / 2.0f + 1.0f;
    const auto cy = disc.getHeight() / 2.0f + 1.0f;
    const auto dx = 0.21f * disc.getWidth();
    const auto dy = 0.13f * disc.getHeight();

    // The base lies on the side away from the apex; the final shift by a third of dy puts the
    // centroid, not the bounding box, on the centre, so both directions look equally centred.
    const auto direction = expanded ? -1.0f : 1.0f;

    juce::Path triangle;
    triangle.addTriangle (cx - dx, cy - direction * dy,
                          cx + dx, cy - direction * dy,
                          cx, cy + direction * dy);
    triangle.applyTransform (juce::AffineTransform::translation (0.0f, direction * dy / 3.0f));
    return triangle;
}
