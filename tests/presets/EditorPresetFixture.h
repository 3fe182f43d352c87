#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/PluginEditor.h"
#include "PresetTestEnvironment.h"

/** The editor's preset bar as its own handlers reach it. */
struct EditorTestAccess
{
    explicit EditorTestAccess (NorlithAudioProcessorEditor& e) : editor (e) {}

    NorlithAudioProcessorEditor& editor;

    juce::ComboBox& presetBox()         { return editor.presetBox; }
    const juce::File& presetsFolder()   { return editor.presetsFolder; }
    juce::ToggleButton& keepLRToggle()  { return editor.keepLRToggle; }
    juce::Slider& ltfRtfWeightKnob()    { return editor.ltfRtfKnobs.weight; }
    juce::Slider& lfeFreqKnob()         { return editor.lfeFreqKnob; }

    juce::ComboBox& lfeModeBox()        { return editor.lfeModeBox; }

    void showSavePresetDialog()         { editor.showSavePresetDialog(); }
    void showSettingsMenu()             { editor.showSettingsMenu(); }
    void deleteSelectedPreset()         { editor.deleteSelectedPreset(); }
};

namespace presettest
{
    using ParameterValues = std::map<std::string, float>;

    /** Runs the message loop until nothing is pending: posted clicks and modal results. */
    void dispatchPendingMessages();

    /** The save dialog while it is open, or null. */
    juce::AlertWindow* openSaveDialog();

    /** How many alert windows are on the desktop. */
    int numAlertWindowsOnDesktop();

    /** The preset box's items as lines: "# heading", "---", or "text = id". */
    std::vector<std::string> describeItems (juce::ComboBox& box);

    /** Every file and folder under `folder`, at any depth, as full paths. */
    std::vector<std::string> everythingUnder (const juce::File& folder);

    /** A processor with an open editor whose user application-data folder lies in a temporary
        folder, so no test ever reaches the real one.
    */
    struct EditorPresetTest : public ::testing::Test
    {
        EditorPresetTest();
        ~EditorPresetTest() override;

        void reopenEditor();
        EditorTestAccess access() { return EditorTestAccess (*editor); }

        /** The user picking an item in the preset box. */
        void pick (int itemId);

        ParameterValues currentValues() const;
        void setValues (const ParameterValues& values);
        juce::MemoryBlock stateBlob();

        /** Writes a user preset file holding the processor's current state. */
        void writePresetFile (const juce::String& fileName);

        /** Opens the save dialog, types `name` and presses `button` ("Save", "Cancel") or the
            Return key ("Return").
        */
        void answerSaveDialog (const juce::String& name, const juce::String& button);

        TemporaryFolder applicationData;
        ScopedConfigHome configHome;
        const juce::File presetsFolder;
        SimpleGainAudioProcessor processor;
        std::unique_ptr<NorlithAudioProcessorEditor> editor;
    };

    /** Nineteen values that match no factory preset and differ from the defaults in every entry. */
    const ParameterValues& otherValues();
}
