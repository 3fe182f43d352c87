#pragma once

namespace presettest
{
    /** Lets the process carry on after an X error instead of exiting, as hosts do. */
    void carryOnAfterXErrors();
}
