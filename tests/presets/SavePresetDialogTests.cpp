#include "EditorPresetFixture.h"

using presettest::EditorPresetTest;
using presettest::dispatchPendingMessages;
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
    EXPECT_EQ (dialog->getTextEditor ("name")->getPasswordCharacter(), 0);

    std::vector<juce::String> buttons;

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
        presetsFolder.deleteRecursively();
        presetsFolder.createDirectory();

        // Shown item that no longer matches the values: a rebuild would drop it.
        pick (1002);
        processor.setParameterByID ("lfe_gain", 0.0f);

        answerSaveDialog (c.typed, c.answer);

        const auto file = presetsFolder.getChildFile (juce::String (c.typed) + ".xml");
        EXPECT_EQ (file.existsAsFile(), c.writes);
        EXPECT_EQ (presetsFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), c.writes ? 1 : 0);
        EXPECT_EQ (access().presetBox().getSelectedId(), c.writes ? 0 : 1002);

        // The dialog is gone in every case.
        EXPECT_EQ (openSaveDialog(), nullptr);
        EXPECT_EQ (numAlertWindowsOnDesktop(), 0);
    }
}

TEST_F (SavePresetDialog, ClosingTheEditorFirstLeavesTheAnswerUnhandled)
{
    access().showSavePresetDialog();
    auto* dialog = openSaveDialog();
    ASSERT_NE (dialog, nullptr);
    dialog->getTextEditor ("name")->setText ("Orphan", juce::dontSendNotification);

    editor.reset();
    dialog->triggerButtonClick ("Save");
    dispatchPendingMessages();

    EXPECT_FALSE (presetsFolder.getChildFile ("Orphan.xml").exists());
    EXPECT_EQ (openSaveDialog(), nullptr);
    EXPECT_EQ (numAlertWindowsOnDesktop(), 0);
}
