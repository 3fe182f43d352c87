#pragma once

#include <juce_graphics/juce_graphics.h>

/** One output speaker on the speaker field. */
struct PannerSpeaker
{
    juce::String name;        // speaker label, also the key for meter updates
    double azimuthDeg = 0.0;  // 0 = straight up, positive = left, negative = right, -180..180
    double levelDb = 0.0;     // -90..0
    juce::Colour colour;      // dot colour
    bool selected = false;    // the last speaker picked by a press
    float meter = 0.0f;       // smoothed output level 0..1
    int pairIndex = -1;       // index into the field's pairs, -1 when unpaired
    bool isLeft = true;       // a dragged azimuth keeps the sign of this side
};

/** Two speakers that share a spread angle (mirrored) and a level. */
struct PannerSpeakerPair
{
    juce::String name;          // key of the field's setters and callbacks
    int firstIndex = -1;        // the left member
    int secondIndex = -1;       // the right member
    double minAngle = 0.0;      // smallest allowed |azimuth|, degrees
    double maxAngle = 180.0;    // largest allowed |azimuth|, degrees
    double defaultAngle = 0.0;  // |azimuth| restored by a double-click
};
