#pragma once
#include <map>
#include <string>

#include "engine/assets/PropertyList.h"
#include "tools/tables/Content.h"

namespace tables {

// The packaged configuration tables made from the content, by resource name:
//   "config/roles.plist"       one row per craft: ID, MaxLife, MaxAttack, MaxSpeed,
//                              CoastGems, CoastPoints, DisplayImg
//   "config/role-%d.plist"     per craft, a dictionary from "%d%d" (craft + 1, level) to
//                              RoleID, LevelID, Life, Attack, Speed, AttackType, AttackLevel,
//                              Coast, AttackImg, AddAttackLevel, AddAttackImg
//   "config/levels-%d.plist"   per series: the level's number (plain text), Title, Intro,
//                              Title_en, Intro_en (Title and Intro in Chinese)
//   "config/Coins.plist"       coins, gems
//   "config/Store.plist"       Title, Title_en, Intro, Intro_en, life, magnet, shield, bomb,
//                              coins, Icon, addweapon
//   "config/level-1%d.plist"   per level: {"TimeArray": [time...], "EnemyProperty": [[nine
//                              cells]...]} in plain decimal text, with one closing row added
// Every cell is a string; in all but the level files and column 0 of the level lists it is
// the Base64 encoding of the value's text.
std::map<std::string, engine::PlistValue> buildTables(const Content& content);

// The row that ends a level script: the level controller reads it but never releases it.
// It is a harmless wave (one drone) in case it ever were.
ScriptRow scriptEndRow(const LevelScript& script);

}  // namespace tables
