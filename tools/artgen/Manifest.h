#pragma once
#include <string>
#include <vector>

// The list of every picture the game asks for by name: which atlas holds it, how large it is
// in points (pixels are points x kContentScale) and which drawing routine makes it. artgen
// draws from it and the tests walk it, so a name the game needs cannot go missing quietly.
// This file knows nothing about cairo: the tests link it without the drawing code.
namespace artgen {

constexpr double kContentScale = 2.0;  // the resources are the double-density set
constexpr int kCraftCount = 10;
constexpr int kBackgroundCount = 5;

// The drawing routine of a frame. Each family file draws its own group; `variant` and `step`
// say which member of the group (craft number, animation frame, ...).
enum class Art {
    // crafts.cpp
    CraftFlight,         // variant = craft 1..10, step = idle frame 1..4
    CraftPortraitSmall,  // variant = craft
    CraftPortraitLarge,  // variant = craft
    // enemies.cpp
    Enemy,     // variant = kind 1..7, step = loop frame 1..2
    BigEnemy,  // variant = kind 1..3, step = loop frame 1..2
    // bosses.cpp
    Boss,        // variant = boss 1..5, step = body frame 1..2
    BossTurret,  // boss five's turning gun
    // bullets.cpp
    DefaultShot,    // the frame a bullet shows before it is armed
    PlayerShot,     // variant = craft, step = weapon kind 0..2
    PlayerMissile,  // variant = craft, step = frame 1..2
    EnemyBullet,    // variant = which enemy bullet (see bullets.cpp)
    EnemyMissile,   // step = frame 1..2
    SpareShot,      // variant = 0 ("a.png"), 1 ("b.png")
    ShotHit,        // step = 1..4
    BulletHalo,     // the dark soft disc drawn under enemy shots
    // effects.cpp
    Explosion,     // variant = which explosion (see effects.cpp), step = frame
    HitSpark,      // step = 1..4
    MuzzleFlash,   // the enemy emitters' flash
    LaunchFlash,   // boss three's launch flash
    ChargeOrb,     // step = 1..4
    ShieldBubble,  // "Shield_0.png"
    // pickups.cpp
    WeaponPickup,  // variant = 1..5 (dl_ui_d_0N), step = frame 1..3
    Medal,         // variant = look 0..2
    MedalSpin,     // step = 0..17
    // hud.cpp
    ToolBase,     // the tool button's plate
    ToolIcon,     // variant = tool 0..3 (shield, magnet, bomb, boost), step = 0 coloured, 1 dimmed, 2 add
    TipWeapon,    // "pwoer_add1.png"
    TipCover,     // "tipsicon_cover.png"
    PauseButton,  // step = 0 pause, 1 start
    ScoreStar,    // "icon_star.png"
    CountBadge,   // "number_c_bg.png"
    ProgressTrack,
    ProgressFill,
    // ui.cpp
    Panel,         // variant = 0 inner, 1 outer (nine-slice)
    AlertBox,      // "alert_box_bg.png"
    Button,        // variant = style (see ui.cpp), step = 0 normal, 1 pressed
    ButtonGlyph,   // variant = glyph (see ui.cpp)
    Tab,           // step = 0 normal, 1 selected
    TableRow,      // step = 0 normal, 1 highlighted
    CheckBox,      // step = 0 off, 1 on
    Currency,      // variant = 0 coins, 1 gems
    CounterPlate,  // variant = 0 coins, 1 gems
    PriceButton,   // variant = 0 coins, 1 gems
    TopBar,
    PlaceDisc,       // "min-cile-bg.png"
    GoArrow,         // step = 0 enabled, 1 disabled
    ArrowButton,     // step = 0 previous, 1 next
    PadLock,         // "player_lock.png", "icon-lock.png"
    MenuIcon,        // variant = 0 rate, 1 records, 2 more games
    StoreTile,       // step = 0 stocked, 1 empty
    StoreTool,       // variant = 0 life, 1 bomb, 2 shield, 3 magnet, 4 weapon
    StorePack,       // variant = pack (see ui.cpp)
    OfferButton,     // "menu_red.png"
    MenuBackground,  // "background.png"
    MenuHorizon,     // "dl_menu_01b.png"
    // backgrounds.cpp
    SceneTile,   // variant = backdrop 1..5
    SceneStrip,  // variant = backdrop 1..5, step = 0 left, 1 right
    // text.cpp
    Title,         // variant = 0 English, 1 Chinese
    VersionBadge,  // "dl_menu_01c.png"
    Logo,          // "playlogo.png"
    HpLabel,       // "txt_hp.png"
    WarningText,   // "warning.png"
    NumberStrip,   // variant = 0 green 10 x 14, 1 black 5 x 6
};

struct FrameSpec {
    std::string name;
    double width = 0;   // points
    double height = 0;  // points
    Art art = Art::DefaultShot;
    int variant = 0;
    int step = 0;
    bool tiles = false;  // scrolls as a seamless vertical tile

    int pixelWidth() const;
    int pixelHeight() const;
};

enum class PageFormat { Png, Ztex };

struct AtlasSpec {
    std::string plist;  // "ships.plist"
    std::string page;   // "ships.ztex" or "common.png", beside the plist
    PageFormat format = PageFormat::Png;
    std::vector<FrameSpec> frames;
};

// Every atlas, in a fixed order.
const std::vector<AtlasSpec>& atlases();

// Pictures loaded by file name rather than frame name (the bitmap-font strips).
const std::vector<FrameSpec>& standaloneImages();

// The atlas that holds a frame name, or null.
const AtlasSpec* atlasOf(const std::string& frameName);

// Names the configuration tables refer to; the tables must use these.
std::string craftDisplayImg(int craft);    // craft 1..10: "dl_role_01_" ... (frames P1..P4, Pa, Pb)
std::string craftAttackImg(int craft);     // "dl_shot_01" (shots "dl_shot_01_0.png" .. "_2.png")
std::string craftAddAttackImg(int craft);  // "dl_missile_01_" (frames "..1.png", "..2.png")
// Store pack pictures (Icon column; the store adds ".png").
const std::vector<std::string>& storePackIcons();

// The six atlases the battle loads; their pages are enciphered.
const std::vector<std::string>& battleAtlases();

}  // namespace artgen
