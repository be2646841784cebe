#pragma once

class RoleObject;
class RoleConfigObject;

// The records of the craft chosen for the battle, from the profile. After a restart the
// profile has not been handed them yet (the craft screen does that); they are then loaded
// for the profile's chosen craft (craft 0 by default) at its upgrade level.
namespace chosen_craft {

RoleObject* role();
RoleConfigObject* config();

}  // namespace chosen_craft
