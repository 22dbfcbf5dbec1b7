"""Exits 1, saying why, unless the save dumped in the JSON file argv[1] is one a player could
have made: unlocked levels form a prefix of each mode, only unlocked levels are completed or
have a best time, and the selected vehicle and levels are ones the player has."""
import json
import sys

record = json.load(open(sys.argv[1]))
problems = []
for suffix in ("_Mode1", "_Mode2"):
    unlocked = record["unlockedLevels" + suffix]
    completed = record["completedLevels" + suffix]
    times = record["times" + suffix]
    first_locked = unlocked.index(False) if False in unlocked else len(unlocked)
    if any(unlocked[first_locked:]):
        problems.append(f"the unlocked levels{suffix} are not a prefix: {unlocked}")
    for i, (u, c, t) in enumerate(zip(unlocked, completed, times)):
        if c and not u:
            problems.append(f"level {i}{suffix} is completed but locked")
        if t != 0 and not c:
            problems.append(f"level {i}{suffix} has a best time but is not completed")
    selected = record["lastSelectedLevel" + suffix]
    if not (0 <= selected < len(unlocked) and unlocked[selected]):
        problems.append(f"the selected level {selected}{suffix} is locked")
vehicle = record["lastSelectedVehicle"]
if not (0 <= vehicle < len(record["unlockedVehicles"]) and record["unlockedVehicles"][vehicle]):
    problems.append(f"the selected vehicle {vehicle} is locked")
if problems:
    print("; ".join(problems))
    sys.exit(1)
