/*
 * Tests the editor's user preset list through the EditorPresetTest fixture: preset files are
 * written into presetsFolder, then reopenEditor builds a fresh editor whose preset box lists them.
 * access() reaches the preset box, the keep L/R toggle, the LFE frequency knob and
 * deleteSelectedPreset. answerSaveDialog saves, pick loads an item by id, currentValues reads the
 * parameters and stateBlob gives the bytes a save is expected to write. Files must be in place
 * before reopenEditor, because the list is read only when the editor is built.
 */
#include "EditorPresetFixture.h"

#include <functional>

using presettest::EditorPresetTest;
using presettest::describeItems;
using presettest::everythingUnder;
using presettest::otherValues;

namespace
{
    // Reads the whole file; on failure it records a non-fatal failure naming the path and returns
    // the empty block, so the comparison that follows fails as well.
    juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (file.loadFileAsData (data)) << file.getFullPathName();
        return data;
    }

    // Linear search by shown text, where the first match wins; with no match it records a failure
    // and returns 0, an id no listed item carries.
    int itemIdFor (juce::ComboBox& box, const juce::String& text)
    {
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                return box.getItemId (i);

        ADD_FAILURE() << "no item " << text;
        return 0;
    }
}

using UserPresetEditor = EditorPresetTest;

TEST_F (UserPresetEditor, ListsPresetFilesUnderAUserHeading)
{
    // Only files ending in ".xml" count, so "notes.txt" and "b.xml.bak" must stay out of the list.
    for (const char* name : { "b.xml", "A.xml", "a b.xml", ".xml", "notes.txt", "b.xml.bak" })
        writePresetFile (name);

    // A directory named like a preset, holding a preset of its own, must yield no item for itself
    // or its contents.
    ASSERT_TRUE (presetsFolder.getChildFile ("folder.xml").createDirectory());
    writePresetFile ("folder.xml/deep.xml");
    reopenEditor();

    // Factory items take ids from 1000 and user items from 1 in name order ignoring case; "a b"
    // precedes "A" because the upper-cased file names compare ' ' before '.', and ".xml" comes
    // first since '.' sorts before letters.
    const std::vector<std::string> expected {
        "# Factory",
        "5.1 Speakers = 1000",
        "5.1 Speakers + Keep L/R = 1001",
        "7.1.4 Speakers = 1002",
        "7.1.4 Speakers + Keep L/R = 1003",
        "---",
        "# User",
        ".xml = 1",
        "a b = 2",
        "A = 3",
        "b = 4"
    };

    EXPECT_EQ (describeItems (access().presetBox()), expected);
    // With the default values in place, the rebuilt box selects the factory item those values
    // match.
    EXPECT_EQ (access().presetBox().getSelectedId(), 1001);
}

TEST_F (UserPresetEditor, ListsNoMoreThan999UserPresets)
{
    // Zero-padding to four digits makes name order equal number order, so p0000 to p0999 sort as
    // created.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE (presetsFolder.getChildFile ("p" + juce::String (i).paddedLeft ('0', 4) + ".xml").create());

    reopenEditor();
    auto& box = access().presetBox();

    // Four factory items plus 999 user items; headings and the separator are not counted by
    // getNumItems, and p0999 is left out.
    ASSERT_EQ (box.getNumItems(), 4 + 999);
    EXPECT_EQ (box.getItemId (box.getNumItems() - 1), 999);
    EXPECT_EQ (box.getItemText (box.getNumItems() - 1), "p0998");
}

TEST_F (UserPresetEditor, SaveWritesTheStateBlobAndReplacesAPresetOfTheSameName)
{
    const auto file = presetsFolder.getChildFile ("Mine.xml");

    // Answering the dialog with a name and its button lets the save run without a person at the
    // screen.
    answerSaveDialog ("Mine", "Save");
    EXPECT_EQ (contentOf (file), stateBlob());

    // Changing the values first makes the second save's bytes differ from the first, so the next
    // check proves the file was replaced, not left alone.
    setValues (otherValues());
    answerSaveDialog ("Mine", "Save");
    EXPECT_EQ (contentOf (file), stateBlob());

    // One file, one item, and the box shows what the values match: here nothing.
    EXPECT_EQ (presetsFolder.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 1);
    EXPECT_EQ (describeItems (access().presetBox()).back(), "Mine = 1");
    EXPECT_EQ (access().presetBox().getSelectedId(), 0);
}

TEST_F (UserPresetEditor, LoadingAPresetRestoresItsStateAndSyncsTheControls)
{
    // Taken before writePresetFile, so these are the values the preset file holds.
    const auto defaults = currentValues();
    writePresetFile ("Defaults.xml");
    setValues (otherValues());
    // Reopening makes the controls show the changed values, which the toggle check below relies
    // on.
    reopenEditor();
    ASSERT_FALSE (access().keepLRToggle().getToggleState());

    // Loading must restore every parameter and also move the toggle, the knob and the box text to
    // match.
    pick (itemIdFor (access().presetBox(), "Defaults"));

    for (const auto& [id, value] : defaults)
        EXPECT_NEAR (currentValues().at (id), value, 1.0e-6f) << id;

    EXPECT_TRUE (access().keepLRToggle().getToggleState());
    EXPECT_NEAR (access().lfeFreqKnob().getValue(), 80.0, 1.0e-3);
    EXPECT_EQ (access().presetBox().getText(), "Defaults");
}

TEST_F (UserPresetEditor, AFileThatCannotBeLoadedChangesNothing)
{
    // Each case breaks a valid preset file in its own way after the list is built, so the item
    // exists but its file cannot be loaded.
    struct Case
    {
        const char* what;
        const char* fileName;
        std::function<void (const juce::File&, const juce::MemoryBlock& blob)> spoil;
    };

    const Case cases[] = {
        { "missing", "Gone.xml", [] (const juce::File& f, const juce::MemoryBlock&) { f.deleteFile(); } },
        { "a folder", "Folder.xml", [] (const juce::File& f, const juce::MemoryBlock&) { f.deleteFile(); f.createDirectory(); } },
        { "truncated", "Cut.xml", [] (const juce::File& f, const juce::MemoryBlock& blob)
          {
              // Keeps only the first half of the bytes.
              f.replaceWithData (blob.getData(), blob.getSize() / 2);
          } },
        { "plain XML", "Plain.xml", [] (const juce::File& f, const juce::MemoryBlock& blob)
          {
              // Decodes the blob back to XML and writes it as text, so the file holds XML without
              // the binary wrapper around it.
              auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
              f.replaceWithText (xml->toString());
          } },
        // The text ends in the first byte of a character: refused whole, never read past its end.
        { "not UTF-8", "Damaged.xml", [] (const juce::File& f, const juce::MemoryBlock& blob)
          {
              // The closing zero byte becomes a lead byte, counted in the text's length.
              juce::MemoryBlock damaged (blob);
              // The eight bytes before the text are the wrapper's header, so this length covers
              // the text plus its former closing zero byte.
              const auto textLength = (juce::uint32) damaged.getSize() - 8;
              damaged[damaged.getSize() - 1] = (char) 0xc3;

              // Writes the new length into bytes 4 to 7, lowest byte first.
              for (int i = 0; i < 4; ++i)
                  damaged[4 + (size_t) i] = (char) (textLength >> (8 * i));

              f.replaceWithData (damaged.getData(), damaged.getSize());
          } },
        // Named only by the extension: listed as ".xml", looked for as ".xml.xml".
        { "named .xml", ".xml", [] (const juce::File&, const juce::MemoryBlock&) {} },
        // The item drops the extension's case; where names are case-sensitive the file is not found.
        { "upper-case extension", "Upper.XML", [] (const juce::File&, const juce::MemoryBlock&) {} },
    };

    // Each file starts as a valid preset of the defaults, so any load would show.
    const auto defaultBlob = stateBlob();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Resetting the folder for each case keeps exactly one file listed.
        presetsFolder.deleteRecursively();
        presetsFolder.createDirectory();

        const auto file = presetsFolder.getChildFile (c.fileName);
        ASSERT_TRUE (file.replaceWithData (defaultBlob.getData(), defaultBlob.getSize()));
        // Values are changed after the file is written, so any load would bring back the defaults
        // and show up in the check below.
        setValues (otherValues());
        const auto before = currentValues();

        reopenEditor();
        // The id is looked up before spoil runs, while the file is still valid; for "Upper.XML"
        // the shown text is "Upper".
        const auto itemId = itemIdFor (access().presetBox(), file.getFileNameWithoutExtension());
        c.spoil (file, defaultBlob);

        pick (itemId);

        EXPECT_EQ (currentValues(), before);
        // The toggle keeps the state the changed values gave it, because nothing was loaded.
        EXPECT_FALSE (access().keepLRToggle().getToggleState());
    }
}

TEST_F (UserPresetEditor, DeleteRemovesTheSelectedUserPresetAndRebuildsTheList)
{
    writePresetFile ("Keep.xml");
    // Both files hold the defaults, since no value has been changed yet.
    writePresetFile ("Gone.xml");
    setValues (otherValues());
    reopenEditor();

    // Deleting applies to the item just loaded, which also puts the defaults back.
    pick (itemIdFor (access().presetBox(), "Gone"));
    access().deleteSelectedPreset();

    EXPECT_FALSE (presetsFolder.getChildFile ("Gone.xml").exists());
    EXPECT_TRUE (presetsFolder.getChildFile ("Keep.xml").existsAsFile());
    // After the rebuild "Keep" is the only user item, so it takes id 1.
    EXPECT_EQ (describeItems (access().presetBox()).back(), "Keep = 1");

    // Loading "Gone" brought back the defaults; the rebuilt box shows the preset they match.
    EXPECT_EQ (access().presetBox().getSelectedId(), 1001);
}

TEST_F (UserPresetEditor, DeleteLeavesFactoryItemsAndAnEmptySelectionAlone)
{
    // A user file named like a factory item must survive deleting while that factory item is
    // selected.
    writePresetFile ("7.1.4 Speakers.xml");
    reopenEditor();
    const auto itemsBefore = describeItems (access().presetBox());

    // A rebuild would drop the shown item, since the values no longer match it.
    pick (1002);
    // Set directly on the processor so the values no longer match the factory preset.
    processor.setParameterByID ("lfe_gain", 0.0f);
    access().deleteSelectedPreset();

    EXPECT_EQ (access().presetBox().getSelectedId(), 1002);
    EXPECT_TRUE (presetsFolder.getChildFile ("7.1.4 Speakers.xml").existsAsFile());

    // Nothing shown while the values match a preset: a rebuild would select it.
    access().presetBox().setSelectedId (0, juce::dontSendNotification);
    // Setting lfe_gain back to -10 makes the values match a preset again while the box shows
    // nothing.
    setValues ({ { "lfe_gain", -10.0f } });
    access().deleteSelectedPreset();

    EXPECT_EQ (access().presetBox().getSelectedId(), 0);
    EXPECT_EQ (describeItems (access().presetBox()), itemsBefore);
    EXPECT_TRUE (presetsFolder.getChildFile ("7.1.4 Speakers.xml").existsAsFile());
}

TEST_F (UserPresetEditor, NamesLeadingOutOfTheFolderTouchNothingOutsideIt)
{
    // The outside file holds a valid preset of the defaults, so loading it would change the
    // values.
    const auto outsideFile = presetsFolder.getParentDirectory().getChildFile ("victim.xml");
    const auto victimBlob = stateBlob();
    ASSERT_TRUE (outsideFile.replaceWithData (victimBlob.getData(), victimBlob.getSize()));
    setValues (otherValues());
    const auto valuesBefore = currentValues();
    // A snapshot of the whole application data tree, so a write anywhere under it would show.
    const auto filesBefore = everythingUnder (applicationData.path);

    const juce::String absoluteName = applicationData.path.getChildFile ("absolute").getFullPathName();

    // Covers a parent step, two parent steps, a subfolder, a path that re-enters the folder into a
    // subfolder and an absolute path.
    for (const juce::String& name : { juce::String ("../victim"), juce::String ("../../outside"),
                                      juce::String ("sub/inside"), juce::String ("../Presets/sub/x"), absoluteName })
    {
        SCOPED_TRACE (name);

        // A failed write still rebuilds the list, which then shows the preset the values match.
        access().presetBox().setSelectedId (1003, juce::dontSendNotification);
        answerSaveDialog (name, "Save");

        // Nothing may be created or changed anywhere under the application data folder.
        EXPECT_EQ (everythingUnder (applicationData.path), filesBefore);
        EXPECT_EQ (access().presetBox().getSelectedId(), 0);
    }

    // An item whose text leads out of the folder neither loads nor deletes what lies there.
    access().presetBox().addItem ("../victim", 1);
    pick (1);
    EXPECT_EQ (currentValues(), valuesBefore);

    access().deleteSelectedPreset();
    EXPECT_EQ (everythingUnder (applicationData.path), filesBefore);
    // The outside file still holds the same bytes after the delete.
    EXPECT_EQ (contentOf (outsideFile), victimBlob);
}
