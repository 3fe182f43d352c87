#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the half-disc speaker field lies inside a component of a given size.
    One geometry serves painting, hit testing and dragging, so a speaker is always grabbed where
    it is drawn.
*/
struct PannerGeometry
{
    float radius = 0.0f;  // disc radius R
    float centreX = 0.0f; // centre of the diameter line
    float centreY = 0.0f;

    /** The field's geometry for a component of this width and height. The 30 units above the disc
        leave room for the angle labels; any height to spare is shared above and below.
    */
    static PannerGeometry forSize (float width, float height) noexcept;

    /** The point at distance `distance` from the centre along drawing angle `angleRadians`
        (0 = right end of the diameter, pi/2 = straight up, pi = left end).
    */
    juce::Point<double> pointAt (double angleRadians, double distance) const noexcept;

    /** Where a speaker at this azimuth (degrees, 0 = straight up, positive = left) and level (dB)
        sits. The field draws 360 degrees of azimuth over its 180 degrees of arc.
    */
    juce::Point<float> speakerPosition (double azimuthDeg, double levelDb) const noexcept;

    /** What a pointer at `position` means on the field. */
    struct PointerTarget
    {
        double distance;   // from the centre, in component units
        double azimuthDeg; // -180..180; a pointer below the diameter counts as the right end
        double levelDb;    // -90..0; at or beyond the disc's edge 0 dB
    };

    PointerTarget pointerTarget (juce::Point<float> position) const noexcept;
};

/** The fraction of the disc radius at which a level in dB sits: ((dB + 90) / 90)^2.5, which spreads
    the upper levels wide and packs the quiet ones near the centre.
*/
double radiusFromWeightDb (double levelDb) noexcept;

/** The level in dB at a fraction of the disc radius; the inverse of radiusFromWeightDb. */
double weightDbFromRadius (double radiusFraction) noexcept;
