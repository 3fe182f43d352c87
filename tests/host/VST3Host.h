#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

/** Loads a VST3 bundle the way a DAW does, through JUCE's VST3 hosting, and reads the module's
    class information. Knows nothing of the plug-in's own code. */
namespace VST3Host
{
    /** The bundle this build made. */
    juce::File builtBundle();

    /** The bundle in the folder where Linux VST3 hosts look for the current user. */
    juce::File installedBundle();

    /** The plug-in description a host scan would store, or none. */
    std::optional<juce::PluginDescription> describe (const juce::File& bundle);

    /** A new instance of the first class in the bundle, or null with the reason in error. */
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& bundle, juce::String& error);

    struct ClassInfo
    {
        std::string category, name, vendor, version, sdkVersion, subCategories;
        int cardinality = 0;
        juce::uint32 classFlags = 0;
        std::array<juce::uint32, 4> classID {};
    };

    struct FactoryInfo
    {
        std::string vendor, url, email;
        juce::int32 flags = 0;
        std::vector<ClassInfo> classes;
    };

    /** What the module's factory reports about itself and its classes. */
    std::optional<FactoryInfo> readFactory (const juce::File& bundle);
}
