#pragma once
// STUNT (the second mode) opening by progress: once enough RAMP levels are completed. The mode
// selection, the garage and the main-menu showcase all apply this one rule.

namespace vq {

class AllData;
class Text;

namespace menu {

/// Completed RAMP levels that open STUNT.
inline constexpr int levelsToOpenStunt = 8;

int CompletedRampLevels(const AllData& data);

/// Opens STUNT when it is still locked and enough RAMP levels are completed, and tells the
/// player so in the message box. True when it opened now.
bool OpenStuntByProgress(AllData& data);

/// The rule the garage and the showcase run when they first start: STUNT by progress, then
/// `countdown` (the label counting down to STUNT's opening by waiting) hidden once STUNT is open.
void ApplyStuntProgressRule(Text* countdown);

} // namespace menu
} // namespace vq
