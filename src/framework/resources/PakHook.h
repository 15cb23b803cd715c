#pragma once

namespace Vorn {

class PakInterfaceBase;

// The process-wide publication of the file layer's interface: the one that
// every PakOpen and its siblings forward to.

// The published interface, or null.
PakInterfaceBase* FindPakHook();
// Publishes `pak` when none is published yet; whether it now is published.
bool PublishPakHook(PakInterfaceBase* pak);
// Clears the publication when `pak` is the published interface, so that a
// destroyed interface is never reached.
void WithdrawPakHook(PakInterfaceBase* pak);

} // namespace Vorn
