/*
 * Builds the editor and handles its window-level actions. The constructor sizes the window from
 * EditorLayout, colours the knobs and header widgets, creates the presets folder, sets every
 * control's range and callback, then syncs from the processor and starts the 33 ms poll. resized
 * places each child at its design-unit bounds and gives each one the designScale transform,
 * matching what paint draws. The theme switch, the collapse button and the settings menu change
 * state that lives only in this window. The save dialog and the settings menu answer after their
 * calls return, so the destructor closes both before any member goes away.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorLayout.h"

namespace
{
    // Group colours for surround, height and top-back knobs; the L/R, centre, global and LFE knobs
    // use accentColour.
    const juce::Colour surroundKnobColour { 0xff9a86f5 };
    const juce::Colour heightKnobColour { 0xffe87bb8 };
    const juce::Colour topBackKnobColour { 0xffee6e7e };

    void setRotaryFillColour (juce::Slider& knob, juce::Colour colour)
    {
        knob.setColour (juce::Slider::rotarySliderFillColourId, colour);
    }

    // Called again on each theme switch, because these colours are copied from the palette and do
    // not follow it.
    void setComboBoxColours (juce::ComboBox& box, const ThemePalette& palette)
    {
        box.setColour (juce::ComboBox::textColourId, palette.text);
        box.setColour (juce::ComboBox::backgroundColourId, palette.panelFill);
        box.setColour (juce::ComboBox::outlineColourId, palette.outline);
    }
}

NorlithAudioProcessorEditor::NorlithAudioProcessorEditor (SimpleGainAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      audioProcessor (p)
{
    setLookAndFeel (&customLookAndFeel);

    // The window is the design size times 0.9, rounded: 740 × 706 becomes 666 × 635.
    const auto window = EditorLayout::windowBounds (expanded);
    setSize (window.getWidth(), window.getHeight());

    setRotaryFillColour (spreadKnob, accentColour);
    setRotaryFillColour (tiltKnob, accentColour);
    setRotaryFillColour (lrKnobs.correl, accentColour);
    setRotaryFillColour (lrKnobs.weight, accentColour);
    setRotaryFillColour (centreWeightKnob, accentColour);
    setRotaryFillColour (lsRsKnobs.correl, surroundKnobColour);
    setRotaryFillColour (lsRsKnobs.weight, surroundKnobColour);
    setRotaryFillColour (lrsRrsKnobs.correl, surroundKnobColour);
    setRotaryFillColour (lrsRrsKnobs.weight, surroundKnobColour);
    setRotaryFillColour (ltfRtfKnobs.correl, heightKnobColour);
    setRotaryFillColour (ltfRtfKnobs.weight, heightKnobColour);
    setRotaryFillColour (ltbRtbKnobs.correl, topBackKnobColour);
    setRotaryFillColour (ltbRtbKnobs.weight, topBackKnobColour);
    setRotaryFillColour (ambianceKnob, heightKnobColour);
    setRotaryFillColour (heightKnob, heightKnobColour);
    setRotaryFillColour (lfeFreqKnob, accentColour);
    setRotaryFillColour (lfeGainKnob, accentColour);

    // The folder is created here so that listing and saving presets have a place to work; a
    // failure is not checked.
    presetsFolder = getPresetsFolder();
    presetsFolder.createDirectory();

    colourHeaderWidgets();

    presetBox.setTextWhenNothingSelected ("Preset...");
    presetBox.onChange = [this] { loadSelectedPreset(); };
    addAndMakeVisible (presetBox);
    // Filled after onChange is set, but the box is cleared and selected without notifications, so
    // no preset loads at startup.
    refreshPresetList();

    saveButton.onClick = [this] { showSavePresetDialog(); };
    addAndMakeVisible (saveButton);

    deleteButton.onClick = [this] { deleteSelectedPreset(); };
    addAndMakeVisible (deleteButton);

    themeButton.onClick = [this] { toggleTheme(); };
    addAndMakeVisible (themeButton);

    collapseButton.expanded = expanded;
    collapseButton.onClick = [this] { collapseButtonOnClick(); };
    addAndMakeVisible (collapseButton);

    settingsButton.onClick = [this] { showSettingsMenu(); };
    addAndMakeVisible (settingsButton);

    panner.darkTheme = darkTheme;
    panner.repaint();
    addAndMakeVisible (panner);

    setupRotary (spreadKnob, -90.0, 90.0, 0.0, juce::String::fromUTF8 ("\xc2\xb0"), 1);
    spreadKnob.onValueChange = [this] { spreadKnobOnValueChange(); };

    setupRotary (tiltKnob, -1.0, 1.0, 0.0, {}, 2);
    tiltKnob.onValueChange = [this] { tiltKnobOnValueChange(); };

    keepLRToggle.setClickingTogglesState (true);
    keepLRToggle.onClick = [this] { keepLRToggleOnClick(); };
    addAndMakeVisible (keepLRToggle);

    setupPairKnobs (lrKnobs);
    setupPairKnobs (lsRsKnobs);
    setupPairKnobs (lrsRrsKnobs);
    setupPairKnobs (ltfRtfKnobs);
    setupPairKnobs (ltbRtbKnobs);

    // The level knobs run -70..0 dB, the range that weightDbToUnit maps onto the speaker field's
    // 0..1.
    setupRotary (centreWeightKnob, -70.0, 0.0, -20.0, " dB", 0);
    setupRotary (ambianceKnob, -1.0, 1.0, 0.0, {}, 2);
    setupRotary (heightKnob, -70.0, 0.0, 0.0, " dB", 0);
    heightKnob.onValueChange = [this] { heightKnobOnValueChange(); };

    // The mode box keeps the look-and-feel's colours until the first theme switch.
    lfeModeBox.addItem ("Reduced + Sub", 1);
    // Item ids 1..3 are the ones that lfeModeItemIdFromParameter produces for modes 0..2.
    lfeModeBox.addItem ("Full No Sub", 2);
    lfeModeBox.addItem ("Full + Sub", 3);
    // Only a placeholder until syncFromProcessor below sets the processor's mode.
    lfeModeBox.setSelectedId (1, juce::dontSendNotification);
    lfeModeBox.onChange = [this] { lfeModeBoxOnChange(); };
    addAndMakeVisible (lfeModeBox);

    setupRotary (lfeFreqKnob, 40.0, 140.0, 80.0, " Hz", 0);
    setupRotary (lfeGainKnob, -70.0, 10.0, -10.0, " dB", 0);

    wirePannerAndPairs();
    setDoubleClickDefaults();
    // Runs after every control is set up and wired, so the controls open showing the processor's
    // state and not the defaults above.
    syncFromProcessor();

    sendLookAndFeelChange();
    // The earlier setSize ran resized before any child was added, so no child got the scale
    // transform then; this second call gives it to all of them.
    resized();

    // A 33 ms poll, about 30 times a second.
    startTimer (33);
}

// Modal states are closed first, while the members their callbacks use still exist, and the
// look-and-feel is detached before customLookAndFeel is destroyed.
NorlithAudioProcessorEditor::~NorlithAudioProcessorEditor()
{
    dismissOpenModalStates();
    setLookAndFeel (nullptr);
    stopTimer();
}

void NorlithAudioProcessorEditor::dismissOpenModalStates()
{
    // A dialog or menu left up after the host closed the window would keep every new window of
    // the plug-in blocked until someone answered it, and the answer would go nowhere. Closing the
    // window counts as Cancel: nothing is saved and no setting changes.
    if (auto* dialog = pendingSaveDialog.getComponent())
    {
        // Result 0 is the Cancel button's id, and deleting the dialog also clears the callback's
        // SafePointer, so nothing is saved.
        dialog->exitModalState (0);
        delete dialog;
    }

    // JUCE's menus offer no handle to one menu; a combo box closes its own list the same way.
    if (settingsMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
}

void NorlithAudioProcessorEditor::resized()
{
    // The layout table decides every bound from the collapse state alone; these bounds are in
    // design units.
    const auto b = EditorLayout::childBounds (expanded);

    presetBox.setBounds (b.presetBox);
    saveButton.setBounds (b.saveButton);
    deleteButton.setBounds (b.deleteButton);
    themeButton.setBounds (b.themeButton);
    settingsButton.setBounds (b.settingsButton);
    panner.setBounds (b.panner);
    collapseButton.setBounds (b.collapseButton);

    spreadKnob.setBounds (b.spreadKnob);
    tiltKnob.setBounds (b.tiltKnob);
    keepLRToggle.setBounds (b.keepLRToggle);
    heightKnob.setBounds (b.heightKnob);
    lrKnobs.correl.setBounds (b.lrCorrel);
    lrKnobs.weight.setBounds (b.lrWeight);
    centreWeightKnob.setBounds (b.centreWeightKnob);

    lsRsKnobs.correl.setBounds (b.lsRsCorrel);
    lsRsKnobs.weight.setBounds (b.lsRsWeight);
    lrsRrsKnobs.correl.setBounds (b.lrsRrsCorrel);
    lrsRrsKnobs.weight.setBounds (b.lrsRrsWeight);
    ambianceKnob.setBounds (b.ambianceKnob);
    ltfRtfKnobs.correl.setBounds (b.ltfRtfCorrel);
    ltfRtfKnobs.weight.setBounds (b.ltfRtfWeight);
    ltbRtbKnobs.correl.setBounds (b.ltbRtbCorrel);
    ltbRtbKnobs.weight.setBounds (b.ltbRtbWeight);

    lfeFreqKnob.setBounds (b.lfeFreqKnob);
    lfeGainKnob.setBounds (b.lfeGainKnob);
    lfeModeBox.setBounds (b.lfeModeBox);

    const auto scale = juce::AffineTransform::scale (EditorLayout::designScale);

    // Each child's bounds are in design units and its transform scales it to pixels: a knob 66
    // units wide is drawn 59.4 pixels wide.
    for (auto* child : getChildren())
        child->setTransform (scale);
}

// setSize triggers resized, which reads the new expanded and moves the knob area by collapseShift.
void NorlithAudioProcessorEditor::collapseButtonOnClick()
{
    expanded = ! expanded;
    panner.setVisible (expanded);
    collapseButton.expanded = expanded;

    const auto window = EditorLayout::windowBounds (expanded);
    setSize (window.getWidth(), window.getHeight());
}

// The save button keeps its accent fill and white text in both themes; the other widgets take the
// current palette.
void NorlithAudioProcessorEditor::colourHeaderWidgets()
{
    const auto& palette = *customLookAndFeel.palette;

    themeButton.setColour (juce::TextButton::buttonColourId, palette.panelFill);
    themeButton.setColour (juce::TextButton::textColourOffId, palette.text);

    saveButton.setColour (juce::TextButton::buttonColourId, accentColour);
    saveButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    deleteButton.setColour (juce::TextButton::buttonColourId, palette.panelFill);
    deleteButton.setColour (juce::TextButton::textColourOffId, palette.text);

    settingsButton.fillColour = palette.panelFill;
    settingsButton.dotColour = palette.text;
    settingsButton.outlineColour = palette.outline;
    settingsButton.repaint();

    collapseButton.fillColour = palette.outline;
    collapseButton.triangleColour = palette.text;
    collapseButton.repaint();

    setComboBoxColours (presetBox, palette);
}

// Switches between the two palettes, then re-colours every widget that copied colours from the old
// palette.
void NorlithAudioProcessorEditor::toggleTheme()
{
    darkTheme = ! darkTheme;
    customLookAndFeel.palette = darkTheme ? &darkPalette : &lightPalette;
    customLookAndFeel.applyThemeColours();

    themeButton.setButtonText (darkTheme ? "Light" : "Dark");

    panner.darkTheme = darkTheme;
    panner.repaint();

    colourHeaderWidgets();
    // The LFE mode box is coloured from the palette only here, so until the first switch it keeps
    // the look-and-feel's colours.
    setComboBoxColours (lfeModeBox, *customLookAndFeel.palette);

    sendLookAndFeelChange();
    repaint();

    // Children are repainted one by one, because colours set through fields such as the panner's
    // darkTheme trigger no repaint of their own.
    for (auto* child : getChildren())
        child->repaint();
}

juce::PopupMenu NorlithAudioProcessorEditor::buildSettingsMenu() const
{
    const auto onOff = [] (bool isOn) { return juce::String (isOn ? "ON" : "OFF"); };

    juce::PopupMenu menu;
    // Ids 1 and 2 must match the cases in settingsMenuResult; each label shows the current state
    // that picking the item toggles.
    menu.addItem (1, "Panner meters: " + onOff (panner.showMeters));
    menu.addItem (2, "Goniometer: " + onOff (goniometerEnabled));
    return menu;
}

void NorlithAudioProcessorEditor::showSettingsMenu()
{
    // The menu answers after this returns; closing the window first dismisses it.
    settingsMenuOpen = true;
    buildSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&settingsButton),
                                       [safeThis = juce::Component::SafePointer<NorlithAudioProcessorEditor> (this)] (int result)
                                       {
                                           // The window may already be gone when the menu answers;
                                           // then nothing is done.
                                           if (safeThis == nullptr)
                                               return;

                                           safeThis->settingsMenuOpen = false;
                                           safeThis->settingsMenuResult (result);
                                       });
}

void NorlithAudioProcessorEditor::settingsMenuResult (int itemId)
{
    // Any other id, including 0 from a dismissed menu, changes nothing.
    if (itemId == 1)
    {
        panner.showMeters = ! panner.showMeters;
        panner.repaint();
    }
    else if (itemId == 2)
    {
        goniometerEnabled = ! goniometerEnabled;
        panner.showGoniometer = goniometerEnabled;
        panner.repaint();
    }
}
