/*
 * Gives out the chosen craft's two records from the shared profile. Either accessor first fills
 * whichever record is missing, so they can be called in any order.
 */
#include "battle/craft/ChosenCraft.h"

#include "data/DataHandle.h"
#include "data/QoUserAppInfo.h"

namespace chosen_craft {
namespace {

void loadIfMissing() {
    QoUserAppInfo* profile = QoUserAppInfo::ShareUserAppInfo();
    int craft = profile->nowRole;
    if (!profile->getrole()) {
        RecordArray<RoleObject> roles = DataHandle::SharedDataHandle()->getRoles();
        // A choice outside the table becomes craft 0, for the config below as well: with 3 roles,
        // a stored 7 loads 0.
        if (craft < 0 || static_cast<size_t>(craft) >= roles.size()) craft = 0;
        // An empty table still gives a record of zeros rather than none.
        profile->setrole(roles.empty() ? RoleObject::create() : roles[static_cast<size_t>(craft)].get());
    }
    if (!profile->getroleconfig())
        profile->setroleconfig(
            DataHandle::SharedDataHandle()->getRoleConfig(craft, profile->getPlayerLeve(craft)));
}

}  // namespace

RoleObject* role() {
    loadIfMissing();
    return QoUserAppInfo::ShareUserAppInfo()->getrole();
}

RoleConfigObject* config() {
    loadIfMissing();
    return QoUserAppInfo::ShareUserAppInfo()->getroleconfig();
}

}  // namespace chosen_craft
