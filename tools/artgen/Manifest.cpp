/*
 * Builds the tables of atlases and frames once, on first use, and answers lookups by frame name
 * from them. Each atlas has a small builder that appends FrameSpec records; buildAtlases joins the
 * results into one list, and atlasOf indexes that list by name. The public tables are
 * function-local statics returned by const reference, so callers share one copy and the pointers
 * atlasOf gives out stay valid while the program runs. Position and number carry meaning
 * throughout: a loop index or array position often becomes the variant or step that picks the
 * picture to draw.
 */
#include "tools/artgen/Manifest.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace artgen {

// Rounds to the nearest pixel instead of cutting off the fraction, so a product a hair below a
// whole number does not lose a pixel. A 66-point enemy becomes 66 x 2 = 132 pixels.
int FrameSpec::pixelWidth() const {
    return static_cast<int>(std::lround(width * kContentScale));
}
int FrameSpec::pixelHeight() const {
    return static_cast<int>(std::lround(height * kContentScale));
}

namespace {

// The pattern must hold exactly one int conversion. "dl_role_%02d_" with 3 gives "dl_role_03_",
// and with 10 it gives "dl_role_10_". A result longer than 63 characters is cut short by snprintf,
// not written past the buffer.
std::string format(const char* pattern, int a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, a);
    return buffer;
}

// Shorthand for one frame line of the manifest.
FrameSpec frame(std::string name, double w, double h, Art art, int variant = 0, int step = 0) {
    FrameSpec f;
    // The name was taken by value, so it can be moved into the record. The tiles flag has no
    // parameter and stays false unless the caller sets it afterwards.
    f.name = std::move(name);
    f.width = w;
    f.height = h;
    f.art = art;
    f.variant = variant;
    f.step = step;
    return f;
}

// An animation named the way the actor base loads it: prefix + number + ".png".
void animation(std::vector<FrameSpec>& out, const std::string& prefix, int first, int last, double w,
               double h, Art art, int variant = 0) {
    // Both ends are included, and n serves twice: as the number in the file name and as the step
    // the drawing routine sees. The number is not zero-padded, so prefix "c" with 1 to 2 gives
    // "c1.png" and "c2.png". Nothing is added when first is greater than last.
    for (int n = first; n <= last; ++n)
        out.push_back(frame(prefix + std::to_string(n) + ".png", w, h, art, variant, n));
}

// Battle craft size: the shield and muzzle positions put the craft's centre at (28, 38).
constexpr double kCraftW = 56, kCraftH = 76;

AtlasSpec launchAtlas() {
    // The braces fill the members in declaration order: plist, page, format, frames. The first two
    // are both strings, so swapping them would still compile.
    AtlasSpec a{"launch.plist", "launch.png", PageFormat::Png, {}};
    a.frames.push_back(frame("playlogo.png", 240, 120, Art::Logo));
    return a;
}

// Frames every menu screen, dialog and the head-up display share. The menus load this atlas
// from the update screen on and never remove it.
AtlasSpec commonAtlas() {
    AtlasSpec a{"common.plist", "common.png", PageFormat::Png, {}};
    auto& f = a.frames;
    f.push_back(frame("background.png", 360, 640, Art::MenuBackground));
    f.push_back(frame("alert_box_bg.png", 260, 64, Art::AlertBox));
    f.push_back(frame("progressBG.png", 180, 12, Art::ProgressTrack));
    f.push_back(frame("progress.png", 180, 12, Art::ProgressFill));
    f.push_back(frame("content_box0.png", 60, 60, Art::Panel, 0));
    f.push_back(frame("content_box1.png", 60, 60, Art::Panel, 1));
    // The variant picks the button style and the step its state. Only styles 1 and 3 have a
    // pressed picture, the "_se" names; styles 0 and 2 have the normal one alone.
    f.push_back(frame("common_btn_02.png", 32, 32, Art::Button, 0, 0));
    f.push_back(frame("common_btn_03.png", 120, 44, Art::Button, 1, 0));
    f.push_back(frame("common_btn_03_se.png", 120, 44, Art::Button, 1, 1));
    f.push_back(frame("common_btn_04.png", 52, 44, Art::Button, 2, 0));
    f.push_back(frame("common_btn_07.png", 120, 44, Art::Button, 3, 0));
    f.push_back(frame("common_btn_07_se.png", 120, 44, Art::Button, 3, 1));
    f.push_back(frame("btn_add.png", 16, 16, Art::ButtonGlyph, 0));
    f.push_back(frame("btn_back.png", 26, 22, Art::ButtonGlyph, 1));
    f.push_back(frame("btn_home.png", 26, 22, Art::ButtonGlyph, 2));
    f.push_back(frame("btn_cancel.png", 30, 30, Art::ButtonGlyph, 3));
    f.push_back(frame("tab_bg.png", 78, 30, Art::Tab, 0, 0));
    f.push_back(frame("tab_bg_selected.png", 78, 30, Art::Tab, 0, 1));
    f.push_back(frame("table_item_bg_normal.png", 256, 40, Art::TableRow, 0, 0));
    f.push_back(frame("table_item_bg_blue.png", 256, 40, Art::TableRow, 0, 1));
    f.push_back(frame("check_off.png", 26, 26, Art::CheckBox, 0, 0));
    f.push_back(frame("check_on.png", 26, 26, Art::CheckBox, 0, 1));
    f.push_back(frame("Coins.png", 24, 24, Art::Currency, 0));
    f.push_back(frame("Gems.png", 24, 24, Art::Currency, 1));
    f.push_back(frame("points_bg.png", 110, 26, Art::CounterPlate, 0));
    f.push_back(frame("gems_bg.png", 110, 26, Art::CounterPlate, 1));
    f.push_back(frame("topbar_bg.png", 320, 44, Art::TopBar));
    f.push_back(frame("min-cile-bg.png", 32, 32, Art::PlaceDisc));
    f.push_back(frame("icon-go.png", 20, 20, Art::GoArrow, 0, 0));
    f.push_back(frame("number_c_bg.png", 16, 13, Art::CountBadge));
    // The bitmap-font strips are also written as files; the frames serve an engine that
    // looks char maps up in the frame cache.
    f.push_back(frame("numbers_green_10.png", 120, 14, Art::NumberStrip, 0));
    // Both strips hold twelve cells: 120 / 10 for the green digits and 60 / 5 for the black ones.
    // Name, size and variant are repeated in standaloneImages, so a change to either strip has to
    // be made in both places.
    f.push_back(frame("numbers_black_10.png", 60, 6, Art::NumberStrip, 1));
    return a;
}

AtlasSpec menuAtlas() {
    AtlasSpec a{"menu.plist", "menu.png", PageFormat::Png, {}};
    auto& f = a.frames;
    f.push_back(frame("dl_menu_title_0.png", 300, 150, Art::Title, 0));
    f.push_back(frame("dl_menu_title_1.png", 300, 150, Art::Title, 1));
    f.push_back(frame("dl_menu_01b.png", 320, 170, Art::MenuHorizon));
    f.push_back(frame("dl_menu_01c.png", 64, 20, Art::VersionBadge));
    f.push_back(frame("btn_scroce.png", 48, 48, Art::MenuIcon, 0));
    f.push_back(frame("btn_leaderbord.png", 48, 48, Art::MenuIcon, 1));
    f.push_back(frame("btn_moregames.png", 48, 48, Art::MenuIcon, 2));
    return a;
}

AtlasSpec characterAtlas() {
    AtlasSpec a{"character.plist", "character.png", PageFormat::Png, {}};
    auto& f = a.frames;
    // Portraits share their stem with the flight frames in the ships atlas and differ by a letter
    // in place of the frame number: craft 3 has "dl_role_03_a.png" here and "dl_role_03_1.png"
    // there.
    for (int c = 1; c <= kCraftCount; ++c) {
        f.push_back(frame(craftDisplayImg(c) + "a.png", 64, 64, Art::CraftPortraitSmall, c));
        f.push_back(frame(craftDisplayImg(c) + "b.png", 180, 150, Art::CraftPortraitLarge, c));
    }
    f.push_back(frame("player_lock.png", 48, 56, Art::PadLock));
    f.push_back(frame("btn_pre.png", 30, 44, Art::ArrowButton, 0, 0));
    f.push_back(frame("btn_next.png", 30, 44, Art::ArrowButton, 0, 1));
    return a;
}

AtlasSpec levelsAtlas() {
    AtlasSpec a{"levels.plist", "levels.png", PageFormat::Png, {}};
    a.frames.push_back(frame("icon-go-disable.png", 20, 20, Art::GoArrow, 0, 1));
    // The same art value as the 48 x 56 "player_lock.png", also with variant and step 0, so the
    // routine has only the name and the frame size to tell the two apart.
    a.frames.push_back(frame("icon-lock.png", 14, 16, Art::PadLock));
    return a;
}

AtlasSpec storeAtlas() {
    AtlasSpec a{"store.plist", "store.png", PageFormat::Png, {}};
    auto& f = a.frames;
    f.push_back(frame("content_box2.png", 42, 42, Art::StoreTile, 0, 0));
    f.push_back(frame("content_box3.png", 42, 42, Art::StoreTile, 0, 1));
    // The position in this array is the StoreTool variant, so the order is fixed: life, bomb,
    // shield, magnet, weapon. It is not the order of the tools in the head-up display, and an
    // index from one must not be used for the other. The loop bound below is written out as 5 and
    // has to follow the array's length.
    const char* tools[] = {"store_life.png", "store_bomb.png", "store_shield.png", "store_magnet.png",
                           "store_weapon.png"};
    for (int i = 0; i < 5; ++i)
        f.push_back(frame(tools[i], 31, 31, Art::StoreTool, i));
    f.push_back(frame("coins_btn_buy.png", 72, 28, Art::PriceButton, 0));
    f.push_back(frame("gems_btn_buy.png", 72, 28, Art::PriceButton, 1));
    f.push_back(frame("menu_red.png", 96, 36, Art::OfferButton));
    // The pack's position in the list becomes its variant, 0 to 6 for the seven names. The list
    // holds bare names, so ".png" is added here.
    const auto& packs = storePackIcons();
    for (size_t i = 0; i < packs.size(); ++i)
        f.push_back(frame(packs[i] + ".png", 32, 32, Art::StorePack, static_cast<int>(i)));
    return a;
}

AtlasSpec hudAtlas() {
    AtlasSpec a{"UIHudAndDrop.plist", "UIHudAndDrop.png", PageFormat::Png, {}};
    auto& f = a.frames;
    f.push_back(frame("dl_ui_c_b1.png", 40, 40, Art::ToolBase));
    // Names stand without an extension because three suffixes are tried on each. Tool 0 yields
    // "dl_ui_c_shield.png", "dl_ui_c_shield_de.png" and "dl_ui_c_shield_add.png" as steps 0, 1 and
    // 2, which makes twelve frames for the four tools.
    const char* tools[] = {"dl_ui_c_shield", "dl_ui_c_magnet", "dl_ui_c_b3", "dl_ui_c_043"};
    for (int t = 0; t < 4; ++t) {
        std::string p = tools[t];
        f.push_back(frame(p + ".png", 40, 40, Art::ToolIcon, t, 0));
        f.push_back(frame(p + "_de.png", 40, 40, Art::ToolIcon, t, 1));
        f.push_back(frame(p + "_add.png", 40, 40, Art::ToolIcon, t, 2));
    }
    f.push_back(frame("pwoer_add1.png", 40, 40, Art::TipWeapon));
    f.push_back(frame("tipsicon_cover.png", 40, 40, Art::TipCover));
    f.push_back(frame("pause.png", 32, 32, Art::PauseButton, 0, 0));
    f.push_back(frame("start.png", 32, 32, Art::PauseButton, 0, 1));
    f.push_back(frame("icon_star.png", 20, 20, Art::ScoreStar));
    f.push_back(frame("txt_hp.png", 24, 14, Art::HpLabel));
    f.push_back(frame("warning.png", 200, 40, Art::WarningText));
    // Pickups: weapon kinds (01..03), bomb (04), side-missile boost (05), and the medals.
    for (int k = 1; k <= 5; ++k)
        animation(f, format("dl_ui_d_%02d", k), 1, 3, 30, 30, Art::WeaponPickup, k);
    for (int look = 0; look <= 2; ++look)
        f.push_back(frame(format("xunzhang_%d.png", look), 20, 20, Art::Medal, look));
    // This run counts from 0, unlike the other animations, and has 18 frames. The extra underscore
    // keeps "xunzhang_0_0.png" apart from the still medal "xunzhang_0.png".
    animation(f, "xunzhang_0_", 0, 17, 20, 20, Art::MedalSpin);
    return a;
}

AtlasSpec nukeAtlas() {
    AtlasSpec a{"NukeEffect.plist", "NukeEffect.ztex", PageFormat::Ztex, {}};
    // Explosion variants are numbered across atlases: 1 is here, 0 and 2 are in the shoot atlas
    // and 3 is in the small-boss atlas. A further explosion needs a number none of them uses.
    animation(a.frames, "dl_pe_a_02", 1, 9, 320, 320, Art::Explosion, 1);
    return a;
}

// Every bullet frame lives here, on the page of "dl_pe_a_041_1.png": the bullet pools batch
// their sprites on that one texture.
AtlasSpec bulletAtlas() {
    AtlasSpec a{"BulletEffect.plist", "BulletEffect.ztex", PageFormat::Ztex, {}};
    auto& f = a.frames;
    f.push_back(frame("dl_pe_a_041_1.png", 8, 8, Art::DefaultShot));
    // Five frames per craft, three shots and two missiles, so ten crafts add 50. The shot stem
    // ends without an underscore and gets "_0" to "_2" here, while the missile stem already ends
    // in one and takes the bare number: "dl_shot_03_0.png", but "dl_missile_03_1.png".
    for (int c = 1; c <= kCraftCount; ++c) {
        f.push_back(frame(craftAttackImg(c) + "_0.png", 8, 20, Art::PlayerShot, c, 0));
        f.push_back(frame(craftAttackImg(c) + "_1.png", 6, 14, Art::PlayerShot, c, 1));
        f.push_back(frame(craftAttackImg(c) + "_2.png", 14, 64, Art::PlayerShot, c, 2));
        animation(f, craftAddAttackImg(c), 1, 2, 10, 22, Art::PlayerMissile, c);
    }
    // The variant is the number in the file name, so the values jump from 5 to 61, 71 and 81. They
    // are labels to compare with, not positions in a table.
    f.push_back(frame("1.png", 10, 10, Art::EnemyBullet, 1));
    f.push_back(frame("2.png", 8, 18, Art::EnemyBullet, 2));
    f.push_back(frame("3.png", 10, 10, Art::EnemyBullet, 3));
    f.push_back(frame("4.png", 12, 12, Art::EnemyBullet, 4));
    f.push_back(frame("5.png", 10, 14, Art::EnemyBullet, 5));
    f.push_back(frame("dl_pe_b_061.png", 16, 16, Art::EnemyBullet, 61));
    f.push_back(frame("dl_pe_b_071.png", 6, 20, Art::EnemyBullet, 71));
    f.push_back(frame("dl_pe_b_081.png", 8, 40, Art::EnemyBullet, 81));
    animation(f, "c", 1, 2, 10, 24, Art::EnemyMissile);
    f.push_back(frame("a.png", 8, 8, Art::SpareShot, 0));
    f.push_back(frame("b.png", 8, 12, Art::SpareShot, 1));
    animation(f, "dl_pe_b_04", 1, 4, 20, 20, Art::ShotHit);
    f.push_back(frame("bullet_halo.png", 24, 24, Art::BulletHalo));
    return a;
}

AtlasSpec bigBossAtlas() {
    AtlasSpec a{"BigBossEffect.plist", "BigBossEffect.ztex", PageFormat::Ztex, {}};
    auto& f = a.frames;
    // Sizes fit each boss's hit rectangles and emitter offsets around its centre.
    const double sizes[5][2] = {{150, 110}, {200, 180}, {180, 130}, {220, 110}, {220, 130}};
    // Bosses count from 1 and the size table from 0, hence b - 1: boss 3 reads sizes[2] and is 180
    // x 130 points.
    for (int b = 1; b <= 5; ++b)
        animation(f, format("dl_enemy_bigboss%02d_", b), 1, 2, sizes[b - 1][0], sizes[b - 1][1], Art::Boss,
                  b);
    // The name continues boss five's numbering, but the picture is a separate part with its own
    // art value and size, which is why the loop above stops at 2.
    f.push_back(frame("dl_enemy_bigboss05_3.png", 40, 60, Art::BossTurret, 5));
    // The prefix ends in zeros and the frame number completes it: "010001.png" to "010004.png". A
    // fifth frame would take the name "010005.png", which the shoot atlas already uses for the
    // muzzle flash.
    animation(f, "01000", 1, 4, 48, 48, Art::ChargeOrb);
    f.push_back(frame("010007.png", 32, 32, Art::LaunchFlash));
    return a;
}

AtlasSpec shipsAtlas() {
    AtlasSpec a{"ships.plist", "ships.ztex", PageFormat::Ztex, {}};
    auto& f = a.frames;
    for (int c = 1; c <= kCraftCount; ++c)
        animation(f, craftDisplayImg(c), 1, 4, kCraftW, kCraftH, Art::CraftFlight, c);
    // Regular enemies: kind 1 is a little wider (its health bar sits at x 33).
    f.push_back(frame("dl_enemy_01_1.png", 66, 56, Art::Enemy, 1, 1));
    for (int k = 2; k <= 5; ++k)
        animation(f, format("dl_enemy_%02d_", k), 1, 2, 56, 56, Art::Enemy, k);
    // Kinds with a single picture pass step 1 explicitly, because loop frames count from 1 and the
    // default step would be 0.
    f.push_back(frame("dl_enemy_06_1.png", 56, 56, Art::Enemy, 6, 1));
    f.push_back(frame("dl_enemy_07_1.png", 56, 56, Art::Enemy, 7, 1));
    return a;
}

AtlasSpec shootAtlas() {
    AtlasSpec a{"ShootEffect.plist", "ShootEffect.ztex", PageFormat::Ztex, {}};
    auto& f = a.frames;
    f.push_back(frame("010005.png", 16, 22, Art::MuzzleFlash));
    animation(f, "dl_pe_a_06", 1, 4, 24, 24, Art::HitSpark);
    f.push_back(frame("Shield_0.png", 90, 90, Art::ShieldBubble));
    animation(f, "dl_pe_a_01", 1, 8, 100, 100, Art::Explosion, 0);
    animation(f, "dl_pe_b_01", 1, 5, 80, 80, Art::Explosion, 2);
    return a;
}

// The three large regular enemies and the boss explosion.
AtlasSpec smallBossAtlas() {
    AtlasSpec a{"SmallBossEffect.plist", "SmallBossEffect.ztex", PageFormat::Ztex, {}};
    auto& f = a.frames;
    // Kind 1 has one picture and the other two kinds have a pair, all of the same size.
    f.push_back(frame("dl_bigenemy_01_1.png", 80, 76, Art::BigEnemy, 1, 1));
    animation(f, "dl_bigenemy_02_", 1, 2, 80, 76, Art::BigEnemy, 2);
    animation(f, "dl_bigenemy_03_", 1, 2, 80, 76, Art::BigEnemy, 3);
    animation(f, "dl_pe_b_03", 1, 15, 220, 220, Art::Explosion, 3);
    return a;
}

// One backdrop: a tile 479 points high and two side strips on the same grid.
AtlasSpec backgroundAtlas(int n) {
    // File names take the plain number and frame names a two-digit one: backdrop 3 is
    // "background3.plist" with "dl_scene_03_a.png".
    AtlasSpec a{format("background%d.plist", n), format("background%d.png", n), PageFormat::Png, {}};
    FrameSpec tile = frame(format("dl_scene_%02d_a.png", n), 320, 479, Art::SceneTile, n);
    FrameSpec left = frame(format("dl_scene_%02d_b.png", n), 64, 479, Art::SceneStrip, n, 0);
    FrameSpec right = frame(format("dl_scene_%02d_c.png", n), 64, 479, Art::SceneStrip, n, 1);
    // The flags must be set before the next line, which copies the three records into the atlas; a
    // later change to the locals would not reach it.
    tile.tiles = left.tiles = right.tiles = true;
    a.frames = {tile, left, right};
    return a;
}

// Gives 18 atlases: 13 fixed ones and the five backdrops. The order also decides lookups, since
// atlasOf keeps the first atlas it meets for a name.
std::vector<AtlasSpec> buildAtlases() {
    std::vector<AtlasSpec> all;
    all.push_back(launchAtlas());
    all.push_back(commonAtlas());
    all.push_back(menuAtlas());
    all.push_back(characterAtlas());
    all.push_back(levelsAtlas());
    all.push_back(storeAtlas());
    all.push_back(hudAtlas());
    all.push_back(nukeAtlas());
    all.push_back(bulletAtlas());
    all.push_back(bigBossAtlas());
    all.push_back(shipsAtlas());
    all.push_back(shootAtlas());
    all.push_back(smallBossAtlas());
    for (int n = 1; n <= kBackgroundCount; ++n)
        all.push_back(backgroundAtlas(n));
    return all;
}

}  // namespace

const std::vector<AtlasSpec>& atlases() {
    // Built on the first call, and the language guarantees that happens once even with several
    // threads. The vector is const from then on, so addresses of its elements can be kept.
    static const std::vector<AtlasSpec> all = buildAtlases();
    return all;
}

const std::vector<FrameSpec>& standaloneImages() {
    static const std::vector<FrameSpec> images = {
        frame("numbers_green_10.png", 120, 14, Art::NumberStrip, 0),
        frame("numbers_black_10.png", 60, 6, Art::NumberStrip, 1),
    };
    return images;
}

// Looks up full frame names with their extension: "pack_life.png" finds the store atlas, while
// "pack_life" gives null. The index is filled on the first call, which also builds the atlas list
// if nothing has yet. The pointer belongs to that list and must not be deleted.
const AtlasSpec* atlasOf(const std::string& frameName) {
    // emplace leaves an existing entry alone, so a name present in two atlases resolves to the
    // earlier one.
    static const std::map<std::string, const AtlasSpec*> index = [] {
        std::map<std::string, const AtlasSpec*> m;
        for (const auto& atlas : atlases())
            for (const auto& f : atlas.frames)
                m.emplace(f.name, &atlas);
        return m;
    }();
    auto it = index.find(frameName);
    return it == index.end() ? nullptr : it->second;
}

// The number is not checked. Frames exist for crafts 1 to kCraftCount only, so 11 would give a
// well-formed stem that no atlas holds. The builders above call these same three functions, which
// keeps the tables and the frame names in step.
std::string craftDisplayImg(int craft) {
    return format("dl_role_%02d_", craft);
}
std::string craftAttackImg(int craft) {
    return format("dl_shot_%02d", craft);
}
std::string craftAddAttackImg(int craft) {
    return format("dl_missile_%02d_", craft);
}

// New packs go at the end: inserting one in the middle would shift the variant of each pack after
// it and so change which picture it gets.
const std::vector<std::string>& storePackIcons() {
    static const std::vector<std::string> icons = {"pack_life",   "pack_bomb",  "pack_shield", "pack_magnet",
                                                   "pack_weapon", "pack_combo", "pack_mega"};
    return icons;
}

// These are the same six atlases whose builders choose PageFormat::Ztex. The names are typed out
// again here, so renaming a plist or adding a battle atlas means changing this list as well as the
// builder.
const std::vector<std::string>& battleAtlases() {
    static const std::vector<std::string> names = {"NukeEffect.plist",    "BulletEffect.plist",
                                                   "BigBossEffect.plist", "ships.plist",
                                                   "ShootEffect.plist",   "SmallBossEffect.plist"};
    return names;
}

}  // namespace artgen
