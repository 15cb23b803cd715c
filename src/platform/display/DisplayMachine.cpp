/*
 * Supplies the default adapter identity and the one machine the process shares.
 */
#include "platform/display/DisplayMachine.h"

namespace platform {

AdapterIdentifier DisplayMachine::default_adapter()
{
    AdapterIdentifier adapter;
    adapter.driver = "vantrel_display.drv";
    adapter.description = "Vantrel software display";
    adapter.device_identifier = {0x56, 0x61, 0x6E, 0x74, 0x72, 0x65, 0x6C, 0x44,
                                 0x69, 0x73, 0x70, 0x6C, 0x61, 0x79, 0x00, 0x01};
    return adapter;
}

DisplayMachine& display_machine()
{
    // Built on the first call, so code running during static initialisation can use it.
    static DisplayMachine machine;
    return machine;
}

} // namespace platform
