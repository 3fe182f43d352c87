#pragma once

#include <juce_core/juce_core.h>

/** The user's per-user application-data folder as the platform names it, or the empty File when
    the platform gives none. On Windows this is the roaming AppData folder; elsewhere it is
    $XDG_CONFIG_HOME when that holds an absolute path, else ~/.config.
*/
juce::File userApplicationDataFolder();

/** The user preset folder under an application-data folder: "VEK Audio", in it "VEK Upmix", in
    it "Presets". An empty base still gets the three names, which then resolve from the root.
*/
juce::File presetsFolderUnder (const juce::File& applicationDataFolder);
