/*
 * Paints the settings pill from a layout computed only from width and height. It draws the fill,
 * then the outline, then the three dots, so the outline lies over the fill's edge and the dots
 * over both.
 */
#include "editor/look/DotsButton.h"

#include "editor/look/ButtonStateColour.h"

DotsButton::DotsButton (const juce::String& name)
    : juce::Button (name)
{
}

void DotsButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto layout = makeDotsButtonLayout ((float) getWidth(), (float) getHeight());

    g.setColour (stateAdjustedFill (fillColour, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown));
    g.fillRoundedRectangle (layout.pill, layout.cornerSize);

    g.setColour (outlineColour);
    g.drawRoundedRectangle (layout.pill, layout.cornerSize, 1.0f);

    g.setColour (dotColour);

    for (const auto& centre : layout.dotCentres)
        g.fillEllipse (juce::Rectangle<float> (2.0f * layout.dotRadius, 2.0f * layout.dotRadius).withCentre (centre));
}

DotsButtonLayout makeDotsButtonLayout (float width, float height)
{
    const auto cw = juce::jmax (0.0f, width - 2.0f);
    const auto ch = juce::jmax (0.0f, height - 2.0f);
    const auto cx = cw / 2.0f + 1.0f;
    const auto cy = ch / 2.0f + 1.0f;

    DotsButtonLayout layout;
    layout.pill = { 1.0f, 1.0f, cw, ch };
    // Half the inner height makes the pill's ends semicircles.
    layout.cornerSize = ch / 2.0f;

    // However small the button, the dots stay visible.
    layout.dotRadius = juce::jmax (1.0f, 0.085f * ch);

    // Neighbouring centres sit 3.4 radii apart, leaving a gap of 1.4 radii: a 24-unit-high button
    // has ch 22, radius 1.87 and spacing about 6.36.
    const auto spacing = 3.4f * layout.dotRadius;
    layout.dotCentres = { { { cx - spacing, cy }, { cx, cy }, { cx + spacing, cy } } };
    return layout;
}
