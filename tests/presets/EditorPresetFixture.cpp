/*
 * Implements the editor preset fixture. Each EditorPresetTest points XDG_CONFIG_HOME at its own
 * temporary folder before the processor and editor exist, so the preset folder the editor creates
 * lands there. It offers steps that act as the user would: picking a preset, writing a preset file
 * and answering the save dialog. Free helpers pump JUCE's message queue and read the modal stack,
 * the desktop, a combo box's menu and a folder tree. The destructor cancels modal components and
 * drains messages before the editor goes.
 */
#include "EditorPresetFixture.h"

#include <algorithm>
#include <stdexcept>

#include "editor/presets/FactoryPresets.h"
#include "editor/presets/PresetFolder.h"
#include "XErrorTolerance.h"
#include "support/KeyboardFocus.h"

namespace juce
{
    // JUCE's own message pump for one message; its dispatch loops are built on it.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace presettest
{
    // Pumps one message at a time until the queue is empty, and stops after 10000 so a message
    // that keeps posting itself cannot hang the test.
    void dispatchPendingMessages()
    {
        for (int i = 0; i < 10000; ++i)
            if (! juce::dispatchNextMessageOnSystemQueue (true))
                break;
    }

    // Searches the modal stack, not the desktop, and returns the first modal AlertWindow; any
    // alert window counts, not only one titled Save Preset.
    juce::AlertWindow* openSaveDialog()
    {
        auto& modal = *juce::ModalComponentManager::getInstance();

        for (int i = 0; i < modal.getNumModalComponents(); ++i)
            if (auto* dialog = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
                return dialog;

        return nullptr;
    }

    // Counts top-level desktop windows that are AlertWindows, which also catches a dialog that is
    // no longer modal but still has a window.
    int numAlertWindowsOnDesktop()
    {
        auto& desktop = juce::Desktop::getInstance();
        int count = 0;

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)) != nullptr)
                ++count;

        return count;
    }

    std::vector<std::string> describeItems (juce::ComboBox& box)
    {
        std::vector<std::string> lines;

        // The iterator is not asked to search recursively, so items inside submenus are not
        // listed.
        for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                lines.push_back ("---");
            else if (item.isSectionHeader)
                lines.push_back ("# " + item.text.toStdString());
            else
                lines.push_back (item.text.toStdString() + " = " + std::to_string (item.itemID));
        }

        return lines;
    }

    std::vector<std::string> everythingUnder (const juce::File& folder)
    {
        std::vector<std::string> paths;

        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, true))
            paths.push_back (file.getFullPathName().toStdString());

        // Sorted so comparisons do not depend on the order in which the file system lists entries.
        std::sort (paths.begin(), paths.end());
        return paths;
    }

    // configHome sets XDG_CONFIG_HOME to the temporary folder's path, and presetsFolder spells out
    // the three-level path the editor is expected to use beneath it.
    EditorPresetTest::EditorPresetTest()
        : configHome (applicationData.path.getFullPathName().toRawUTF8()),
          presetsFolder (applicationData.path.getChildFile ("VEK Audio/VEK Upmix/Presets"))
    {
        // Hosts carry on after X errors; JUCE sets such a handler only for standalone apps. The
        // save dialog is a real window, and a bare virtual display lacks the window-manager atoms
        // JUCE names when it creates one.
        carryOnAfterXErrors();

        reopenEditor();
    }

    EditorPresetTest::~EditorPresetTest()
    {
        // Modal components are closed and their results drained while the editor still exists. The
        // editor then goes before the processor, which is declared earlier and is therefore
        // destroyed later.
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        dispatchPendingMessages();
        editor.reset();
    }

    void EditorPresetTest::reopenEditor()
    {
        // The old editor goes first, so no more than one editor is attached to the processor at a
        // time.
        editor.reset();

        // The editor creates its preset folder as it opens: every test works in the temporary
        // folder or not at all.
        if (presetsFolderUnder (userApplicationDataFolder()) != presetsFolder)
            throw std::runtime_error ("the preset folder is not under the test's temporary folder");

        editor = std::make_unique<NorlithAudioProcessorEditor> (processor);
    }

    void EditorPresetTest::pick (int itemId)
    {
        // With sendNotificationSync the box's change handler runs before pick returns. Selecting
        // the ID already shown sends no change in JUCE.
        access().presetBox().setSelectedId (itemId, juce::sendNotificationSync);
    }

    ParameterValues EditorPresetTest::currentValues() const
    {
        ParameterValues values;

        // Reads exactly the parameters that the first factory preset lists, so the map's keys
        // follow the factory table rather than every processor parameter.
        for (const auto& entry : factoryPresets[0].values)
            values[entry.paramId] = processor.parameters.getRawParameterValue (entry.paramId)->load();

        return values;
    }

    void EditorPresetTest::setValues (const ParameterValues& values)
    {
        // std::map iterates its keys in sorted order, so values are set alphabetically, not in
        // factory table order.
        for (const auto& [id, value] : values)
            processor.setParameterByID (id, value);
    }

    juce::MemoryBlock EditorPresetTest::stateBlob()
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    void EditorPresetTest::writePresetFile (const juce::String& fileName)
    {
        const auto blob = stateBlob();
        // A failing ASSERT_TRUE returns only from this helper, so the calling test keeps running
        // after it.
        ASSERT_TRUE (presetsFolder.getChildFile (fileName).replaceWithData (blob.getData(), blob.getSize()));
    }

    void EditorPresetTest::answerSaveDialog (const juce::String& name, const juce::String& button)
    {
        // The dialog is looked up right after this call, so it must already be on the modal stack
        // when the call returns.
        access().showSavePresetDialog();
        auto* dialog = openSaveDialog();
        ASSERT_NE (dialog, nullptr);

        // Typing happens in the field, so a key the field does not use goes on to the dialog.
        auto* field = dialog->getTextEditor ("name");
        field->grabKeyboardFocus();
        // dontSendNotification replaces the text without firing the field's listeners.
        field->setText (name, juce::dontSendNotification);

        if (button == "Return")
        {
            ASSERT_TRUE (testsupport::hasKeyboardFocus (*dialog));
            auto* peer = dialog->getPeer();
            ASSERT_NE (peer, nullptr);
            // The key enters at the peer, so it travels from the focused field up to the dialog as
            // a real key press would. This needs the dialog on the desktop, with a peer and with
            // focus inside it.
            peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        }
        else
        {
            // triggerButtonClick finds the button by its text, so button must be "Save" or
            // "Cancel" exactly.
            dialog->triggerButtonClick (button);
        }

        // Drains messages so that modal results posted by the click or key are handled before the
        // caller checks files and the box.
        dispatchPendingMessages();
    }

    const ParameterValues& otherValues()
    {
        // A function-local static, so every caller shares the same map.
        static const ParameterValues values {
            { "ui_spread", 10.0f }, { "ui_tilt", 0.2f }, { "keep_LR", 0.0f },
            { "Correl-LR", 0.3f }, { "weight-LR", -6.0f }, { "weight-C", -20.0f },
            { "Correl-LsRs", 0.6f }, { "weight-LsRs", -9.0f },
            { "Correl-LrsRrs", 0.8f }, { "weight-LrsRrs", -30.0f },
            { "Correl-LtfRtf", 0.4f }, { "weight-LtfRtf", -15.0f },
            { "Correl-LtbRtb", 0.6f }, { "weight-LtbRtb", -18.0f },
            { "ambiance", 0.7f }, { "height_level", -40.0f },
            { "lfe_mode", 2.0f }, { "lfe_freq", 100.0f }, { "lfe_gain", -3.0f }
        };

        return values;
    }
}
