/*
 * Draws a half-disc field of speakers, each placed by an azimuth and a level in dB, lets the user
 * drag them, and reports changes through onCorrelChanged and onWeightChanged. Speakers and pairs
 * are vectors linked by index: a pair holds its left and right speaker indices, and each speaker
 * holds its pair index and side. Moving one member therefore mirrors its azimuth onto the other
 * and copies its level. The owner writes values back with setCorrel and setWeight and feeds meters
 * and goniometer samples; a 33 ms timer fades the goniometer and repaints.
 */
#include "editor/panner/PannerComponent.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** The field keeps its own colours, independent of the editor's palettes, so that speakers
        and scales read the same against either panel.
    */
    struct FieldColours
    {
        juce::Colour arc;        // disc outline, diameter, meter-bar background
        juce::Colour text;       // labels, ticks, speaker names, selection ring
        juce::Colour radial;
        juce::Colour majorRing;
        juce::Colour minorRing;  // the labelled minor rings
        juce::Colour otherRing;
        juce::Colour goniometer; // alpha replaced per point
    };

    const FieldColours darkColours { juce::Colour (0xff3a3a42), juce::Colour (0xffefeef7), juce::Colour (0x20ffffff),
                                     juce::Colour (0x80ffffff), juce::Colour (0x40ffffff), juce::Colour (0x20ffffff),
                                     juce::Colour (0xffffffff) };

    const FieldColours lightColours { juce::Colour (0xffb0b0b8), juce::Colour (0xff1c1c1e), juce::Colour (0x20000000),
                                      juce::Colour (0x80000000), juce::Colour (0x40000000), juce::Colour (0x20000000),
                                      juce::Colour (0xff0004fb) };

    const FieldColours& coloursFor (bool darkTheme) noexcept
    {
        // Chosen on each paint from darkTheme, so a theme change shows at the next repaint.
        return darkTheme ? darkColours : lightColours;
    }

    // Major rings get a thicker line, a tick and a centred label; labelled minor rings get a label
    // left of the centre; other rings get only a thin line.
    enum class RingKind { major, labelledMinor, other };

    struct LevelRing
    {
        int levelDb;
        RingKind kind;
    };

    // Dense near the top, where levels are set by ear; sparse towards silence.
    constexpr LevelRing levelRings[] = {
        { 0, RingKind::major },           { -3, RingKind::labelledMinor }, { -6, RingKind::major },
        { -9, RingKind::labelledMinor },  { -12, RingKind::major },        { -15, RingKind::labelledMinor },
        { -18, RingKind::major },         { -21, RingKind::labelledMinor }, { -24, RingKind::major },
        { -36, RingKind::other },         { -48, RingKind::other },        { -60, RingKind::other },
        { -90, RingKind::other }
    };

    // A pointer within 24 units of a speaker centre, twice the dot radius, counts as a hit.
    constexpr float hitRadius = 24.0f;
    constexpr float dotRadius = 12.0f;
    constexpr float selectedDotRadius = 15.6f;
    constexpr int numScaleSteps = 12; // 15-degree steps of the drawing arc, 30 degrees of azimuth each

    constexpr float angleLabelHeight = 11.0f;
    constexpr float ringLabelHeight = 9.0f;
    constexpr float speakerNameHeight = 12.0f;

    const juce::String centreName { "C" };
    const juce::String lfeName { "LFE" };

    double scaleAngle (int step) noexcept
    {
        // Step k gives k times pi/12 radians: 0 at k = 0, pi/2 at k = 6 and pi at k = 12, so steps
        // 0 to 12 span the half disc.
        return step * juce::MathConstants<double>::pi / numScaleSteps;
    }

    /** Texts go into whole-unit rectangles; coordinates are truncated, not rounded. */
    int truncated (double value) noexcept
    {
        // 12.9 becomes 12 and -3.7 becomes -3, because the cast truncates towards zero.
        return static_cast<int> (value);
    }

    void strokeUpperHalfCircle (juce::Graphics& g, const PannerGeometry& geometry, float radius, float thickness)
    {
        juce::Path arc;
        // JUCE arc angles run clockwise from twelve o'clock, so -pi/2 to pi/2 goes from nine
        // o'clock over the top to three o'clock.
        arc.addCentredArc (geometry.centreX, geometry.centreY, radius, radius, 0.0f,
                           -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
        g.strokePath (arc, juce::PathStrokeType (thickness));
    }
}

//==============================================================================
PannerComponent::PannerComponent()
{
    startTimer (33);
    buildDefaultLayout();
    // Both buffers hold goniometerSize entries indexed together; pushGoniometerSamples wraps its
    // write index on that size.
    goniometerPoints.assign (goniometerSize, {});
    goniometerIntensity.assign (goniometerSize, 0.0f);
}

PannerComponent::~PannerComponent()
{
    stopTimer();
}

void PannerComponent::buildDefaultLayout()
{
    speakers.clear();
    pairs.clear();

    // Indices follow call order, from L 0, R 1, C 2, LFE 3 and Ls 4 up to Rtb 11, and the pairs
    // below depend on them.
    const auto addSpeaker = [this] (const char* name, double azimuthDeg, double levelDb, juce::uint32 argb,
                                    int pairIndex, bool isLeft)
    {
        PannerSpeaker speaker;
        speaker.name = name;
        speaker.azimuthDeg = azimuthDeg;
        speaker.levelDb = levelDb;
        speaker.colour = juce::Colour (argb);
        speaker.pairIndex = pairIndex;
        speaker.isLeft = isLeft;
        speakers.push_back (speaker);
    };

    // Placeholders until the owner's first synchronisation pushes the real angles and levels.
    addSpeaker ("L",    30.0,   -20.0, 0xff0066ff,  0, true);
    addSpeaker ("R",   -30.0,   -20.0, 0xff0066ff,  0, false);
    // Pair index -1 keeps C and LFE out of every pair, so they are never mirrored and report
    // weight under their own names.
    addSpeaker ("C",     0.0,   -20.0, 0xff3366ff, -1, true);
    addSpeaker ("LFE",   0.0,   -20.0, 0xff6666ff, -1, true); // only a meter target, never drawn or hit
    addSpeaker ("Ls",  110.0,   -20.0, 0xff9966ff,  1, true);
    addSpeaker ("Rs", -110.0,   -20.0, 0xff9966ff,  1, false);
    addSpeaker ("Lrs", 150.0,   -20.0, 0xffcc66ff,  2, true);
    addSpeaker ("Rrs", -150.0,  -20.0, 0xffcc66ff,  2, false);
    addSpeaker ("Ltf",  45.0,   -35.0, 0xffff66cc,  3, true);
    addSpeaker ("Rtf", -45.0,   -35.0, 0xffff66cc,  3, false);
    addSpeaker ("Ltb", 120.0,   -35.0, 0xffff6699,  4, true);
    addSpeaker ("Rtb", -120.0,  -35.0, 0xffff6699,  4, false);

    const auto addPair = [this] (const char* name, int firstIndex, int secondIndex, double defaultAngle)
    {
        // Every pair's azimuth range is 0 to 180 degrees; the first index is the left speaker, the
        // second is the right, and defaultAngle is restored by a double click.
        pairs.push_back ({ name, firstIndex, secondIndex, 0.0, 180.0, defaultAngle });
    };

    addPair ("L/R",      0,  1,  30.0);
    addPair ("Ls/Rs",    4,  5, 110.0);
    addPair ("Lrs/Rrs",  6,  7, 150.0);
    addPair ("Ltf/Rtf",  8,  9,  45.0);
    addPair ("Ltb/Rtb", 10, 11, 120.0);
}

//==============================================================================
PannerGeometry PannerComponent::currentGeometry() const noexcept
{
    return PannerGeometry::forSize ((float) getWidth(), (float) getHeight());
}

int PannerComponent::findPairIndex (const juce::String& name) const
{
    for (size_t i = 0; i < pairs.size(); ++i)
        if (pairs[i].name == name)
            return (int) i;

    return -1;
}

int PannerComponent::findSpeakerIndex (const juce::String& name) const
{
    for (size_t i = 0; i < speakers.size(); ++i)
        if (speakers[i].name == name)
            return (int) i;

    return -1;
}

int PannerComponent::speakerIndexAt (juce::Point<float> position) const
{
    const auto geometry = currentGeometry();

    // Walks from the last speaker back, so where dots overlap, the one painted on top is picked.
    for (auto i = (int) speakers.size(); --i >= 0;)
    {
        const auto& speaker = speakers[(size_t) i];

        if (speaker.name == lfeName)
            continue;

        const auto centre = geometry.speakerPosition (speaker.azimuthDeg, speaker.levelDb);

        if (centre.getDistanceFrom (position) <= hitRadius)
            return i;
    }

    return -1;
}

float PannerComponent::correlValue (int pairIndex) const
{
    // An unknown pair, a pair with no first speaker or an empty range reports the neutral 0.5.
    if (! juce::isPositiveAndBelow (pairIndex, (int) pairs.size()))
        return 0.5f;

    const auto& pair = pairs[(size_t) pairIndex];
    const auto range = pair.maxAngle - pair.minAngle;

    if (pair.firstIndex < 0 || range <= 0.0)
        return 0.5f;

    // 1 at minAngle and 0 at maxAngle, linear between: L at 30 degrees in the 0 to 180 range gives
    // 1 - 30/180, about 0.83.
    const auto spread = 1.0 - (std::abs (speakers[(size_t) pair.firstIndex].azimuthDeg) - pair.minAngle) / range;
    return juce::jlimit (0.0f, 1.0f, (float) spread);
}

int PannerComponent::partnerIndex (int speakerIndex) const noexcept
{
    if (! juce::isPositiveAndBelow (speakerIndex, (int) speakers.size()))
        return -1;

    const auto& speaker = speakers[(size_t) speakerIndex];

    if (! juce::isPositiveAndBelow (speaker.pairIndex, (int) pairs.size()))
        return -1;

    const auto& pair = pairs[(size_t) speaker.pairIndex];
    // A left speaker's partner is the pair's second index and a right speaker's is the first;
    // speakers without a valid pair get -1.
    const auto partner = speaker.isLeft ? pair.secondIndex : pair.firstIndex;
    return juce::isPositiveAndBelow (partner, (int) speakers.size()) ? partner : -1;
}

void PannerComponent::mirrorPartnerAzimuth (int speakerIndex)
{
    const auto partner = partnerIndex (speakerIndex);

    if (partner >= 0)
        speakers[(size_t) partner].azimuthDeg = -speakers[(size_t) speakerIndex].azimuthDeg;
}

void PannerComponent::fireCorrelChanged (int pairIndex)
{
    // Nothing is reported while suppressCallbacks is set, when no handler is attached, or for an
    // invalid pair index.
    if (suppressCallbacks || onCorrelChanged == nullptr || ! juce::isPositiveAndBelow (pairIndex, (int) pairs.size()))
        return;

    onCorrelChanged (pairs[(size_t) pairIndex].name, correlValue (pairIndex));
}

void PannerComponent::fireWeightChanged (int speakerIndex)
{
    if (suppressCallbacks || onWeightChanged == nullptr || ! juce::isPositiveAndBelow (speakerIndex, (int) speakers.size()))
        return;

    const auto& speaker = speakers[(size_t) speakerIndex];
    // Linear from -70 dB as 0 to 0 dB as 1, clamped: -20 dB gives 50/70, about 0.71, and anything
    // under -70 dB gives 0.
    const auto value = (float) juce::jlimit (0.0, 1.0, (speaker.levelDb + 70.0) / 70.0);
    // A paired speaker reports under its pair's name, since both members share one level; other
    // speakers report under their own name.
    const auto name = juce::isPositiveAndBelow (speaker.pairIndex, (int) pairs.size())
                          ? pairs[(size_t) speaker.pairIndex].name
                          : speaker.name;
    onWeightChanged (name, value);
}

//==============================================================================
void PannerComponent::setCorrel (const juce::String& pairName, float correl01)
{
    const auto index = findPairIndex (pairName);

    if (index < 0)
        return;

    const auto& pair = pairs[(size_t) index];

    if (pair.firstIndex < 0 || pair.secondIndex < 0)
        return;

    // ScopedValueSetter restores the earlier flag value on return, so a nested call keeps
    // suppression on.
    const juce::ScopedValueSetter<bool> quiet (suppressCallbacks, true);
    // Inverse of correlValue: azimuth = min + range x (1 - correl), so 0.83 in the 0 to 180 range
    // gives about 30 degrees, positive for the first speaker and negated for the second.
    const auto azimuth = pair.minAngle + (pair.maxAngle - pair.minAngle) * (1.0 - (double) correl01);
    speakers[(size_t) pair.firstIndex].azimuthDeg = azimuth;
    speakers[(size_t) pair.secondIndex].azimuthDeg = -azimuth;
    repaint();
}

void PannerComponent::setWeight (const juce::String& name, float weight01)
{
    const juce::ScopedValueSetter<bool> quiet (suppressCallbacks, true);
    // Inverse of the mapping in fireWeightChanged: 0 gives -70 dB, 0.5 gives -35 dB and 1 gives 0
    // dB; the clamp only bites outside 0 to 1, capping at 0 dB above 1 and at -90 dB below about
    // -0.29.
    const auto levelDb = juce::jlimit (-90.0, 0.0, (double) weight01 * 70.0 - 70.0);

    // A pair name sets both members; otherwise the name is tried as a single speaker such as C or
    // LFE, and an unknown name changes nothing but still repaints.
    if (const auto pairIndex = findPairIndex (name); pairIndex >= 0)
    {
        for (const auto member : { pairs[(size_t) pairIndex].firstIndex, pairs[(size_t) pairIndex].secondIndex })
            if (member >= 0)
                speakers[(size_t) member].levelDb = levelDb;
    }
    else if (const auto speakerIndex = findSpeakerIndex (name); speakerIndex >= 0)
    {
        speakers[(size_t) speakerIndex].levelDb = levelDb;
    }

    repaint();
}

void PannerComponent::updateSpeakerMeter (const juce::String& speakerName, float level)
{
    const auto index = findSpeakerIndex (speakerName);

    if (index < 0)
        return;

    // Rises quickly so peaks show, falls slowly so they stay readable.
    auto& meter = speakers[(size_t) index].meter;
    const auto target = juce::jlimit (0.0f, 1.0f, level);
    // Each call moves 30 percent of the way up or 10 percent of the way down: from 0 towards 1 it
    // reads 0.3 then 0.51, and from 1 towards 0 it reads 0.9 then 0.81, so the speed depends on
    // how often the owner calls.
    meter = meter + (target - meter) * (target > meter ? 0.3f : 0.1f);
}

void PannerComponent::pushGoniometerSamples (const float* left, const float* right, int count)
{
    // While the goniometer is hidden no points are written; the fading continues in timerCallback.
    if (! showGoniometer || left == nullptr || right == nullptr || count <= 0)
        return;

    // About 32 points per call are enough for the picture and keep painting cheap.
    const auto step = std::max (1, count / 32);

    // 512 samples give a step of 16 and 32 points; 40 samples give a step of 1 and all 40 points;
    // each point overwrites the oldest slot.
    for (int i = 0; i < count; i += step)
    {
        // Stores mid (L + R) / 2 as x and side (L - R) / 2 as y, so a mono signal has side 0.
        goniometerPoints[(size_t) goniometerWriteIndex] = { (left[i] + right[i]) * 0.5f, (left[i] - right[i]) * 0.5f };
        goniometerIntensity[(size_t) goniometerWriteIndex] = 1.0f;
        // The write index wraps to 0 after the last slot, so the newest goniometerSize points are
        // kept.
        goniometerWriteIndex = (goniometerWriteIndex + 1) % goniometerSize;
    }
}

void PannerComponent::timerCallback()
{
    for (auto& intensity : goniometerIntensity)
        intensity *= goniometerDecay;

    // Repaints every tick, even with the goniometer hidden, because updateSpeakerMeter does not
    // repaint.
    repaint();
}

//==============================================================================
void PannerComponent::mouseDown (const juce::MouseEvent& e)
{
    // Overwritten even on a miss, so a click on empty space leaves -1 and the following drag does
    // nothing; the earlier selected flag then stays set.
    selectedIndex = speakerIndexAt (e.position);

    if (selectedIndex < 0)
        return;

    for (auto& speaker : speakers)
        speaker.selected = false;

    speakers[(size_t) selectedIndex].selected = true;
    dragging = true;
    repaint();
}

void PannerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || ! juce::isPositiveAndBelow (selectedIndex, (int) speakers.size()))
        return;

    auto& speaker = speakers[(size_t) selectedIndex];
    const auto pairIndex = speaker.pairIndex;
    const auto target = currentGeometry().pointerTarget (e.position);
    const auto newLevelDb = target.levelDb;
    auto azimuth = target.azimuthDeg;

    // A speaker never crosses to the other side: the pointer's azimuth is mirrored onto its own.
    if (speaker.isLeft && azimuth < 0.0)
        azimuth = -azimuth;
    else if (! speaker.isLeft && azimuth > 0.0)
        azimuth = -azimuth;

    if (juce::isPositiveAndBelow (pairIndex, (int) pairs.size()))
    {
        const auto& pair = pairs[(size_t) pairIndex];
        auto magnitude = std::abs (azimuth);

        // The magnitude is clamped into the pair's range before the side's sign is restored; with
        // the 0 to 180 range, 200 becomes 180.
        if (magnitude < pair.minAngle)
            magnitude = pair.minAngle;
        else if (magnitude > pair.maxAngle)
            magnitude = pair.maxAngle;

        azimuth = speaker.isLeft ? magnitude : -magnitude;
    }

    // Control locks the level, shift locks the angle; the centre speaker only has a level.
    const auto angleOnly = speaker.name != centreName && e.mods.isCtrlDown();

    if (speaker.name == centreName)
    {
        // C is pinned to azimuth 0 and takes the level whatever keys are held; having no pair, it
        // fires no correlation.
        speaker.azimuthDeg = 0.0;
        speaker.levelDb = newLevelDb;
    }
    else if (angleOnly)
    {
        // Mirrors and reports the angle, while the level and the partner's level stay as they
        // were.
        speaker.azimuthDeg = azimuth;
        mirrorPartnerAzimuth (selectedIndex);
        fireCorrelChanged (pairIndex);
    }
    else if (e.mods.isShiftDown())
    {
        // Only the level changes, so azimuth and correlation stay untouched.
        speaker.levelDb = newLevelDb;
    }
    else
    {
        speaker.azimuthDeg = azimuth;
        speaker.levelDb = newLevelDb;
        mirrorPartnerAzimuth (selectedIndex);
        fireCorrelChanged (pairIndex);
    }

    if (! angleOnly)
    {
        // Every case but control copies the level to the partner and reports the weight once per
        // drag event.
        if (const auto partner = partnerIndex (selectedIndex); partner >= 0)
            speakers[(size_t) partner].levelDb = speakers[(size_t) selectedIndex].levelDb;

        fireWeightChanged (selectedIndex);
    }

    repaint();
}

void PannerComponent::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

void PannerComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Resets the pair's spread to its default, left positive and right negative, leaving levels
    // alone; C has no pair, so double-clicking it does nothing.
    const auto hit = speakerIndexAt (e.position);

    if (hit < 0)
        return;

    const auto pairIndex = speakers[(size_t) hit].pairIndex;

    if (! juce::isPositiveAndBelow (pairIndex, (int) pairs.size()))
        return;

    const auto& pair = pairs[(size_t) pairIndex];

    if (pair.firstIndex >= 0)
        speakers[(size_t) pair.firstIndex].azimuthDeg = pair.defaultAngle;

    if (pair.secondIndex >= 0)
        speakers[(size_t) pair.secondIndex].azimuthDeg = -pair.defaultAngle;

    fireCorrelChanged (pairIndex);
    repaint();
}

//==============================================================================
void PannerComponent::paint (juce::Graphics& g)
{
    const auto geometry = currentGeometry();

    // The call order sets the stacking: scale at the back, goniometer over it, speakers on top.
    paintScale (g, geometry);

    if (showGoniometer)
        paintGoniometer (g, geometry);

    paintSpeakers (g, geometry);
}

void PannerComponent::paintScale (juce::Graphics& g, const PannerGeometry& geometry) const
{
    const auto& colours = coloursFor (darkTheme);
    const auto radius = geometry.radius;
    const auto cx = geometry.centreX;
    const auto cy = geometry.centreY;

    g.setColour (colours.arc);
    strokeUpperHalfCircle (g, geometry, radius, 2.0f);
    g.drawLine (cx - radius, cy, cx + radius, cy, 2.0f);

    // The labels read the negated azimuth: 180 degrees at the right end, -180 at the left.
    g.setColour (colours.text);
    g.setFont (angleLabelHeight);

    for (int k = 0; k <= numScaleSteps; ++k)
    {
        const auto degrees = 180 - 30 * k;
        // Labels sit 18 units beyond the rim in boxes 14 high, their tops 6 units above the
        // anchor, 14 wide for C and 40 for the others.
        const auto anchor = geometry.pointAt (scaleAngle (k), (double) radius + 18.0);
        // 0 degrees reads C; the others get a degree sign, so k = 2 gives 120 degrees.
        const auto text = degrees == 0 ? centreName : juce::String (degrees) + juce::String::charToString (0x00b0);
        const auto width = degrees == 0 ? 14 : 40;
        g.drawText (text, truncated (anchor.x - width / 2.0), truncated (anchor.y - 6.0), width, 14,
                    juce::Justification::centred, true);
    }

    g.setColour (colours.radial);

    for (int k = 0; k <= numScaleSteps; ++k)
    {
        const auto end = geometry.pointAt (scaleAngle (k), (double) radius).toFloat();
        // Thirteen half-unit spokes, one per 15 degrees of the drawing arc, run from the centre to
        // the rim.
        g.drawLine (cx, cy, end.x, end.y, 0.5f);
    }

    for (const auto& ring : levelRings)
    {
        const auto ringRadius = (double) radius * radiusFromWeightDb (ring.levelDb);
        const auto isMajor = ring.kind == RingKind::major;

        g.setColour (isMajor ? colours.majorRing
                             : ring.kind == RingKind::labelledMinor ? colours.minorRing : colours.otherRing);
        strokeUpperHalfCircle (g, geometry, (float) ringRadius, isMajor ? 1.0f : 0.5f);

        if (ring.kind == RingKind::other)
            continue;

        g.setColour (colours.text);
        g.setFont (ringLabelHeight);

        // Major rings get a 4-unit tick below the diameter at their right end with a label centred
        // under it; labelled minor rings get a right-aligned label ending 4 units outside the
        // ring's left end.
        if (isMajor)
        {
            g.drawVerticalLine (truncated (cx + ringRadius), cy, cy + 4.0f);
            g.drawText (juce::String (ring.levelDb), truncated (cx + ringRadius - 14.0), truncated (cy + 5.0), 28, 12,
                        juce::Justification::centred, true);
        }
        else
        {
            g.drawText (juce::String (ring.levelDb), truncated (cx - ringRadius - 28.0), truncated (cy + 5.0), 24, 12,
                        juce::Justification::right, true);
        }
    }
}

void PannerComponent::paintGoniometer (juce::Graphics& g, const PannerGeometry& geometry) const
{
    const auto& colour = coloursFor (darkTheme).goniometer;
    const auto scale = 0.9f * geometry.radius;
    const auto cx = geometry.centreX;
    const auto cy = geometry.centreY;

    // Mono rises straight up, a left-heavy difference leans left, anti-phase lies along the diameter.
    for (size_t i = 0; i < goniometerPoints.size(); ++i)
    {
        const auto intensity = goniometerIntensity[i];

        // Faded points under 0.05 are skipped, as are slots never written, whose intensity is 0.
        if (intensity < 0.05f)
            continue;

        const auto mid = goniometerPoints[i].x;
        const auto side = goniometerPoints[i].y;
        // Points are scaled by 90 percent of the radius r, and side is doubled across: mid 0.5
        // with side 0.25 lands 0.45 r left of and 0.45 r above the centre.
        const auto x = cx - 2.0f * side * scale;
        const auto y = cy - std::abs (mid) * scale;

        if (y > cy || juce::Point<float> (cx, cy).getDistanceFrom ({ x, y }) > geometry.radius)
            continue;

        g.setColour (colour.withAlpha (intensity * 0.35f));
        g.fillEllipse (x - 1.5f, y - 1.5f, 3.0f, 3.0f);
    }
}

void PannerComponent::paintSpeakers (juce::Graphics& g, const PannerGeometry& geometry) const
{
    const auto& colours = coloursFor (darkTheme);

    for (const auto& speaker : speakers)
    {
        if (speaker.name == lfeName)
            continue;

        const auto position = geometry.speakerPosition (speaker.azimuthDeg, speaker.levelDb);
        const auto x = position.x;
        const auto y = position.y;
        const auto radius = speaker.selected ? selectedDotRadius : dotRadius;
        const auto isCentre = speaker.name == centreName;
        // onLeft follows the azimuth sign, positive as for L in the default layout, and picks
        // which side of the dot gets the bar and the name.
        const auto onLeft = speaker.azimuthDeg > 0.0;

        if (showMeters)
        {
            // The bar sits on the outer side of the dot, away from the centre line.
            const auto barX = (! isCentre && onLeft) ? x - radius - 8.0f : x + radius + 4.0f;
            // An empty bar at 60 percent alpha, 4 wide and 22 tall, centred on the dot's height.
            g.setColour (colours.arc.withAlpha ((juce::uint8) 153));
            g.fillRoundedRectangle (barX, y - 11.0f, 4.0f, 22.0f, 2.0f);

            if (speaker.meter >= 0.0f)
            {
                const auto level = std::min (1.0f, speaker.meter);

                if (level > 0.01f)
                {
                    g.setColour (speaker.colour.brighter (0.2f));
                    // Filled from the bottom: a meter of 0.5 fills the lower 11 units, and 0.01 or
                    // less draws nothing.
                    g.fillRoundedRectangle (barX, y - 11.0f + 22.0f - 22.0f * level, 4.0f, 22.0f * level, 2.0f);
                }
            }
        }

        g.setColour (speaker.colour);
        g.fillEllipse (x - radius, y - radius, 2.0f * radius, 2.0f * radius);

        g.setColour (colours.text);

        if (speaker.selected)
            g.drawEllipse (x - radius - 2.0f, y - radius - 2.0f, 2.0f * (radius + 2.0f), 2.0f * (radius + 2.0f), 2.0f);

        g.setFont (speakerNameHeight);

        // The name goes on the opposite side of the dot from the meter bar, 5 units clear of the
        // dot; C's name is centred below its dot.
        if (isCentre)
            g.drawText (speaker.name, truncated (x - 10.0f), truncated (y + radius + 2.0f), 20, 14,
                        juce::Justification::centred, true);
        else if (onLeft)
            g.drawText (speaker.name, truncated (x + radius + 5.0f), truncated (y - 7.0f), 40, 14,
                        juce::Justification::left, true);
        else
            g.drawText (speaker.name, truncated (x - radius - 45.0f), truncated (y - 7.0f), 40, 14,
                        juce::Justification::right, true);
    }
}
