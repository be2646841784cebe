// Every frame the game asks for, grouped by the screen that asks, must be in an atlas that
// screen has loaded. The names come from the game's own lists, not from artgen's manifest.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PropertyList.h"
#include "tests/tools/artgen/ArtFiles.h"
#include "tools/artgen/Manifest.h"

namespace {

// The pattern must hold exactly one int conversion: fmt("dl_enemy_%02d_", 2) gives "dl_enemy_02_".
// A result longer than 95 characters would be cut short.
std::string fmt(const char* pattern, int n) {
    char b[96];
    std::snprintf(b, sizeof b, pattern, n);
    return b;
}

// prefix + first..last + ".png", the way the actor base names animation frames.
void sequence(std::vector<std::string>& out, const std::string& prefix, int first, int last) {
    // The last number is included and is not padded, so the prefix must carry its own separator or
    // zeros: "01000" with 1 to 4 gives 010001.png to 010004.png. Nothing is added when first is
    // greater than last.
    for (int n = first; n <= last; ++n)
        out.push_back(prefix + std::to_string(n) + ".png");
}

// Merges the frame names of several built atlases into one set, so a name counts as found
// whichever of them holds it, and a name in two of them appears once.
std::set<std::string> framesOf(const std::vector<std::string>& plists) {
    std::set<std::string> names;
    for (const auto& p : plists) {
        const auto a = arttest::readAtlas(arttest::artPath(p));
        // Not fatal: an atlas that cannot be read is reported here, the others are still read, and
        // the caller then reports the names that went missing with it.
        EXPECT_TRUE(a.ok) << a.error;
        for (const auto& [name, rect] : a.frames)
            names.insert(name);
    }
    return names;
}

// Filled by brace lists in this order, so moving a member means changing the lists in screens()
// too. The label is used only in the failure message.
struct Screen {
    const char* what;
    std::vector<std::string> loaded;  // atlases in the frame cache while it runs
    std::vector<std::string> names;
};

// The common atlas is loaded from the update screen on and never removed.
const std::vector<std::string> kCommonFrames = {"alert_box_bg.png",
                                                "progressBG.png",
                                                "progress.png",
                                                "content_box0.png",
                                                "content_box1.png",
                                                "common_btn_02.png",
                                                "common_btn_03.png",
                                                "common_btn_03_se.png",
                                                "common_btn_04.png",
                                                "common_btn_07.png",
                                                "common_btn_07_se.png",
                                                "btn_add.png",
                                                "btn_back.png",
                                                "btn_home.png",
                                                "btn_cancel.png",
                                                "tab_bg.png",
                                                "tab_bg_selected.png",
                                                "table_item_bg_normal.png",
                                                "table_item_bg_blue.png",
                                                "check_off.png",
                                                "check_on.png",
                                                "Coins.png",
                                                "Gems.png",
                                                "gems_bg.png",
                                                "points_bg.png",
                                                "topbar_bg.png",
                                                "background.png",
                                                "min-cile-bg.png",
                                                "icon-go.png"};

// Builds the table the first test walks. Fixed names are spelled out, while the names that depend
// on the craft or the store pack are put together from artgen's helper functions, so a new craft
// or pack is covered without an edit here.
std::vector<Screen> screens() {
    std::vector<Screen> s;
    s.push_back({"launch screen", {"launch.plist"}, {"playlogo.png"}});
    s.push_back({"update and loading screens, dialogs", {"common.plist"}, kCommonFrames});
    s.push_back({"main menu",
                 {"common.plist", "menu.plist"},
                 {"background.png", "dl_menu_title_0.png", "dl_menu_title_1.png", "dl_menu_01b.png",
                  "dl_menu_01c.png", "btn_scroce.png", "btn_leaderbord.png", "btn_moregames.png",
                  "common_btn_03.png", "common_btn_07.png"}});
    Screen craft{"craft screen",
                 {"common.plist", "character.plist"},
                 {"background.png", "topbar_bg.png", "content_box0.png", "content_box1.png", "btn_pre.png",
                  "btn_next.png", "icon-go.png", "player_lock.png", "dl_role_01_a.png", "progressBG.png",
                  "progress.png", "Coins.png", "Gems.png", "common_btn_07.png"}};
    // Craft numbers run from 1 to kCraftCount inclusive. Each craft adds two names, its display
    // prefix followed by "a.png" and "b.png". This has to happen before the push_back, which
    // stores a copy.
    for (int c = 1; c <= artgen::kCraftCount; ++c) {
        craft.names.push_back(artgen::craftDisplayImg(c) + "a.png");
        craft.names.push_back(artgen::craftDisplayImg(c) + "b.png");
    }
    s.push_back(craft);
    s.push_back({"level select",
                 {"common.plist", "levels.plist"},
                 {"table_item_bg_normal.png", "table_item_bg_blue.png", "min-cile-bg.png", "icon-go.png",
                  "icon-go-disable.png", "icon-lock.png", "tab_bg.png", "tab_bg_selected.png"}});
    Screen store{"store panel and coin shop",
                 {"common.plist", "store.plist"},
                 {"content_box2.png", "content_box3.png", "store_life.png", "store_bomb.png",
                  "store_shield.png", "store_magnet.png", "store_weapon.png", "number_c_bg.png",
                  "coins_btn_buy.png", "gems_btn_buy.png", "menu_red.png", "btn_cancel.png",
                  "table_item_bg_normal.png", "table_item_bg_blue.png", "min-cile-bg.png", "Coins.png"}};
    // The icon names come without an extension, so it is added here.
    for (const auto& icon : artgen::storePackIcons())
        store.names.push_back(icon + ".png");
    s.push_back(store);
    s.push_back(
        {"records",
         {"common.plist", "store.plist"},
         {"table_item_bg_normal.png", "table_item_bg_blue.png", "min-cile-bg.png", "btn_cancel.png"}});

    // The eight atlases the actors may draw from. The head-up display below is held to just two of
    // them, so a frame of its own that sat only in ships.plist would fail the test.
    std::vector<std::string> battle = {"NukeEffect.plist",   "BulletEffect.plist", "BigBossEffect.plist",
                                       "ships.plist",        "ShootEffect.plist",  "SmallBossEffect.plist",
                                       "UIHudAndDrop.plist", "common.plist"};
    Screen hud{"head-up display",
               {"UIHudAndDrop.plist", "common.plist"},
               {"dl_ui_c_b1.png", "number_c_bg.png", "pwoer_add1.png", "tipsicon_cover.png", "pause.png",
                "start.png", "icon_star.png", "txt_hp.png", "warning.png", "alert_box_bg.png",
                "content_box0.png", "content_box1.png", "common_btn_03.png", "common_btn_03_se.png",
                "common_btn_07.png", "common_btn_07_se.png", "Gems.png", "progressBG.png", "progress.png"}};
    // Four tools with three suffixes give twelve names, such as dl_ui_c_shield.png,
    // dl_ui_c_shield_add.png and dl_ui_c_shield_de.png.
    for (const char* tool : {"dl_ui_c_shield", "dl_ui_c_magnet", "dl_ui_c_b3", "dl_ui_c_043"})
        for (const char* suffix : {".png", "_add.png", "_de.png"})
            hud.names.push_back(std::string(tool) + suffix);
    s.push_back(hud);

    Screen actors{"battle actors",
                  battle,
                  {"Shield_0.png", "dl_enemy_01_1.png", "dl_enemy_06_1.png", "dl_enemy_07_1.png",
                   "dl_bigenemy_01_1.png", "dl_enemy_bigboss05_3.png", "010005.png", "010007.png",
                   "xunzhang_0.png", "xunzhang_1.png", "xunzhang_2.png"}};
    // A reference into actors, so the names added through it are part of the copy pushed at the
    // end; anything added after that push would not be tested.
    auto& n = actors.names;
    for (int c = 1; c <= artgen::kCraftCount; ++c)
        sequence(n, artgen::craftDisplayImg(c), 1, 4);
    // These prefixes end in digits and the frame number follows directly: "dl_pe_a_01" gives
    // dl_pe_a_011.png to dl_pe_a_018.png, and "dl_pe_b_03" runs up to dl_pe_b_0315.png.
    sequence(n, "dl_pe_a_01", 1, 8);
    sequence(n, "dl_pe_a_02", 1, 9);
    sequence(n, "dl_pe_a_06", 1, 4);
    sequence(n, "dl_pe_b_01", 1, 5);
    sequence(n, "dl_pe_b_03", 1, 15);
    sequence(n, "01000", 1, 4);
    // Enemies 02 to 05 have two frames each. Numbers 01, 06 and 07 are asked for with their first
    // frame only, so they stand in the fixed list above.
    for (int k = 2; k <= 5; ++k)
        sequence(n, fmt("dl_enemy_%02d_", k), 1, 2);
    for (int k = 2; k <= 3; ++k)
        sequence(n, fmt("dl_bigenemy_%02d_", k), 1, 2);
    // Two frames for each of the five bosses; the third frame of boss 05 is in the fixed list.
    for (int b = 1; b <= 5; ++b)
        sequence(n, fmt("dl_enemy_bigboss%02d_", b), 1, 2);
    // The number is padded and the frame follows without a separator, so k = 1 gives
    // dl_ui_d_011.png to dl_ui_d_013.png, fifteen names over the five values.
    for (int k = 1; k <= 5; ++k)
        sequence(n, fmt("dl_ui_d_%02d", k), 1, 3);
    // This run starts at 0, so it has eighteen frames, xunzhang_0_0.png to xunzhang_0_17.png. They
    // are separate from xunzhang_0.png in the fixed list.
    sequence(n, "xunzhang_0_", 0, 17);
    s.push_back(actors);
    return s;
}

TEST(GameFrames, EveryScreenFindsItsFramesInTheAtlasesItHasLoaded) {
    for (const auto& screen : screens()) {
        // The set is built anew for each screen from its own atlases, so a frame that exists only
        // in an atlas of another screen still counts as missing.
        const auto available = framesOf(screen.loaded);
        for (const auto& name : screen.names)
            EXPECT_TRUE(available.count(name))
                << screen.what << " asks for " << name << ", which none of its atlases has";
    }
}

// Stricter than the test above: being in some loaded atlas is not enough, since the frames must be
// in the same one as dl_pe_a_041_1.png.
TEST(GameFrames, EveryBulletFrameSharesThePageOfTheDefaultBullet) {
    std::vector<std::string> bullets = {"dl_pe_a_041_1.png",
                                        "1.png",
                                        "2.png",
                                        "3.png",
                                        "4.png",
                                        "5.png",
                                        "a.png",
                                        "b.png",
                                        "dl_pe_b_061.png",
                                        "dl_pe_b_071.png",
                                        "dl_pe_b_081.png",
                                        "c1.png",
                                        "c2.png"};
    sequence(bullets, "dl_pe_b_04", 1, 4);
    // Each craft adds five names: its attack prefix with _0, _1 and _2, and its additional attack
    // prefix with 1 and 2.
    for (int c = 1; c <= artgen::kCraftCount; ++c) {
        for (int kind = 0; kind <= 2; ++kind)
            bullets.push_back(artgen::craftAttackImg(c) + "_" + std::to_string(kind) + ".png");
        sequence(bullets, artgen::craftAddAttackImg(c), 1, 2);
    }
    // The manifest only tells which atlas holds the default bullet; the frames are then looked up
    // in the built plist. The assertion guards the pointer used on the next line.
    const artgen::AtlasSpec* home = artgen::atlasOf("dl_pe_a_041_1.png");
    ASSERT_NE(home, nullptr);
    const auto page = arttest::readAtlas(arttest::artPath(home->plist));
    ASSERT_TRUE(page.ok) << page.error;
    for (const auto& name : bullets)
        EXPECT_TRUE(page.frames.count(name)) << name << " is not on " << page.page;
}

// When the configuration tables are built, the frame names in them must exist too.
TEST(GameFrames, TheCraftAndStoreTablesNameExistingFrames) {
    const std::string roles = arttest::artPath("config/roles.plist");
    const engine::PlistValue list = engine::PropertyList::load(roles);
    // A table that is absent or is not an array skips the whole test, the store part included.
    if (!list.isArray()) GTEST_SKIP() << "no packaged config/roles.plist yet";
    // Gathered from the manifest's atlases without regard to screen or page, so this test shows
    // that a name exists, not that it is loaded where it is used.
    std::set<std::string> all;
    for (const auto& spec : artgen::atlases())
        for (const auto& f : spec.frames)
            all.insert(f.name);
    // Crafts count from 0 here, as in the file names: entry 0 of the list goes with
    // config/role-0.plist. The artgen helpers count from 1.
    for (size_t craft = 0; craft < list.size(); ++craft) {
        // Column 6 holds the display prefix as base64 text. It needs the four numbered frames as
        // well as the "a" and "b" pictures.
        const std::string display = arttest::base64Decode(list[craft][6].asString());
        for (const char* suffix : {"1.png", "2.png", "3.png", "4.png", "a.png", "b.png"})
            EXPECT_TRUE(all.count(display + suffix)) << "craft " << craft << ": " << display + suffix;
        const engine::PlistValue levels = engine::PropertyList::load(
            arttest::artPath(fmt("config/role-%d.plist", static_cast<int>(craft))));
        for (const auto& [key, row] : levels.asDict()) {
            // Columns 8 and 10 are prefixes in base64 too. The shot needs _0, _1 and _2 after it,
            // the missile a plain 1 and 2.
            const std::string shot = arttest::base64Decode(row[8].asString());
            const std::string missile = arttest::base64Decode(row[10].asString());
            for (int kind = 0; kind <= 2; ++kind)
                EXPECT_TRUE(all.count(shot + "_" + std::to_string(kind) + ".png"))
                    << "role key " << key << ": " << shot;
            EXPECT_TRUE(all.count(missile + "1.png") && all.count(missile + "2.png"))
                << "role key " << key << ": " << missile;
        }
    }
    const engine::PlistValue store = engine::PropertyList::load(arttest::artPath("config/Store.plist"));
    for (size_t i = 0; i < store.size(); ++i) {
        // Column 9 is the icon's name in base64, stored without its extension.
        const std::string icon = arttest::base64Decode(store[i][9].asString()) + ".png";
        EXPECT_TRUE(all.count(icon)) << "store pack " << i << ": " << icon;
    }
}

}  // namespace
