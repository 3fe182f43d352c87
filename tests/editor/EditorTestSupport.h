#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "editor/PluginEditor.h"
#include "processor/ParameterIDs.h"

/** Reaches into the editor the way its own handlers do: its children, its flags and the
    operations its widgets call. */
struct EditorTestAccess
{
    explicit EditorTestAccess (NorlithAudioProcessorEditor& e) : editor (e) {}

    NorlithAudioProcessorEditor& editor;

    vek::LookAndFeel& lookAndFeel()     { return editor.customLookAndFeel; }
    juce::ComboBox& presetBox()         { return editor.presetBox; }
    juce::TextButton& saveButton()      { return editor.saveButton; }
    juce::TextButton& deleteButton()    { return editor.deleteButton; }
    juce::TextButton& themeButton()     { return editor.themeButton; }
    DotsButton& settingsButton()        { return editor.settingsButton; }
    PannerComponent& panner()           { return editor.panner; }
    CollapseButton& collapseButton()    { return editor.collapseButton; }
    juce::Slider& spreadKnob()          { return editor.spreadKnob; }
    juce::Slider& tiltKnob()            { return editor.tiltKnob; }
    juce::ToggleButton& keepLRToggle()  { return editor.keepLRToggle; }
    PairKnobs& lrKnobs()                { return editor.lrKnobs; }
    PairKnobs& lsRsKnobs()              { return editor.lsRsKnobs; }
    PairKnobs& lrsRrsKnobs()            { return editor.lrsRrsKnobs; }
    PairKnobs& ltfRtfKnobs()            { return editor.ltfRtfKnobs; }
    PairKnobs& ltbRtbKnobs()            { return editor.ltbRtbKnobs; }
    juce::Slider& centreWeightKnob()    { return editor.centreWeightKnob; }
    juce::Slider& ambianceKnob()        { return editor.ambianceKnob; }
    juce::Slider& heightKnob()          { return editor.heightKnob; }
    juce::ComboBox& lfeModeBox()        { return editor.lfeModeBox; }
    juce::Slider& lfeFreqKnob()         { return editor.lfeFreqKnob; }
    juce::Slider& lfeGainKnob()         { return editor.lfeGainKnob; }

    bool isDarkTheme() const            { return editor.darkTheme; }
    bool isExpanded() const             { return editor.expanded; }
    bool isGoniometerEnabled() const    { return editor.goniometerEnabled; }

    void clickCollapse()                { editor.collapseButtonOnClick(); }
    void toggleTheme()                  { editor.toggleTheme(); }
    void showSettingsMenu()             { editor.showSettingsMenu(); }
    juce::PopupMenu settingsMenu() const { return editor.buildSettingsMenu(); }
    void chooseSetting (int itemId)     { editor.settingsMenuResult (itemId); }
    void syncFromProcessor()            { editor.syncFromProcessor(); }

    /** A knob by the name of the parameter it shows. */
    juce::Slider& knobFor (const juce::String& parameterID)
    {
        namespace ID = ParameterIDs;
        juce::Slider* knobs[] = { &spreadKnob(), &tiltKnob(), &lrKnobs().correl, &lrKnobs().weight, &centreWeightKnob(),
                                  &lsRsKnobs().correl, &lsRsKnobs().weight, &lrsRrsKnobs().correl, &lrsRrsKnobs().weight,
                                  &heightKnob(), &ambianceKnob(), &ltfRtfKnobs().correl, &ltfRtfKnobs().weight,
                                  &ltbRtbKnobs().correl, &ltbRtbKnobs().weight, &lfeFreqKnob(), &lfeGainKnob() };
        const char* ids[] = { ID::uiSpread, ID::uiTilt, ID::correlLR, ID::weightLR, ID::weightC,
                              ID::correlLsRs, ID::weightLsRs, ID::correlLrsRrs, ID::weightLrsRrs,
                              ID::heightLevel, ID::ambiance, ID::correlLtfRtf, ID::weightLtfRtf,
                              ID::correlLtbRtb, ID::weightLtbRtb, ID::lfeFreq, ID::lfeGain };

        for (size_t i = 0; i < std::size (ids); ++i)
            if (parameterID == ids[i])
                return *knobs[i];

        ADD_FAILURE() << "no knob shows " << parameterID;
        return spreadKnob();
    }
};

namespace editortest
{
    /** A processor with an open editor, as a host holds them. */
    struct EditorFixture : public ::testing::Test
    {
        EditorFixture() : editor (std::make_unique<NorlithAudioProcessorEditor> (processor)), access (*editor) {}

        float plain (const char* parameterID) const
        {
            return processor.parameters.getRawParameterValue (parameterID)->load();
        }

        /** A change made by the host, as automation makes it: a normalised value. */
        void automate (const char* parameterID, float plainValue)
        {
            auto* parameter = processor.parameters.getParameter (parameterID);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
        }

        /** The user turning a knob: the value changes and the knob's handler runs. */
        static void turn (juce::Slider& knob, double value)
        {
            knob.setValue (value, juce::sendNotificationSync);
        }

        SimpleGainAudioProcessor processor;
        std::unique_ptr<NorlithAudioProcessorEditor> editor;
        EditorTestAccess access;
    };

    /** Runs the message loop until nothing is pending: async callbacks, posted clicks, menus. */
    void dispatchPendingMessages();

    /** Gives a child of a window on the desktop the keyboard focus, as a click would, and checks
        that its window still holds it once the messages that followed have run. */
    ::testing::AssertionResult takeKeyboardFocus (juce::Component& child);

    /** Puts the editor in a real window and drives the desktop's mouse through that window, as a
        user's hand would: the press, the drag and the release reach JUCE's mouse sources. */
    class ScreenMouse
    {
    public:
        explicit ScreenMouse (juce::Component& windowContent);
        ~ScreenMouse();

        /** Positions are in the window's pixels. */
        void press (juce::Point<float> position);
        void drag (juce::Point<float> position);
        void release();

    private:
        void send (juce::Point<float> position, juce::ModifierKeys modifiers);

        juce::Component::SafePointer<juce::Component> content; // the host may close the window first
        juce::Point<float> lastPosition;
    };

    /** Where a point of the design space lands in the window. */
    inline juce::Point<float> windowPoint (juce::Point<float> designPoint)
    {
        return designPoint * 0.9f;
    }

    /** The centre, in the window, of a child placed in design units. */
    inline juce::Point<float> windowCentreOf (const juce::Component& child)
    {
        return windowPoint (child.getBounds().toFloat().getCentre());
    }
}
