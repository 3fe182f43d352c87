/*
 * Implements the probes of a magnified test image. The constructor fills the scaled image with one
 * background colour. The header's draw renders through a matching scale transform, and at and
 * mostDifferentFrom map widget units back to pixels by the same factor. Colours are compared by
 * their largest single-channel difference. That measure picks the most differing pixel in an area
 * and decides whether two colours are near enough.
 */
#include "TestCanvas.h"

namespace
{
    // Returns the largest absolute difference over alpha, red, green and blue, from 0 to 255. For
    // example, ff102030 against ff121c30 gives 4, from green.
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs ((int) a.getAlpha() - (int) b.getAlpha()),
                           std::abs ((int) a.getRed() - (int) b.getRed()),
                           std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()));
    }
}

TestCanvas::TestCanvas (int width, int height, juce::Colour background, int scaleToUse)
    : image (juce::Image::ARGB, width * scaleToUse, height * scaleToUse, true),
      scale (scaleToUse)
{
    // Gives every pixel the background colour, so a point that nothing draws over reads that
    // colour instead of the transparent black the image was created with.
    image.clear (image.getBounds(), background);
}

juce::Colour TestCanvas::at (float x, float y) const
{
    // Truncates the scaled coordinate. With scale 4, the point (1.6, 0.3) reads pixel (6, 1).
    return image.getPixelAt ((int) (x * (float) scale), (int) (y * (float) scale));
}

juce::Colour TestCanvas::mostDifferentFrom (juce::Colour reference, juce::Rectangle<float> area) const
{
    // Scales the area to pixels, rounds outward to whole pixels and clips to the image, so only
    // the part of an area that lies on the canvas is scanned.
    const auto pixels = (area * (float) scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
    auto found = reference;
    // Starts below any real distance so the first pixel always replaces the reference. An area
    // that clips to nothing returns the reference itself.
    auto largest = -1;

    for (auto y = pixels.getY(); y < pixels.getBottom(); ++y)
    {
        for (auto x = pixels.getX(); x < pixels.getRight(); ++x)
        {
            const auto colour = image.getPixelAt (x, y);
            const auto distance = channelDistance (colour, reference);

            // The strict comparison keeps the first pixel in row order among equal distances.
            if (distance > largest)
            {
                largest = distance;
                found = colour;
            }
        }
    }

    return found;
}

bool TestCanvas::isSameImageAs (const TestCanvas& other) const
{
    // Images of different pixel sizes, including different scales, never count as the same.
    if (image.getBounds() != other.image.getBounds())
        return false;

    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != other.image.getPixelAt (x, y))
                return false;

    return true;
}

::testing::AssertionResult coloursNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The tolerance is inclusive: a distance of exactly 3 passes the default.
    if (channelDistance (actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toString() << " is not within " << tolerance
                                         << " of " << expected.toString();
}
