#include "processor/ParameterState.h"

#include <optional>

juce::AudioProcessorValueTreeState makeParameterState (juce::AudioProcessor& processor,
                                                        const juce::Identifier& valueTreeType,
                                                        juce::AudioProcessorValueTreeState::ParameterLayout layout)
{
    // The message thread takes the lock's request as a message and waits inside it until the lock
    // is released, so it runs no timer and no other message meanwhile. The lock is released when
    // this function returns, once the state has been built in the caller's storage.
    std::optional<juce::MessageManagerLock> messageThreadHeld;

    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && ! juce::MessageManager::existsAndIsLockedByCurrentThread())
        messageThreadHeld.emplace();

    return juce::AudioProcessorValueTreeState (processor, nullptr, valueTreeType, std::move (layout));
}
