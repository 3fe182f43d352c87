/*
 * Measures the cost of painting the panner's speaker field into a 724 x 342 software image in a
 * state that looks live. fillWithLiveState sizes the component, fills the goniometer in 32-sample
 * pushes, sets every speaker meter to 0.7 and sends a left-button press at the Ls speaker.
 * paintSpeakerField then clears the image and calls paint once per iteration.
 */
#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/panner/PannerComponent.h"

namespace
{
    /** The field as it looks while audio plays: every goniometer point lit, meters moving and a
        speaker picked.
    */
    void fillWithLiveState (PannerComponent& panner)
    {
        panner.setSize (724, 342);
        panner.darkTheme = true;

        // A fixed seed, so every run paints the same goniometer points.
        juce::Random random (42);
        std::vector<float> left (32), right (32);

        // When goniometerSize is a multiple of 32, this fills the goniometer exactly; any
        // remainder is not pushed.
        for (int push = 0; push < PannerComponent::goniometerSize / 32; ++push)
        {
            for (size_t i = 0; i < left.size(); ++i)
            {
                // Mid lies in [-0.45, 0.45) and side in [-0.2, 0.2), so each channel stays within
                // plus or minus 0.65.
                const auto mid = random.nextFloat() * 0.9f - 0.45f;
                const auto side = random.nextFloat() * 0.4f - 0.2f;
                left[i] = mid + side;
                right[i] = mid - side;
            }

            panner.pushGoniometerSamples (left.data(), right.data(), (int) left.size());
        }

        for (const auto& speaker : panner.getSpeakers())
            panner.updateSpeakerMeter (speaker.name, 0.7f);

        const auto& ls = panner.getSpeakers()[(size_t) panner.findSpeakerIndex ("Ls")];
        // Uses the same 724 x 342 geometry that setSize gave the component, so the press lands on
        // the Ls speaker.
        const auto position = PannerGeometry::forSize (724.0f, 342.0f).speakerPosition (ls.azimuthDeg, ls.levelDb);
        const auto now = juce::Time::getCurrentTime();
        panner.mouseDown ({ juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &panner, &panner, now, position, now, 1, false });
    }

    void paintSpeakerField (benchmark::State& state)
    {
        juce::ScopedNoDenormals noDenormals;
        PannerComponent panner;
        fillWithLiveState (panner);

        juce::Image image (juce::Image::ARGB, 724, 342, true, juce::SoftwareImageType());

        for (auto _ : state)
        {
            // Without this clear, each paint would draw over the previous frame.
            image.clear (image.getBounds());
            juce::Graphics g (image);
            panner.paint (g);
            benchmark::ClobberMemory();
        }
    }
}

BENCHMARK (paintSpeakerField)->Unit (benchmark::kMillisecond);
