/*
 * Tests userPresetFile, which turns a typed name into a file ".xml" directly inside the folder or
 * into no file, and listUserPresets, which turns a folder into named items with ids. Names may
 * contain dots, spaces, backslashes and non-ASCII text, but any name that resolves outside the
 * folder, or into a subfolder of it, gives no file. Listing keeps only ".xml" files directly
 * inside, sorted ignoring case and capped at maxListedUserPresets.
 */
#include <gtest/gtest.h>

#include "editor/presets/UserPresetFiles.h"
#include "PresetTestEnvironment.h"

namespace
{
    // Keeps the items' names in list order so a whole list can be compared against one vector.
    std::vector<juce::String> namesOf (const std::vector<UserPresetItem>& items)
    {
        std::vector<juce::String> names;

        for (const auto& item : items)
            names.push_back (item.name);

        return names;
    }

    // The content does not matter, since the list is built from names only; the ASSERT ends just
    // this helper, so the calling test goes on after a failure.
    void createFile (const juce::File& file)
    {
        ASSERT_TRUE (file.replaceWithText ("x")) << file.getFullPathName();
    }
}

TEST (UserPresetFile, NamesThatStayInTheFolderAreKeptAsTyped)
{
    const presettest::TemporaryFolder temp;
    const auto folder = temp.path.getChildFile ("Presets");

    // ".." alone stays a plain name, for example giving "...xml" inside the folder; backslashes
    // and a drive-like prefix are kept as typed.
    for (const char* name : { "My Preset", "  padded  ", "x.y", "..", "...", ".hidden", "a\\b",
                              "C:drive", "Größe 7.1.4", "tilde~x" })
    {
        SCOPED_TRACE (name);
        // fromUTF8 makes the non-ASCII name arrive as the intended characters.
        const auto file = userPresetFile (folder, juce::String::fromUTF8 (name));

        ASSERT_TRUE (file.has_value());
        EXPECT_EQ (file->getParentDirectory(), folder);
        EXPECT_EQ (file->getFileName(), juce::String::fromUTF8 (name) + ".xml");
    }
}

TEST (UserPresetFile, NamesThatLeaveTheFolderGiveNoFile)
{
    const presettest::TemporaryFolder temp;
    const auto folder = temp.path.getChildFile ("Presets");

    // A leading tilde is refused even without a slash, while "tilde~x" above is kept.
    for (const char* name : { "../x", "../../x", "a/b", "a/", "/tmp/x", "//x", "~", "~/x", "~x",
                              "a/../../b", "../Presets/sub/x", "../Presets" })
    {
        SCOPED_TRACE (name);
        EXPECT_FALSE (userPresetFile (folder, name).has_value());
    }
}

TEST (UserPresetFile, DotSegmentsThatEndInTheFolderNameAFileInIt)
{
    const presettest::TemporaryFolder temp;
    const auto folder = temp.path.getChildFile ("Presets");

    // Dot segments are accepted when they end directly in the folder: "./x" gives x.xml, "a/../b"
    // gives b.xml and "../Presets/c" gives c.xml.
    EXPECT_EQ (userPresetFile (folder, "./x"), folder.getChildFile ("x.xml"));
    EXPECT_EQ (userPresetFile (folder, "a/../b"), folder.getChildFile ("b.xml"));
    EXPECT_EQ (userPresetFile (folder, "../Presets/c"), folder.getChildFile ("c.xml"));
}

TEST (UserPresetList, NothingWithoutAFolder)
{
    const presettest::TemporaryFolder temp;
    const auto plainFile = temp.path.getChildFile ("file.xml");
    createFile (plainFile);

    // A default-constructed file, a missing path, a plain file and an empty folder each give no
    // items.
    EXPECT_TRUE (listUserPresets (juce::File()).empty());
    EXPECT_TRUE (listUserPresets (temp.path.getChildFile ("missing")).empty());
    EXPECT_TRUE (listUserPresets (plainFile).empty());

    const auto emptyFolder = temp.path.getChildFile ("empty");
    ASSERT_TRUE (emptyFolder.createDirectory());
    EXPECT_TRUE (listUserPresets (emptyFolder).empty());
}

TEST (UserPresetList, OnlyXmlFilesDirectlyInsideSortedIgnoringCase)
{
    const presettest::TemporaryFolder folder;

    for (const char* name : { "b.xml", "A.xml", "a b.xml", "a.xml", "_x.xml", ".xml",
                              "notes.txt", "b.xml.bak", "xml", "upper.XML" })
        createFile (folder.path.getChildFile (name));

    // Neither the directory named "folder.xml" nor the file inside it may be listed.
    ASSERT_TRUE (folder.path.getChildFile ("folder.xml").createDirectory());
    createFile (folder.path.getChildFile ("folder.xml").getChildFile ("deep.xml"));

    const auto items = listUserPresets (folder.path);

    // Upper-cased, ' ' < '.' < letters < '_'; names equal but for case keep a fixed order. A file
    // named only ".xml" keeps its whole name; the extension's case does not matter.
    const std::vector<juce::String> expected { ".xml", "a b", "A", "a", "b", "upper", "_x" };
    EXPECT_EQ (namesOf (items), expected);

    // Ids run from 1 in list order with no gaps.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ (items[i].itemId, (int) i + 1);
}

TEST (UserPresetList, ListsOnlyTheFirst999)
{
    const presettest::TemporaryFolder folder;

    // Files are created in reverse order, so the sort, not the creation order, decides which 999
    // are kept and that p0999 is dropped.
    for (int i = 1000; --i >= 0;)
        createFile (folder.path.getChildFile ("p" + juce::String (i).paddedLeft ('0', 4) + ".xml"));

    const auto items = listUserPresets (folder.path);

    ASSERT_EQ (items.size(), (size_t) maxListedUserPresets);
    EXPECT_EQ (items.front().name, "p0000");
    EXPECT_EQ (items.front().itemId, 1);
    EXPECT_EQ (items.back().name, "p0998");
    EXPECT_EQ (items.back().itemId, 999);
}
