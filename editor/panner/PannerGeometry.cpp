/*
 * Maps between component coordinates and the half-disc speaker field: forSize fixes centre and
 * radius, speakerPosition turns azimuth and level into a point through pointAt, and pointerTarget
 * turns a pointer back into distance, azimuth and level using the same centre, radius and level
 * curve.
 */
#include "editor/panner/PannerGeometry.h"

#include <algorithm>
#include <cmath>

PannerGeometry PannerGeometry::forSize (float width, float height) noexcept
{
    PannerGeometry geometry;
    // For 400 x 300: radius = min(220, 160) = 160, and centreY = 190 + (300 - 190 - 10) / 2 = 240.
    geometry.radius = std::min (height - 80.0f, (width - 80.0f) * 0.5f);
    geometry.centreX = width * 0.5f;
    geometry.centreY = geometry.radius + 30.0f
                     + std::max (0.0f, (height - (geometry.radius + 30.0f) - 10.0f) * 0.5f);
    return geometry;
}

juce::Point<double> PannerGeometry::pointAt (double angleRadians, double distance) const noexcept
{
    return { (double) centreX + std::cos (angleRadians) * distance,
             (double) centreY - std::sin (angleRadians) * distance };
}

juce::Point<float> PannerGeometry::speakerPosition (double azimuthDeg, double levelDb) const noexcept
{
    // Azimuth 0 gives pi/2 (straight up), -180 gives 0 (right end), and 180 gives pi (left end).
    const auto angle = (azimuthDeg + 180.0) * juce::MathConstants<double>::pi / 360.0;
    const auto distance = (double) radius * radiusFromWeightDb (levelDb);
    return pointAt (angle, distance).toFloat();
}

PannerGeometry::PointerTarget PannerGeometry::pointerTarget (juce::Point<float> position) const noexcept
{
    const auto dx = (double) position.x - (double) centreX;
    const auto dy = (double) centreY - (double) position.y;
    const auto distance = std::sqrt (dx * dx + dy * dy);
    const auto angle = juce::jlimit (0.0, juce::MathConstants<double>::pi, std::atan2 (dy, dx));

    // A field too small to have a disc has no levels to pick: treat every pointer as the centre.
    const auto fraction = radius > 0.0f ? juce::jlimit (0.0, 1.0, distance / (double) radius) : 0.0;

    return { distance,
             angle * 360.0 / juce::MathConstants<double>::pi - 180.0,
             weightDbFromRadius (fraction) };
}

double radiusFromWeightDb (double levelDb) noexcept
{
    // -90 dB gives 0, 0 dB gives 1, and -45 dB gives 0.5^2.5, about 0.18.
    return std::pow ((levelDb + 90.0) / 90.0, 2.5);
}

double weightDbFromRadius (double radiusFraction) noexcept
{
    return std::pow (radiusFraction, 0.4) * 90.0 - 90.0;
}
