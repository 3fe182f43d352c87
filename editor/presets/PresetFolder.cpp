/*
 * Finds the platform's per-user application-data folder and builds the user preset path beneath
 * it, returning File values without creating any folder.
 */
#include <juce_core/juce_core.h>

#if JUCE_WINDOWS
 #include <windows.h>
 #include <shlobj.h>
#endif

#include "editor/presets/PresetFolder.h"

juce::File userApplicationDataFolder()
{
   #if JUCE_WINDOWS
    WCHAR path[MAX_PATH] = {};

    // FALSE asks for no folder to be created, and a failed lookup yields the empty File.
    if (SHGetSpecialFolderPathW (nullptr, path, CSIDL_APPDATA, FALSE))
        return juce::File (juce::String (path));

    return {};
   #else
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    // Only an absolute path counts: a relative one would move with the host's working directory.
    if (configHome.startsWithChar ('/'))
        return juce::File (configHome);

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    // With no home directory, return the empty File rather than a bare ".config".
    if (home == juce::File())
        return {};

    return home.getChildFile (".config");
   #endif
}

juce::File presetsFolderUnder (const juce::File& applicationDataFolder)
{
    return applicationDataFolder.getChildFile ("VEK Audio")
                                .getChildFile ("VEK Upmix")
                                .getChildFile ("Presets");
}
