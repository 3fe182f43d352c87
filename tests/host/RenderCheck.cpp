#include <iostream>

#include "VST3Host.h"

// Loads the installed VEK Upmix bundle (or the one named on the command line) as a VST3 host
// does, renders a stereo test signal into 7.1.4 with the default settings and prints each output
// channel's name and peak level. The first quarter second is not measured: the gains glide there
// from the engine's start-up settings to the plug-in's.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto bundle = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : VST3Host::installedBundle();
    juce::String error;
    const auto instance = VST3Host::load (bundle, error);

    if (instance == nullptr)
    {
        std::cerr << "Could not load " << bundle.getFullPathName() << ": " << error << std::endl;
        return 1;
    }

    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::create7point1point4());

    if (! instance->setBusesLayout (layout))
    {
        std::cerr << "The plug-in refused stereo in, 7.1.4 out" << std::endl;
        return 1;
    }

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    instance->prepareToPlay (sampleRate, blockSize);

    const auto outputs = instance->getChannelLayoutOfBus (false, 0);
    juce::AudioBuffer<float> buffer (outputs.size(), blockSize);
    std::vector<float> peaks ((size_t) outputs.size(), 0.0f);
    juce::MidiBuffer midi;

    const auto leadIn = (int) sampleRate / 4;
    const auto length = leadIn + (int) sampleRate;

    // A low tone that the LFE takes, a mid tone on the left and a high one on the right.
    for (int start = 0; start < length; start += blockSize)
    {
        buffer.clear();

        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = (double) (start + i) / sampleRate;
            const auto low = 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 50.0 * t);
            buffer.setSample (0, i, (float) (low + 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 440.0 * t)));
            buffer.setSample (1, i, (float) (low + 0.4 * std::sin (2.0 * juce::MathConstants<double>::pi * 1500.0 * t)));
        }

        instance->processBlock (buffer, midi);

        if (start >= leadIn)
            for (int ch = 0; ch < outputs.size(); ++ch)
                peaks[(size_t) ch] = std::max (peaks[(size_t) ch], buffer.getMagnitude (ch, 0, blockSize));
    }

    instance->releaseResources();

    // The tail of the start-up glide lies far below anything audible.
    constexpr float silenceDecibels = -120.0f;

    std::cout << instance->getName() << " " << instance->getPluginDescription().version << " by "
              << instance->getPluginDescription().manufacturerName << ", loaded from "
              << bundle.getFullPathName() << "\n"
              << "Peak levels of one second of test signal rendered into 7.1.4 with the default settings:\n";

    for (int ch = 0; ch < outputs.size(); ++ch)
    {
        const auto name = juce::AudioChannelSet::getChannelTypeName (outputs.getTypeOfChannel (ch));
        const auto decibels = juce::Decibels::gainToDecibels (peaks[(size_t) ch], -1000.0f);
        const auto level = decibels > silenceDecibels ? juce::String (decibels, 1) + " dB" : juce::String ("silent");
        std::cout << "  " << juce::String (ch + 1).paddedLeft (' ', 2) << "  " << name.paddedRight (' ', 22) << level << "\n";
    }

    return 0;
}
