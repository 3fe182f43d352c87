#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** An opaque image to draw widgets into, magnified so that thin strokes cover whole pixels.
    Drawing and probing both use the widget's own units. */
class TestCanvas
{
public:
    static constexpr int defaultScale = 4;

    TestCanvas (int width, int height, juce::Colour background, int scale = defaultScale);

    template <typename DrawFunction>
    TestCanvas& draw (DrawFunction&& drawFunction)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale ((float) scale));
        drawFunction (g);
        return *this;
    }

    /** The colour at a point, in the widget's units. */
    juce::Colour at (float x, float y) const;

    /** The pixel inside an area (widget units) that differs most from the given colour: where a
        text is inked most fully. */
    juce::Colour mostDifferentFrom (juce::Colour reference, juce::Rectangle<float> area) const;

    bool isSameImageAs (const TestCanvas& other) const;

    juce::Image image;
    const int scale;
};

/** Antialiasing and premultiplied storage move channels by a little; flat areas stay within 3. */
::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance = 3);
