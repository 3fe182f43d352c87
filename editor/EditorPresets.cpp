#include "editor/PluginEditor.h"

#include "editor/presets/FactoryPresets.h"
#include "editor/presets/PresetFolder.h"
#include "editor/presets/UserPresetFiles.h"

juce::File NorlithAudioProcessorEditor::getPresetsFolder() const
{
    return presetsFolderUnder (userApplicationDataFolder());
}

void NorlithAudioProcessorEditor::refreshPresetList()
{
    presetBox.clear (juce::dontSendNotification);

    presetBox.addSectionHeading ("Factory");

    for (int i = 0; i < numFactoryPresets; ++i)
        presetBox.addItem (factoryPresets[(size_t) i].name, firstFactoryPresetItemId + i);

    selectMatchingFactoryPreset();

    const auto userPresets = listUserPresets (presetsFolder);

    if (userPresets.empty())
        return;

    presetBox.addSeparator();
    presetBox.addSectionHeading ("User");

    for (const auto& preset : userPresets)
        presetBox.addItem (preset.name, preset.itemId);
}

void NorlithAudioProcessorEditor::selectMatchingFactoryPreset()
{
    const auto match = findMatchingFactoryPreset ([this] (const char* paramId)
    {
        const auto* value = audioProcessor.parameters.getRawParameterValue (paramId);
        return value != nullptr ? value->load() : 0.0f;
    });

    if (match.has_value())
        presetBox.setSelectedId (firstFactoryPresetItemId + *match, juce::dontSendNotification);
}

void NorlithAudioProcessorEditor::loadSelectedPreset()
{
    const auto id = presetBox.getSelectedId();

    if (id >= firstFactoryPresetItemId)
    {
        applyFactoryPreset (id - firstFactoryPresetItemId);
        return;
    }

    // The box keeps only the texts of user items; the file is found again from its name.
    const auto name = presetBox.getText();

    if (name.isEmpty())
        return;

    const auto file = userPresetFile (presetsFolder, name);
    juce::MemoryBlock state;

    if (! file.has_value() || ! file->loadFileAsData (state))
        return;

    audioProcessor.setStateInformation (state.getData(), (int) state.getSize());
    syncFromProcessor();
}

void NorlithAudioProcessorEditor::applyFactoryPreset (int index)
{
    if (index < 0 || index >= numFactoryPresets)
        return;

    for (const auto& entry : factoryPresets[(size_t) index].values)
        audioProcessor.setParameterByID (entry.paramId, entry.value);

    syncFromProcessor();
}

void NorlithAudioProcessorEditor::showSavePresetDialog()
{
    auto* dialog = new juce::AlertWindow ("Save Preset", "Enter preset name:", juce::MessageBoxIconType::QuestionIcon);
    dialog->addTextEditor ("name", "My Preset", "Name:");
    dialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The answer arrives after this returns, and the modal manager deletes the dialog once it
    // has been handled. Closing this window first dismisses the dialog (see the destructor), so
    // an answer never arrives for a window that is gone.
    auto* savePresetDialogCallback = juce::ModalCallbackFunction::create (
        [safeThis = juce::Component::SafePointer<NorlithAudioProcessorEditor> (this),
         safeDialog = juce::Component::SafePointer<juce::AlertWindow> (dialog)] (int result)
        {
            if (safeThis != nullptr && safeDialog != nullptr)
                safeThis->savePresetFromDialog (result, *safeDialog);
        });

    pendingSaveDialog = dialog;
    dialog->enterModalState (true, savePresetDialogCallback, true);
}

void NorlithAudioProcessorEditor::savePresetFromDialog (int result, juce::AlertWindow& dialog)
{
    if (result != 1)
        return;

    // Taken exactly as typed: a preset's name lives only in its file name.
    const auto name = dialog.getTextEditorContents ("name");

    if (name.isEmpty())
        return;

    juce::MemoryBlock state;
    audioProcessor.getStateInformation (state);

    // A name that would lead out of the preset folder is a write that fails.
    if (const auto file = userPresetFile (presetsFolder, name))
        file->replaceWithData (state.getData(), state.getSize());

    refreshPresetList();
}

void NorlithAudioProcessorEditor::deleteSelectedPreset()
{
    if (presetBox.getSelectedId() >= firstFactoryPresetItemId)
        return;

    const auto name = presetBox.getText();

    if (name.isEmpty())
        return;

    if (const auto file = userPresetFile (presetsFolder, name))
        file->deleteFile();

    refreshPresetList();
}
