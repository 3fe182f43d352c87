#pragma once

#include <juce_core/juce_core.h>

namespace presettest
{
    /** A fresh, empty folder under the system's temporary folder, removed with everything in it
        when the object goes. Its name is unique, so tests running side by side never share one.
    */
    struct TemporaryFolder
    {
        TemporaryFolder()
            : path (juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getChildFile ("vek-presets-" + juce::Uuid().toString()))
        {
            path.createDirectory();
        }

        ~TemporaryFolder() { path.deleteRecursively(); }

        TemporaryFolder (const TemporaryFolder&) = delete;
        TemporaryFolder& operator= (const TemporaryFolder&) = delete;

        const juce::File path;
    };
}
