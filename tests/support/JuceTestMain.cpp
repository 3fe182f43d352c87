#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Runs every test with JUCE's message manager and GUI singletons in place, as inside a host.
// Editors create their preset folder under the user's application-data folder, so the whole run
// gets a throw-away one and never touches the real user's files.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    const auto configHome = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("vek-tests-config-" + juce::Uuid().toString());
    configHome.createDirectory();
    setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }

    configHome.deleteRecursively();
    return result;
}
