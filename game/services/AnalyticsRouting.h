#pragma once
// Ties the analytics client to the player's answer to the privacy prompt: events are kept only
// while the save record says the player agreed. The host's own analytics service (used by the
// privacy prompt) writes to the same events file, marked as coming from the host.

namespace vq {

/// Installs the consent check and the host route; calling it again changes nothing.
void ConnectAnalyticsToSave();

/// The player has agreed to usage data being kept (false while no save is loaded).
bool PlayerConsentsToAnalytics();

} // namespace vq
