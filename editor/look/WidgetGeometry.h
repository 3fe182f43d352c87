#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the parts of a rotary knob lie inside the area that JUCE gives its slider.
    Angles are JUCE rotary angles: radians, 0 at twelve o'clock, growing clockwise. */
struct KnobGeometry
{
    juce::Point<float> centre;
    float lineThickness = 0.0f;    // of both arcs
    float arcRadius = 0.0f;        // centre line of the arcs
    float valueAngle = 0.0f;       // where the value arc ends and the pointer dot sits
    float bodyRadius = 0.0f;
    float pointerRadius = 0.0f;
    juce::Point<float> pointerCentre;

    juce::Rectangle<float> getBodyBounds() const;
};

KnobGeometry makeKnobGeometry (int x, int y, int width, int height,
                               float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle);

/** The combo box's small downward triangle, its centroid on the box's vertical middle. */
juce::Path makeComboBoxArrow (int width, int height);
