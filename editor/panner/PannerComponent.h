#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

#include "editor/panner/PannerGeometry.h"
#include "editor/panner/PannerSpeaker.h"

/** The speaker field: a half disc on which each output speaker sits at its azimuth and level.

    Dragging a speaker moves its pair mirrored (angle) and together (level); a double-click puts a
    pair back to its default angle. The field writes no parameters: it reports every change made
    with the mouse through onCorrelChanged and onWeightChanged, and its owner pushes the current
    state back with setCorrel and setWeight, which never call back. It repaints itself every
    33 ms, fading the goniometer as it goes.
*/
class PannerComponent : public juce::Component,
                        public juce::Timer
{
public:
    PannerComponent();
    ~PannerComponent() override;

    /** Told when a pair's angle changes by the mouse: the pair name and its spread as a
        correlation (1 = narrowest, 0 = widest).
    */
    std::function<void (juce::String pairName, float correl01)> onCorrelChanged;

    /** Told when a level changes by the mouse: the pair name, or "C", and the level as a fraction
        of the 70 dB span above -70 dB.
    */
    std::function<void (juce::String name, float weight01)> onWeightChanged;

    bool darkTheme = false;      // which of the field's two colour sets to paint with
    bool showMeters = true;      // meter bars beside the speakers
    bool showGoniometer = true;  // goniometer points; off also drops pushed samples

    /** Places a pair at a spread given as a correlation: 1 puts both members at the pair's
        smallest angle, 0 at its largest. Unknown names (and "C") are ignored.
    */
    void setCorrel (const juce::String& pairName, float correl01);

    /** Sets a level given as a fraction of the 70 dB span above -70 dB, for both members of the
        named pair or, when no pair has that name, for the named speaker.
    */
    void setWeight (const juce::String& name, float weight01);

    /** Smooths one speaker's meter towards a new output level 0..1 (fast rise, slow fall). */
    void updateSpeakerMeter (const juce::String& speakerName, float level);

    /** Adds decimated goniometer points (mid, side) from `count` input sample pairs. */
    void pushGoniometerSamples (const float* left, const float* right, int count);

    /** The speaker drawn under `position`, or -1. "LFE" is never hit, and where dots overlap the
        later record (drawn on top) wins.
    */
    int speakerIndexAt (juce::Point<float> position) const;

    /** A pair's spread as a correlation, 0.5 for an index outside the pairs. */
    float correlValue (int pairIndex) const;

    int findPairIndex (const juce::String& name) const;
    int findSpeakerIndex (const juce::String& name) const;

    const std::vector<PannerSpeaker>& getSpeakers() const noexcept { return speakers; }
    const std::vector<PannerSpeakerPair>& getPairs() const noexcept { return pairs; }
    int getSelectedIndex() const noexcept { return selectedIndex; }
    bool isDragging() const noexcept { return dragging; }
    const std::vector<juce::Point<float>>& getGoniometerPoints() const noexcept { return goniometerPoints; }
    const std::vector<float>& getGoniometerIntensities() const noexcept { return goniometerIntensity; }
    int getGoniometerWriteIndex() const noexcept { return goniometerWriteIndex; }

    static constexpr int goniometerSize = 512;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

private:
    PannerGeometry currentGeometry() const noexcept;
    int partnerIndex (int speakerIndex) const noexcept;
    void fireCorrelChanged (int pairIndex);
    void fireWeightChanged (int speakerIndex);
    void mirrorPartnerAzimuth (int speakerIndex);
    void buildDefaultLayout();

    void paintScale (juce::Graphics& g, const PannerGeometry& geometry) const;
    void paintGoniometer (juce::Graphics& g, const PannerGeometry& geometry) const;
    void paintSpeakers (juce::Graphics& g, const PannerGeometry& geometry) const;

    std::vector<PannerSpeaker> speakers;
    std::vector<PannerSpeakerPair> pairs;
    int selectedIndex = -1;
    bool dragging = false;
    bool suppressCallbacks = false;

    std::vector<juce::Point<float>> goniometerPoints; // x = mid, y = side
    int goniometerWriteIndex = 0;
    static constexpr float goniometerDecay = 0.95f;   // per timer tick
    std::vector<float> goniometerIntensity;           // brightness of each point, 0..1

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PannerComponent)
};
