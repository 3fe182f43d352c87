#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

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

    /** Sets or clears XDG_CONFIG_HOME, where the user's application data lives, and puts the old
        value back when it goes.
    */
    class ScopedConfigHome
    {
    public:
        explicit ScopedConfigHome (const char* value)
        {
            if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
                previous = old;

            if (value != nullptr)
                setenv ("XDG_CONFIG_HOME", value, 1);
            else
                unsetenv ("XDG_CONFIG_HOME");
        }

        ~ScopedConfigHome()
        {
            if (previous)
                setenv ("XDG_CONFIG_HOME", previous->c_str(), 1);
            else
                unsetenv ("XDG_CONFIG_HOME");
        }

        ScopedConfigHome (const ScopedConfigHome&) = delete;
        ScopedConfigHome& operator= (const ScopedConfigHome&) = delete;

    private:
        std::optional<std::string> previous;
    };
}
