/*
 * Checks the editor's window: its fixed size and dark, expanded start, a layout taken from
 * EditorLayout::childBounds at 0.9 scale, the stacking order of its children, collapsing, theme
 * colours, the settings menu, the header buttons, and a fresh state on reopening. Many tests call
 * the editor's handlers directly through EditorTestAccess. Others put the editor in a desktop
 * window with ScreenMouse, take the keyboard focus, and drive real menus, dialogs and clicks
 * through the message loop, draining it with dispatchPendingMessages after each step.
 */
#include "EditorTestSupport.h"

#include "editor/EditorLayout.h"
#include "editor/presets/PresetFolder.h"

using editortest::EditorFixture;

namespace
{
    using Rect = juce::Rectangle<int>;

    // Compares exactly: each child must be scaled by 0.9 about the origin with no offset, so its
    // bounds stay in design units.
    bool isNineTenths (const juce::AffineTransform& t)
    {
        return t.mat00 == 0.9f && t.mat11 == 0.9f && t.mat01 == 0.0f && t.mat10 == 0.0f
            && t.mat02 == 0.0f && t.mat12 == 0.0f;
    }

    /** Each child with where the layout puts it. */
    std::vector<std::pair<juce::Component*, Rect>> childrenWithBounds (EditorTestAccess& a, bool expanded)
    {
        // The layout's bounds for every child, in design units, for the collapsed or expanded
        // state.
        const auto b = EditorLayout::childBounds (expanded);
        return { { &a.presetBox(), b.presetBox }, { &a.saveButton(), b.saveButton }, { &a.deleteButton(), b.deleteButton },
                 { &a.themeButton(), b.themeButton }, { &a.settingsButton(), b.settingsButton }, { &a.panner(), b.panner },
                 { &a.collapseButton(), b.collapseButton }, { &a.spreadKnob(), b.spreadKnob }, { &a.tiltKnob(), b.tiltKnob },
                 { &a.keepLRToggle(), b.keepLRToggle }, { &a.heightKnob(), b.heightKnob },
                 { &a.lrKnobs().correl, b.lrCorrel }, { &a.lrKnobs().weight, b.lrWeight },
                 { &a.centreWeightKnob(), b.centreWeightKnob }, { &a.lsRsKnobs().correl, b.lsRsCorrel },
                 { &a.lsRsKnobs().weight, b.lsRsWeight }, { &a.lrsRrsKnobs().correl, b.lrsRrsCorrel },
                 { &a.lrsRrsKnobs().weight, b.lrsRrsWeight }, { &a.ambianceKnob(), b.ambianceKnob },
                 { &a.ltfRtfKnobs().correl, b.ltfRtfCorrel }, { &a.ltfRtfKnobs().weight, b.ltfRtfWeight },
                 { &a.ltbRtbKnobs().correl, b.ltbRtbCorrel }, { &a.ltbRtbKnobs().weight, b.ltbRtbWeight },
                 { &a.lfeFreqKnob(), b.lfeFreqKnob }, { &a.lfeGainKnob(), b.lfeGainKnob }, { &a.lfeModeBox(), b.lfeModeBox } };
    }

    void expectLaidOut (NorlithAudioProcessorEditor& editor, EditorTestAccess& a, bool expanded)
    {
        const auto expected = childrenWithBounds (a, expanded);
        // Matching counts, together with the per-child checks, mean the editor has no child
        // outside this list.
        EXPECT_EQ (editor.getNumChildComponents(), (int) expected.size());

        for (const auto& [child, bounds] : expected)
        {
            SCOPED_TRACE (child->getName() + " " + bounds.toString());
            EXPECT_EQ (child->getParentComponent(), &editor);
            EXPECT_EQ (child->getBounds(), bounds);
            EXPECT_TRUE (isNineTenths (child->getTransform()));
        }

        // Checks the scale of every child the editor actually has, not only the ones in the list.
        for (auto* child : editor.getChildren())
            EXPECT_TRUE (isNineTenths (child->getTransform())) << child->getName();
    }

    /** A window on the desktop other than the editor's, showing: an open menu or dialog. */
    juce::Component* otherShowingWindow (const juce::Component& editor)
    {
        auto& desktop = juce::Desktop::getInstance();

        // Returns the first showing desktop window that is not the editor, or null when there is
        // none.
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != &editor && c->isShowing())
                return c;

        return nullptr;
    }

    /** A click on a button reaches its handler through the message loop. */
    void click (juce::Button& button)
    {
        // triggerClick posts the click, so the handler runs only once the queue is drained.
        button.triggerClick();
        editortest::dispatchPendingMessages();
    }

    int itemIdFor (juce::ComboBox& box, const juce::String& text)
    {
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                return box.getItemId (i);

        // 0 is the ComboBox id for no item, so it also stands for "not listed".
        return 0;
    }
}

TEST_F (EditorFixture, OpensDarkExpandedAtItsFixedSize)
{
    EXPECT_EQ (editor->getWidth(), 666);
    EXPECT_EQ (editor->getHeight(), 635);
    EXPECT_FALSE (editor->isResizable());
    EXPECT_TRUE (access.isDarkTheme());
    EXPECT_TRUE (access.isExpanded());
    EXPECT_EQ (access.lookAndFeel().palette, &darkPalette);
    EXPECT_EQ (&editor->getLookAndFeel(), &access.lookAndFeel());
    EXPECT_EQ (access.themeButton().getButtonText(), "Light");
    EXPECT_TRUE (access.panner().isVisible());
    EXPECT_TRUE (access.panner().darkTheme);
    EXPECT_TRUE (access.panner().showMeters);
    EXPECT_TRUE (access.panner().showGoniometer);
    EXPECT_TRUE (access.isGoniometerEnabled());
    EXPECT_TRUE (access.collapseButton().expanded);
    EXPECT_EQ (access.presetBox().getTextWhenNothingSelected(), "Preset...");
    EXPECT_TRUE (editor->isTimerRunning());
    // A 33 ms interval gives about 30 ticks a second, which is the pace the meter and sync tests
    // step by hand.
    EXPECT_EQ (editor->getTimerInterval(), 33);

    expectLaidOut (*editor, access, true);

    // The speaker field at 0.9 scale, as the window shows it.
    const auto fieldInWindow = access.panner().getBoundsInParent().toFloat();
    // The field's design bounds of 8, 38, 724 x 342 scale by 0.9 to 7.2, 34.2, 651.6 x 307.8 in
    // the window.
    EXPECT_NEAR (fieldInWindow.getX(), 7.2f, 0.5f);
    EXPECT_NEAR (fieldInWindow.getY(), 34.2f, 0.5f);
    EXPECT_NEAR (fieldInWindow.getWidth(), 651.6f, 1.0f);
    EXPECT_NEAR (fieldInWindow.getHeight(), 307.8f, 1.0f);
}

TEST_F (EditorFixture, ChildrenStackInConstructionOrder)
{
    // Later children sit above earlier ones for painting and mouse hits, so this order decides
    // which control is on top.
    const juce::Component* expectedOrder[] = {
        &access.presetBox(), &access.saveButton(), &access.deleteButton(), &access.themeButton(), &access.collapseButton(),
        &access.settingsButton(), &access.panner(), &access.spreadKnob(), &access.tiltKnob(), &access.keepLRToggle(),
        &access.lrKnobs().correl, &access.lrKnobs().weight, &access.lsRsKnobs().correl, &access.lsRsKnobs().weight,
        &access.lrsRrsKnobs().correl, &access.lrsRrsKnobs().weight, &access.ltfRtfKnobs().correl, &access.ltfRtfKnobs().weight,
        &access.ltbRtbKnobs().correl, &access.ltbRtbKnobs().weight, &access.centreWeightKnob(), &access.ambianceKnob(),
        &access.heightKnob(), &access.lfeModeBox(), &access.lfeFreqKnob(), &access.lfeGainKnob()
    };

    ASSERT_EQ (editor->getNumChildComponents(), (int) std::size (expectedOrder));

    for (int i = 0; i < editor->getNumChildComponents(); ++i)
        EXPECT_EQ (editor->getChildComponent (i), expectedOrder[i]) << "child " << i;
}

TEST_F (EditorFixture, CollapseShrinksToTheKnobAreaAndBack)
{
    // Calls the collapse handler directly, without a click.
    access.clickCollapse();

    EXPECT_EQ (editor->getWidth(), 666);
    // Collapsed, the window keeps its width and is 319 pixels high.
    EXPECT_EQ (editor->getHeight(), 319);
    EXPECT_FALSE (access.isExpanded());
    EXPECT_FALSE (access.panner().isVisible());
    EXPECT_FALSE (access.collapseButton().expanded);
    // In design units. Its x of 704 lands at 633.6 inside the 666-pixel-wide window.
    EXPECT_EQ (access.collapseButton().getBounds(), Rect (704, 44, 22, 22));
    // The knob rows sit 102 design units apart: 74, 176, 278.
    EXPECT_EQ (access.spreadKnob().getY(), 74);
    EXPECT_EQ (access.lsRsKnobs().correl.getY(), 176);
    EXPECT_EQ (access.lfeFreqKnob().getY(), 278);
    expectLaidOut (*editor, access, false);

    access.clickCollapse();

    EXPECT_EQ (editor->getHeight(), 635);
    EXPECT_TRUE (access.panner().isVisible());
    EXPECT_TRUE (access.collapseButton().expanded);
    expectLaidOut (*editor, access, true);
}

TEST_F (EditorFixture, LayoutIgnoresTheWindowsActualSize)
{
    // A host's resize request reaches setSize; the layout reads only the collapsed state.
    editor->setSize (900, 700);
    // Even at 900 x 700, every child keeps its expanded bounds.
    expectLaidOut (*editor, access, true);
    EXPECT_FALSE (editor->isResizable());
}

TEST_F (EditorFixture, ThemeSwitchRecoloursEverythingAndSwitchesBack)
{
    auto& a = access;

    const auto expectThemeColours = [&a] (const ThemePalette& palette)
    {
        EXPECT_EQ (a.themeButton().findColour (juce::TextButton::buttonColourId), palette.panelFill);
        EXPECT_EQ (a.themeButton().findColour (juce::TextButton::textColourOffId), palette.text);
        // The save button wears the accent colour with white text in both themes.
        EXPECT_EQ (a.saveButton().findColour (juce::TextButton::buttonColourId), accentColour);
        EXPECT_EQ (a.saveButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xffffffff));
        EXPECT_EQ (a.deleteButton().findColour (juce::TextButton::buttonColourId), palette.panelFill);
        EXPECT_EQ (a.deleteButton().findColour (juce::TextButton::textColourOffId), palette.text);
        EXPECT_EQ (a.settingsButton().fillColour, palette.panelFill);
        EXPECT_EQ (a.settingsButton().dotColour, palette.text);
        EXPECT_EQ (a.settingsButton().outlineColour, palette.outline);
        EXPECT_EQ (a.collapseButton().fillColour, palette.outline);
        EXPECT_EQ (a.collapseButton().triangleColour, palette.text);
        EXPECT_EQ (a.presetBox().findColour (juce::ComboBox::textColourId), palette.text);
        EXPECT_EQ (a.presetBox().findColour (juce::ComboBox::backgroundColourId), palette.panelFill);
        EXPECT_EQ (a.presetBox().findColour (juce::ComboBox::outlineColourId), palette.outline);
        EXPECT_EQ (a.lookAndFeel().findColour (juce::Label::textColourId), palette.text);
    };

    expectThemeColours (darkPalette);

    // Until the first switch the mode box wears the look-and-feel's own combo-box colours.
    const juce::ComboBox::ColourIds comboIds[] = { juce::ComboBox::textColourId, juce::ComboBox::backgroundColourId,
                                                   juce::ComboBox::outlineColourId };
    for (const auto id : comboIds)
    {
        // Not yet set on the box itself, so findColour falls back to the look-and-feel.
        EXPECT_FALSE (a.lfeModeBox().isColourSpecified (id));
        EXPECT_EQ (a.lfeModeBox().findColour (id), a.lookAndFeel().findColour (id));
    }

    a.toggleTheme();

    EXPECT_FALSE (a.isDarkTheme());
    EXPECT_EQ (a.lookAndFeel().palette, &lightPalette);
    EXPECT_EQ (a.themeButton().getButtonText(), "Dark");
    EXPECT_FALSE (a.panner().darkTheme);
    expectThemeColours (lightPalette);

    for (const auto id : comboIds)
    {
        // After a switch, the mode box carries its own colours, the same as the preset box's.
        EXPECT_TRUE (a.lfeModeBox().isColourSpecified (id));
        EXPECT_EQ (a.lfeModeBox().findColour (id), a.presetBox().findColour (id));
    }

    // Knob arcs keep their colours in both themes.
    EXPECT_EQ (a.ltbRtbKnobs().weight.findColour (juce::Slider::rotarySliderFillColourId), juce::Colour (0xffee6e7e));

    a.toggleTheme();

    EXPECT_TRUE (a.isDarkTheme());
    EXPECT_EQ (a.lookAndFeel().palette, &darkPalette);
    EXPECT_EQ (a.themeButton().getButtonText(), "Light");
    EXPECT_TRUE (a.panner().darkTheme);
    expectThemeColours (darkPalette);
    // Switching back brings the mode box to the dark palette as well.
    EXPECT_EQ (a.lfeModeBox().findColour (juce::ComboBox::backgroundColourId), darkPalette.panelFill);
}

TEST_F (EditorFixture, SettingsMenuSwitchesMetersAndGoniometer)
{
    // Rebuilds the menu on each call, so the texts follow the current state. It also checks that
    // every item is enabled and unticked.
    const auto itemTexts = [this]
    {
        juce::StringArray texts;
        const auto menu = access.settingsMenu();

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
            texts.add (juce::String (item.itemID) + " " + item.text);
        }

        return texts;
    };

    EXPECT_EQ (itemTexts(), juce::StringArray ({ "1 Panner meters: ON", "2 Goniometer: ON" }));

    // Item 1 switches the panner meters.
    access.chooseSetting (1);
    EXPECT_FALSE (access.panner().showMeters);
    EXPECT_EQ (itemTexts(), juce::StringArray ({ "1 Panner meters: OFF", "2 Goniometer: ON" }));

    access.chooseSetting (2);
    EXPECT_FALSE (access.isGoniometerEnabled());
    EXPECT_FALSE (access.panner().showGoniometer);
    EXPECT_EQ (itemTexts(), juce::StringArray ({ "1 Panner meters: OFF", "2 Goniometer: OFF" }));

    // A dismissed menu changes nothing.
    access.chooseSetting (0);
    EXPECT_FALSE (access.panner().showMeters);
    EXPECT_FALSE (access.isGoniometerEnabled());

    // Choices made while collapsed stay with the hidden field.
    access.clickCollapse();
    access.chooseSetting (1);
    access.chooseSetting (2);
    access.clickCollapse();
    EXPECT_TRUE (access.panner().showMeters);
    EXPECT_TRUE (access.panner().showGoniometer);
    EXPECT_EQ (itemTexts(), juce::StringArray ({ "1 Panner meters: ON", "2 Goniometer: ON" }));
}

TEST_F (EditorFixture, SettingsMenuOpensAtTheButtonAndClosingTheWindowUnderItIsSafe)
{
    // The menu needs the editor on the desktop to open beside it.
    editortest::ScreenMouse window (*editor);

    // A menu stays up only while the plug-in's window has the focus, as in a host after a click.
    ASSERT_TRUE (editortest::takeKeyboardFocus (access.presetBox()));

    access.showSettingsMenu();
    editortest::dispatchPendingMessages();

    // The open menu is the one other showing window.
    const auto* menu = otherShowingWindow (*editor);
    ASSERT_NE (menu, nullptr);
    const auto button = access.settingsButton().getScreenBounds();
    const auto menuBounds = menu->getScreenBounds();
    // The menu must overlap the settings button horizontally.
    EXPECT_TRUE (menuBounds.getX() <= button.getRight() && menuBounds.getRight() >= button.getX())
        << "menu " << menuBounds.toString() << ", button " << button.toString();
    // The menu's top must lie within 8 pixels of the button's bottom.
    EXPECT_NEAR (menuBounds.getY(), button.getBottom(), 8) << "menu " << menuBounds.toString() << ", button " << button.toString();

    // Returns true because a menu was open. Dismissing it answers with no item, so neither setting
    // changes.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    editortest::dispatchPendingMessages();
    EXPECT_TRUE (access.panner().showMeters);
    EXPECT_TRUE (access.isGoniometerEnabled());

    // The host closes the window while the menu is still up: the late answer reaches no editor.
    access.showSettingsMenu();
    editortest::dispatchPendingMessages();
    // Destroys the editor while its menu is still showing. The test passes if the dismissal that
    // follows runs without touching the editor.
    editor.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    editortest::dispatchPendingMessages();
}

TEST_F (EditorFixture, ItemsPickedInTheOpenSettingsMenuFlipMetersAndGoniometer)
{
    editortest::ScreenMouse window (*editor);
    ASSERT_TRUE (editortest::takeKeyboardFocus (access.presetBox()));

    // The open menu takes the keys: each down-arrow highlights the next item, Return picks it.
    const auto pick = [this] (int itemNumber)
    {
        access.showSettingsMenu();
        editortest::dispatchPendingMessages();

        auto* menu = otherShowingWindow (*editor);
        ASSERT_NE (menu, nullptr);
        auto* peer = menu->getPeer();
        ASSERT_NE (peer, nullptr);

        // Presses the down arrow once per item number, so pick (1) selects the first item.
        for (int i = 0; i < itemNumber; ++i)
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::downKey));

        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        editortest::dispatchPendingMessages();
        // Picking an item must also close the menu.
        EXPECT_EQ (otherShowingWindow (*editor), nullptr) << "the menu stays open after item " << itemNumber;
    };

    pick (1);
    EXPECT_FALSE (access.panner().showMeters);
    EXPECT_TRUE (access.isGoniometerEnabled());
    EXPECT_TRUE (access.panner().showGoniometer);

    pick (2);
    EXPECT_FALSE (access.panner().showMeters);
    EXPECT_FALSE (access.isGoniometerEnabled());
    EXPECT_FALSE (access.panner().showGoniometer);
}

TEST_F (EditorFixture, HeaderButtonsSwitchTheThemeOpenTheMenuAndSaveAndDeletePresets)
{
    // A user preset for DELETE, in the folder the editor lists; a window opened after it was
    // written shows it.
    const auto presetFile = presetsFolderUnder (userApplicationDataFolder()).getChildFile ("Header Buttons.xml");
    juce::MemoryBlock state;
    // The processor's current state serves as the preset's content.
    processor.getStateInformation (state);
    ASSERT_TRUE (presetFile.replaceWithData (state.getData(), state.getSize()));

    // Replaces the fixture's editor. The fixture's access still points at the old one, hence the
    // new accessor below.
    editor = std::make_unique<NorlithAudioProcessorEditor> (processor);
    EditorTestAccess a (*editor);
    editortest::ScreenMouse window (*editor);
    ASSERT_TRUE (editortest::takeKeyboardFocus (a.presetBox()));

    {
        SCOPED_TRACE ("LIGHT, then DARK");
        click (a.themeButton());
        EXPECT_FALSE (a.isDarkTheme());
        EXPECT_EQ (a.lookAndFeel().palette, &lightPalette);
        EXPECT_EQ (a.themeButton().getButtonText(), "Dark");

        click (a.themeButton());
        EXPECT_TRUE (a.isDarkTheme());
        EXPECT_EQ (a.lookAndFeel().palette, &darkPalette);
        EXPECT_EQ (a.themeButton().getButtonText(), "Light");
    }

    {
        SCOPED_TRACE ("settings");
        click (a.settingsButton());
        EXPECT_NE (otherShowingWindow (*editor), nullptr);
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        editortest::dispatchPendingMessages();
        EXPECT_EQ (otherShowingWindow (*editor), nullptr);
    }

    {
        SCOPED_TRACE ("SAVE, answered with Cancel");
        const auto presetsBefore = presetFile.getParentDirectory().findChildFiles (juce::File::findFiles, false);
        click (a.saveButton());
        // The save dialog is modal, so it is found as the current modal component.
        auto* dialog = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Save Preset");
        EXPECT_EQ (otherShowingWindow (*editor), dialog);

        dialog->triggerButtonClick ("Cancel");
        editortest::dispatchPendingMessages();
        EXPECT_EQ (otherShowingWindow (*editor), nullptr);
        // Cancel leaves the folder's files as they were.
        EXPECT_EQ (presetFile.getParentDirectory().findChildFiles (juce::File::findFiles, false), presetsBefore);
    }

    {
        SCOPED_TRACE ("DELETE");
        const auto itemId = itemIdFor (a.presetBox(), "Header Buttons");
        ASSERT_NE (itemId, 0);
        // Sends notification synchronously, so the box's handler runs and the selection counts for
        // Delete.
        a.presetBox().setSelectedId (itemId, juce::sendNotificationSync);

        click (a.deleteButton());
        // Delete removed both the file and its entry in the box.
        EXPECT_FALSE (presetFile.exists());
        EXPECT_EQ (itemIdFor (a.presetBox(), "Header Buttons"), 0);
    }
}

TEST_F (EditorFixture, ReopeningStartsFreshWhileKnobsKeepTheProcessorsValues)
{
    // Changes the theme, the collapsed state, the meters and one parameter before reopening.
    access.toggleTheme();
    access.clickCollapse();
    access.chooseSetting (1);
    automate (ParameterIDs::lfeGain, 4.0f);

    // Replacing the editor destroys the old one, as a host closing and reopening the window would.
    editor = std::make_unique<NorlithAudioProcessorEditor> (processor);
    EditorTestAccess reopened (*editor);

    // The theme, the expanded state and the meters go back to their defaults.
    EXPECT_TRUE (reopened.isDarkTheme());
    EXPECT_TRUE (reopened.isExpanded());
    EXPECT_TRUE (reopened.panner().showMeters);
    EXPECT_EQ (editor->getHeight(), 635);
    // The gain knob takes its value from the processor's parameter, which survived the reopening.
    EXPECT_EQ (reopened.lfeGainKnob().getValue(), 4.0);
}
