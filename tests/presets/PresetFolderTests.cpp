/*
 * Checks where presets are stored. presetsFolderUnder nests three folders under a base.
 * userApplicationDataFolder follows XDG_CONFIG_HOME when it is an absolute path, and otherwise
 * uses .config in the home folder.
 */
#include <gtest/gtest.h>

#include "editor/presets/PresetFolder.h"
#include "PresetTestEnvironment.h"

namespace
{
    using presettest::ScopedConfigHome;

    juce::File homeConfigFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
    }
}

TEST (PresetFolder, LiesThreeLevelsBelowTheApplicationDataFolder)
{
    const presettest::TemporaryFolder base;
    const auto folder = presetsFolderUnder (base.path);

    EXPECT_EQ (folder.getFileName(), "Presets");
    EXPECT_EQ (folder.getParentDirectory().getFileName(), "VEK Upmix");
    EXPECT_EQ (folder.getParentDirectory().getParentDirectory().getFileName(), "VEK Audio");
    EXPECT_EQ (folder.getParentDirectory().getParentDirectory().getParentDirectory(), base.path);
}

TEST (PresetFolder, WithoutABaseTheNamesResolveFromTheRoot)
{
    // An empty juce::File has an empty path, so the three names hang from the root.
    EXPECT_EQ (presetsFolderUnder (juce::File()).getFullPathName(), "/VEK Audio/VEK Upmix/Presets");
}

TEST (PresetFolder, ApplicationDataFollowsAnAbsoluteConfigHome)
{
    const presettest::TemporaryFolder base;
    const ScopedConfigHome configHome (base.path.getFullPathName().toRawUTF8());

    EXPECT_EQ (userApplicationDataFolder(), base.path);
}

TEST (PresetFolder, ApplicationDataFallsBackToDotConfigInHome)
{
    // Unset, empty, relative and tilde values all fall back; the tilde is not expanded to the home
    // folder.
    for (const char* value : { static_cast<const char*> (nullptr), "", "relative/config", "~/config" })
    {
        SCOPED_TRACE (value == nullptr ? "unset" : value);
        // ScopedConfigHome restores the previous value at the end of each pass, so one case does
        // not leak into the next.
        const ScopedConfigHome configHome (value);

        EXPECT_EQ (userApplicationDataFolder(), homeConfigFolder());
    }
}
