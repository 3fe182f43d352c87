#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

#include "editor/PairKnobs.h"
#include "editor/look/CollapseButton.h"
#include "editor/look/DotsButton.h"
#include "editor/look/VekLookAndFeel.h"
#include "editor/panner/PannerComponent.h"
#include "processor/PluginProcessor.h"

/** The plug-in's own window: the preset bar, the speaker field and a knob for every parameter.

    It is laid out and painted in a fixed design space and shown at 0.9 scale; collapsing the
    speaker field shrinks the window to the knob area. Controls write their parameters through the
    processor, and a 33 ms poll of the parameter values brings every change, from any source,
    back into the controls. UI state (theme, collapse, meter and goniometer switches) lives only
    while the window is open.
*/
class NorlithAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Timer
{
public:
    explicit NorlithAudioProcessorEditor (SimpleGainAudioProcessor&);
    ~NorlithAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

private:
    friend struct EditorTestAccess;

    // Window, theme and settings
    void collapseButtonOnClick();
    void toggleTheme();
    void showSettingsMenu();
    juce::PopupMenu buildSettingsMenu() const;
    void settingsMenuResult (int itemId);
    void colourHeaderWidgets();
    void dismissOpenModalStates();

    // Controls and write-back
    void setupRotary (juce::Slider& knob, double minimum, double maximum, double value,
                      const juce::String& suffix, int numDecimals);
    void setupPairKnobs (PairKnobs& knobs);
    void wirePannerAndPairs();
    void attachCorrelKnob (juce::Slider& knob, const juce::String& pairName, int correlKind);
    void attachWeightKnob (juce::Slider& knob, const juce::String& name, int weightKind);
    void onPannerCorrelChanged (const juce::String& pairName, float pannerAngle);
    void onPannerWeightChanged (const juce::String& name, float weight01);
    void setDoubleClickDefaults();
    float getParameterDefaultPlainValue (const juce::String& parameterID) const;
    static void setKnobDefault (juce::Slider& knob, double value);
    void spreadKnobOnValueChange();
    void tiltKnobOnValueChange();
    void keepLRToggleOnClick();
    void heightKnobOnValueChange();
    void lfeModeBoxOnChange();

    // Synchronisation from the processor
    void syncFromProcessor();
    void setSliderValueIfIdle (juce::Slider& knob, double value);
    float getParameterPlainValue (const juce::String& parameterID) const;
    bool isPannerHeld() const;

    // Presets
    juce::File getPresetsFolder() const;
    void refreshPresetList();
    void selectMatchingFactoryPreset();
    void loadSelectedPreset();
    void applyFactoryPreset (int index);
    void showSavePresetDialog();
    void savePresetFromDialog (int result, juce::AlertWindow& dialog);
    void deleteSelectedPreset();

    //==============================================================================
    SimpleGainAudioProcessor& audioProcessor;
    vek::LookAndFeel customLookAndFeel;

    juce::ComboBox presetBox;
    juce::TextButton saveButton { "Save" };
    juce::TextButton deleteButton { "Delete" };
    juce::File presetsFolder;
    juce::TextButton themeButton { "Light" };
    DotsButton settingsButton { "settings" };
    bool darkTheme = true;

    PannerComponent panner;
    bool goniometerEnabled = true;
    CollapseButton collapseButton { "collapse" };
    bool expanded = true;

    juce::Slider spreadKnob;
    juce::Slider tiltKnob;
    juce::ToggleButton keepLRToggle { "LR" };
    PairKnobs lrKnobs;
    PairKnobs lsRsKnobs;
    PairKnobs lrsRrsKnobs;
    PairKnobs ltfRtfKnobs;
    PairKnobs ltbRtbKnobs;
    juce::Slider centreWeightKnob;
    juce::Slider ambianceKnob;
    juce::Slider heightKnob;
    juce::ComboBox lfeModeBox;
    juce::Slider lfeFreqKnob;
    juce::Slider lfeGainKnob;

    std::vector<float> parameterCache;

    // Modal states this window opened and that are still waiting for an answer. They outlive the
    // window unless it ends them, and while they are up every new window of the plug-in is blocked.
    juce::Component::SafePointer<juce::AlertWindow> pendingSaveDialog;
    bool settingsMenuOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NorlithAudioProcessorEditor)
};
