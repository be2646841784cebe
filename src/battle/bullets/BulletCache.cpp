#include "battle/bullets/BulletCache.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/PlayingScene.h"
#include "battle/bullets/Bullet.h"
#include "battle/bullets/enemyDaoDanBullet.h"
#include "battle/craft/Player.h"
#include "data/GameState.h"
#include "data/QoUserAppInfo.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kEnemyShotSpeed = 2.5f;
constexpr float kAimedFastSpeed = 7.5f;
constexpr float kMissileSpeed = 3.75f;
constexpr int kEnemyShotDamage = 1;

// Damage is dealt in whole points, cut toward zero; what no int can hold is held at its ends.
int wholeDamage(float damage) {
    if (std::isnan(damage)) return 0;
    double whole = std::trunc(static_cast<double>(damage));
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

BulletCache* BulletCache::create() {
    return engine::create<BulletCache>();
}

bool BulletCache::init() {
    if (!Node::init()) return false;
    batchNodes.clear();
    canShoot = false;
    haloUnderEnemyShots = GameState::exists() && QoUserAppInfo::ShareUserAppInfo()->bulletoutline;
    return true;
}

void BulletCache::shootBulletAt(Vec2 start, Vec2 v, const std::string& frameName, bool isPlayerBullet,
                                Bullet* bullet, float damage) {
    if (!canShoot || !bullet) return;
    if (!frameName.empty()) {
        auto found = batchNodes.find(frameName);
        if (found == batchNodes.end()) {
            // The bullet still shows the default frame: its texture is the bullet page.
            SpriteBatch* batch = SpriteBatch::create(bullet->getTexture());
            if (batch) {
                found = batchNodes.emplace(frameName, batch).first;
                addChild(batch);
            }
        }
        if (found != batchNodes.end()) {
            found->second->addChild(bullet);
        } else {
            // No bullet page in the frame cache: the shot still flies and hits, unseen.
            Log::warnOnce("bullets:no-page", "no bullet page loaded: bullets fly without a picture");
            addChild(bullet);
        }
    }
    bullet->shootBulletAt(start, v, frameName, isPlayerBullet, wholeDamage(damage));
    if (!isPlayerBullet && haloUnderEnemyShots) addHalo(*bullet);
}

void BulletCache::addHalo(Bullet& bullet) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(kHaloFrame);
    if (!frame) return;  // logged once by the cache: the shot flies without its halo
    if (!haloBatch) {
        haloBatch = SpriteBatch::create(frame->getTexture());
        if (!haloBatch) return;
        addChild(haloBatch.get(), -1);
    }
    Sprite* halo = Sprite::createWithSpriteFrame(frame);
    if (!halo) return;
    // A margin of half the shot's narrow side and two points all round: a round shot sits in
    // a disc twice its width, a long one in an ellipse that hugs its length.
    const Size shot = bullet.getContentSize();
    const Size disc = halo->getContentSize();
    if (disc.width <= 0 || disc.height <= 0) return;
    const float margin = std::min(shot.width, shot.height) / 2 + 2;
    halo->setScaleX((shot.width + 2 * margin) / disc.width);
    halo->setScaleY((shot.height + 2 * margin) / disc.height);
    haloBatch->addChild(halo);
    halos.push_back({RefPtr<Bullet>(&bullet), RefPtr<Sprite>(halo)});
    // Without a screen nothing is drawn, so the ended shots' halos are also let go here, once
    // the list has doubled since the last look.
    if (halos.size() >= 2 * halosAtLastSweep + 64)
        followShotsWithHalos();
    else
        followShot(halos.back());
}

void BulletCache::followShotsWithHalos() {
    std::vector<Halo> kept;
    kept.reserve(halos.size());
    for (Halo& halo : halos) {
        if (halo.shot->hasEnded() || !halo.shot->getParent()) {
            halo.sprite->removeFromParent(true);
            continue;
        }
        followShot(halo);
        kept.push_back(std::move(halo));
    }
    halos = std::move(kept);
    halosAtLastSweep = halos.size();
}

void BulletCache::followShot(Halo& halo) {
    // The shot's batch sits at the pool's origin, as the halo batch does.
    halo.sprite->setPosition(halo.shot->getPosition());
    halo.sprite->setRotation(halo.shot->getRotation());
    halo.sprite->setVisible(halo.shot->isVisible());
}

void BulletCache::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!halos.empty()) followShotsWithHalos();
    Node::visit(renderer, parentToWorld, parentOpacity);
}

Sprite* BulletCache::getHalo(const Bullet* bullet) const {
    for (const Halo& halo : halos)
        if (halo.shot.get() == bullet) return halo.sprite.get();
    return nullptr;
}

void BulletCache::shootNuke() {}

void BulletCache::shootAddWeapon() {}

void BulletCache::cleanUpAllBullet() {
    for (Halo& halo : halos)
        halo.sprite->removeFromParent(true);
    halos.clear();
    halosAtLastSweep = 0;
    for (auto& [name, batch] : batchNodes)
        batch->removeAllChildren(true);
    // Shots fired while no bullet page was loaded sit in the pool itself.
    std::vector<RefPtr<Node>> loose;
    for (Node* child : getChildren())
        if (dynamic_cast<Bullet*>(child)) loose.emplace_back(child);
    for (auto& bullet : loose)
        removeChild(bullet.get(), true);
}

Vec2 BulletCache::aimedVelocity(Vec2 start, float speed) const {
    Vec2 down{0, -kEnemyShotSpeed};
    PlayingScene* battle = PlayingScene::current();
    Player* craft = battle ? battle->getPlayer() : nullptr;
    if (!craft) return down;  // nobody to aim at: straight down
    if (start.y <= craft->getPositionY()) return down;
    return (craft->getPosition() - start).normalized() * speed;
}

void BulletCache::ShootOneBulletDown(Vec2 start, const std::string& frameName) {
    if (!canShoot) return;
    shootBulletAt(start, {0, -kEnemyShotSpeed}, frameName, false, Bullet::create(), kEnemyShotDamage);
}

void BulletCache::ShootOneBullet(Vec2 start, const std::string& frameName) {
    if (!canShoot) return;
    shootBulletAt(start, aimedVelocity(start, kEnemyShotSpeed), frameName, false, Bullet::create(),
                  kEnemyShotDamage);
}

void BulletCache::ShootThreeBullet(Vec2 start, const std::string& frameName) {
    if (!canShoot) return;
    shootBulletAt(start, {0, -kMissileSpeed}, frameName, false, enemyDaoDanBullet::create(),
                  kEnemyShotDamage);
}

void BulletCache::ShootOneBulletAndRotateTo(Vec2 start, const std::string& frameName) {
    if (!canShoot) return;
    shootBulletAt(start, aimedVelocity(start, kAimedFastSpeed), frameName, false, Bullet::create(),
                  kEnemyShotDamage);
}

SpriteBatch* BulletCache::getBatchNode(const std::string& frameName) const {
    auto found = batchNodes.find(frameName);
    return found == batchNodes.end() ? nullptr : found->second.get();
}

std::vector<Bullet*> BulletCache::getBullets() const {
    std::vector<Bullet*> bullets;
    forEachBullet([&bullets](Bullet* bullet) { bullets.push_back(bullet); });
    return bullets;
}

void BulletCache::forEachBullet(const std::function<void(Bullet*)>& visit) const {
    for (const auto& [name, batch] : batchNodes)
        for (Node* child : batch->getChildren())
            if (auto* bullet = dynamic_cast<Bullet*>(child)) visit(bullet);
    for (Node* child : getChildren())
        if (auto* bullet = dynamic_cast<Bullet*>(child)) visit(bullet);
}

size_t BulletCache::getBulletCount() const {
    size_t count = 0;
    for (const auto& [name, batch] : batchNodes)
        count += batch->getChildrenCount();
    for (Node* child : getChildren())
        if (dynamic_cast<Bullet*>(child)) ++count;
    return count;
}
