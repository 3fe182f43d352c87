// Writes pictures of the editor window, as a host shows it while audio plays, into the folder
// given as the only argument: dark and light, expanded and collapsed.

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>

#include "editor/PluginEditor.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    /** Plays about 33 ms of a stereo mix: a shared bass line, and sides that differ above it. */
    void playOneTick (SimpleGainAudioProcessor& processor, long& sampleIndex)
    {
        // As many channels as the processor uses on either side, so processBlock can work in
        // place. Only channels 0 and 1 get signal.
        juce::AudioBuffer<float> buffer (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                                         blockSize);
        juce::MidiBuffer midi;

        // Three blocks of 512 samples make 1536 samples, 32 ms at 48 kHz.
        for (int block = 0; block < 3; ++block)
        {
            buffer.clear();

            for (int i = 0; i < blockSize; ++i, ++sampleIndex)
            {
                // sampleIndex carries across blocks and calls, so the tones stay continuous. The
                // 110 Hz bass is shared, while left adds 440 Hz and right 661 Hz, both swelled by
                // a 0.7 Hz envelope between 0.2 and 1.0.
                const auto t = (double) sampleIndex / sampleRate;
                const auto bass = 0.35 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * t);
                const auto envelope = 0.6 + 0.4 * std::sin (juce::MathConstants<double>::twoPi * 0.7 * t);
                buffer.setSample (0, i, (float) (bass + envelope * 0.3 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * t)));
                buffer.setSample (1, i, (float) (bass + envelope * 0.25 * std::sin (juce::MathConstants<double>::twoPi * 661.0 * t + 1.3)));
            }

            processor.processBlock (buffer, midi);
        }
    }

    juce::Button* findButton (juce::Component& editor, const juce::String& name)
    {
        // Returns the first child with that name, or null if it is absent or is not a button.
        for (auto* child : editor.getChildren())
            if (child->getName() == name)
                return dynamic_cast<juce::Button*> (child);

        return nullptr;
    }

    PannerComponent* findSpeakerField (juce::Component& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* field = dynamic_cast<PannerComponent*> (child))
                return field;

        return nullptr;
    }

    bool writePng (juce::Component& editor, const juce::File& file)
    {
        // Scale 1 gives the window at its pixel size, with children.
        const auto image = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        // JUCE's FileOutputStream writes after the end of an existing file, so the old picture is
        // deleted first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        return stream.openedOk() && png.writeImageToStream (image, stream);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: vek_editor_screenshots <output folder>\n";
        return 2;
    }

    // Must exist before any component or font is made.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    SimpleGainAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);
    long sampleIndex = 0;

    auto ok = true;
    {
        // Scoped so that the editor is destroyed before releaseResources.
        NorlithAudioProcessorEditor editor (processor);
        auto* field = findSpeakerField (editor);
        auto* collapse = findButton (editor, "collapse");

        if (field == nullptr || collapse == nullptr)
            return 1;

        const auto play = [&] (int ticks)
        {
            for (int tick = 0; tick < ticks; ++tick)
            {
                playOneTick (processor, sampleIndex);
                // No message loop runs here, so both timers are driven by hand after each tick of
                // audio.
                editor.timerCallback();
                field->timerCallback();
            }
        };

        for (const auto* theme : { "dark", "light" })
        {
            play (40);
            // writePng comes first in each &&, so later pictures are still written after a
            // failure.
            ok = writePng (editor, folder.getChildFile (juce::String ("editor-") + theme + "-expanded.png")) && ok;

            // Calling onClick collapses the window without a mouse event. The second call restores
            // the expanded state for the next theme.
            collapse->onClick();
            play (5);
            ok = writePng (editor, folder.getChildFile (juce::String ("editor-") + theme + "-collapsed.png")) && ok;
            collapse->onClick();

            // If no button named Light exists, the second pass keeps the current theme.
            if (auto* themeButton = findButton (editor, "Light"))
                themeButton->onClick();
        }
    }

    processor.releaseResources();
    return ok ? 0 : 1;
}
