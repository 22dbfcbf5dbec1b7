#pragma once
// Starting a level straight from the command line: the save record's mode, level and vehicle
// are set and the game scene is loaded without the start-up waits (an unanswered consent
// question is left for the next normal start).

#include <string>

namespace vq {

class World;

/// Sets the selection and loads the game scene; false (with `why`) when the start-up scene is
/// not in place or the catalogue lacks the level or the vehicle. A level or vehicle that the
/// save has locked is played as a trial (DataBase::BeginTrial), said on the console; so is any
/// level while a course override is set (SetCourseOverride).
bool PlayLevelDirectly(World& world, int mode, int level, int vehicle, std::string* why);
/// Adds the autopilot on an object kept across scene loads.
void AddBotDriver(World& world);

} // namespace vq
