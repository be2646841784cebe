/*
 * Sends one frame description to the drawing routine of its family, choosing by f.art alone. The
 * context and the whole FrameSpec go on unchanged, so the family itself reads variant, step and
 * the size. No drawing state is set up or restored here: cr must already be scaled to points, with
 * its origin at the frame's corner.
 */
#include "tools/artgen/Families.h"

namespace artgen {

void drawFrame(cairo_t* cr, const FrameSpec& f) {
    switch (f.art) {
        case Art::CraftFlight:
        case Art::CraftPortraitSmall:
        case Art::CraftPortraitLarge:
            return drawCraft(cr, f);
        case Art::Enemy:
        case Art::BigEnemy:
            return drawEnemy(cr, f);
        case Art::Boss:
        case Art::BossTurret:
            return drawBoss(cr, f);
        case Art::DefaultShot:
        case Art::PlayerShot:
        case Art::PlayerMissile:
        case Art::EnemyBullet:
        case Art::EnemyMissile:
        case Art::SpareShot:
        case Art::ShotHit:
        case Art::BulletHalo:
            return drawBullet(cr, f);
        case Art::Explosion:
        case Art::HitSpark:
        case Art::MuzzleFlash:
        case Art::LaunchFlash:
        case Art::ChargeOrb:
        case Art::ShieldBubble:
            return drawEffect(cr, f);
        case Art::WeaponPickup:
        case Art::Medal:
        case Art::MedalSpin:
            return drawPickup(cr, f);
        case Art::ToolBase:
        case Art::ToolIcon:
        case Art::TipWeapon:
        case Art::TipCover:
        case Art::PauseButton:
        case Art::ScoreStar:
        case Art::CountBadge:
        case Art::ProgressTrack:
        case Art::ProgressFill:
            return drawHud(cr, f);
        case Art::SceneTile:
        case Art::SceneStrip:
            return drawBackground(cr, f);
        case Art::Title:
        case Art::VersionBadge:
        case Art::Logo:
        case Art::HpLabel:
        case Art::WarningText:
        case Art::NumberStrip:
            return drawLettering(cr, f);
        // The values from Panel to MenuHorizon all arrive here. A new Art value without its own
        // case also lands in drawUi, and the default keeps the compiler from warning about it.
        default:
            return drawUi(cr, f);
    }
}

}  // namespace artgen
