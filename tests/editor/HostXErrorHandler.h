#pragma once

namespace editortest
{
    /** Hosts install an X error handler that carries on; JUCE installs one only for standalone
        apps. Without it, the first harmless error (a window-manager atom that a bare virtual
        display lacks) would end the test run. */
    void installHostXErrorHandler();
}
