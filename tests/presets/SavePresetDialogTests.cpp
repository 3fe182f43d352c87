/*
 * Drives the editor's save preset dialog through EditorPresetTest. The first test checks the
 * dialog's title, default name and buttons. The second checks which answers write a file into the
 * preset folder and rebuild the preset box. The third checks that closing the editor with a
 * dialog, menu or list open cancels it, writes nothing, and leaves the reopened editor unblocked.
 */
#include "EditorPresetFixture.h"
#include "support/KeyboardFocus.h"

#include <functional>

using presettest::EditorPresetTest;
using presettest::dispatchPendingMessages;
using presettest::everythingUnder;
using presettest::numAlertWindowsOnDesktop;
using presettest::openSaveDialog;

using SavePresetDialog = EditorPresetTest;

TEST_F (SavePresetDialog, AsksForANameWithSaveAndCancel)
{
    access().showSavePresetDialog();
    auto* dialog = openSaveDialog();
    ASSERT_NE (dialog, nullptr);

    EXPECT_EQ (dialog->getName(), "Save Preset");
    EXPECT_TRUE (dialog->isOnDesktop());
    EXPECT_EQ (dialog->getTextEditorContents ("name"), "My Preset");
    // A password character of 0 means the name is shown as typed.
    EXPECT_EQ (dialog->getTextEditor ("name")->getPasswordCharacter(), 0);

    std::vector<juce::String> buttons;

    // Only TextButton children are collected, in child order, so this also checks that Save comes
    // before Cancel.
    for (auto* child : dialog->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button->getButtonText());

    EXPECT_EQ (buttons, (std::vector<juce::String> { "Save", "Cancel" }));
}

TEST_F (SavePresetDialog, OnlySaveWithANameWritesAndRebuilds)
{
    struct Case
    {
        const char* typed;
        const char* answer;
        bool writes;
    };

    // Return acts like Save, and an empty name writes nothing. Spaces are kept: the expected file
    // name is the typed text untrimmed plus ".xml".
    const Case cases[] = {
        { "Mine", "Save", true },
        { "Keyed", "Return", true },
        { "  spaced  ", "Save", true },
        { "", "Save", false },
        { "Mine", "Cancel", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "\"" << c.typed << "\" " << c.answer);
        // Each case starts from an empty preset folder, so the child count sees only this case's
        // file.
        presetsFolder.deleteRecursively();
        presetsFolder.createDirectory();

        // Shown item that no longer matches the values: a rebuild would drop it.
        pick (1002);
        processor.setParameterByID ("lfe_gain", 0.0f);

        answerSaveDialog (c.typed, c.answer);

        const auto file = presetsFolder.getChildFile (juce::String (c.typed) + ".xml");
        EXPECT_EQ (file.existsAsFile(), c.writes);
        EXPECT_EQ (presetsFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), c.writes ? 1 : 0);
        // After a write the values no longer match 1002, so the rebuilt box shows ID 0; without a
        // write 1002 stays shown.
        EXPECT_EQ (access().presetBox().getSelectedId(), c.writes ? 0 : 1002);

        // The dialog is gone in every case.
        EXPECT_EQ (openSaveDialog(), nullptr);
        // Checking the desktop as well catches a dialog that left the modal stack but still has a
        // window.
        EXPECT_EQ (numAlertWindowsOnDesktop(), 0);
    }
}

TEST_F (SavePresetDialog, ClosingTheEditorDismissesWhatItLeftOpenAsCancel)
{
    struct Case
    {
        const char* what;
        std::function<void (EditorTestAccess)> open;
    };

    // Each case opens one kind of modal UI: the save dialog with a typed name, the settings menu,
    // or a combo box popup.
    const Case cases[] = {
        { "save dialog", [] (EditorTestAccess a)
          {
              a.showSavePresetDialog();

              if (auto* dialog = openSaveDialog())
                  dialog->getTextEditor ("name")->setText ("Orphan", juce::dontSendNotification);
          } },
        { "settings menu", [] (EditorTestAccess a) { a.showSettingsMenu(); } },
        { "preset list", [] (EditorTestAccess a) { a.presetBox().showPopup(); } },
        { "LFE mode list", [] (EditorTestAccess a) { a.lfeModeBox().showPopup(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // A host window with the focus, as after the user's click: menus stay up only then.
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        access().presetBox().grabKeyboardFocus();
        dispatchPendingMessages();
        ASSERT_TRUE (testsupport::hasKeyboardFocus (*editor));

        c.open (access());
        dispatchPendingMessages();
        // Exactly one modal component must be up, so the close below has something to dismiss.
        ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);

        // The host closes the plug-in's window and opens it again.
        editor.reset();
        // No messages are dispatched between the reset and this check, so the editor's destructor
        // itself must clear every modal component it opened.
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
        reopenEditor();

        juce::StringArray blocked;

        // Blocked children are named in the failure text, or called "unnamed", so a blocked
        // control is easy to find.
        for (auto* child : editor->getChildren())
            if (child->isCurrentlyBlockedByAnotherModalComponent())
                blocked.add (child->getName().isNotEmpty() ? child->getName() : "unnamed");

        EXPECT_EQ (blocked.joinIntoString (", "), "");
        EXPECT_FALSE (editor->isCurrentlyBlockedByAnotherModalComponent());

        // Whatever answer was pending is dropped: nothing is written.
        dispatchPendingMessages();
        // Nothing may appear under the preset folder, so the "Orphan" name typed into the save
        // dialog is never saved.
        EXPECT_EQ (everythingUnder (presetsFolder), std::vector<std::string> {});
        EXPECT_EQ (numAlertWindowsOnDesktop(), 0);
        EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);

        // A row that fails leaves nothing behind for the next.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        dispatchPendingMessages();
    }
}
