#pragma once
#include "data/TableReader.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ScrollView.h"
#include "kit/BaseProgress.h"
#include "kit/ButtonLayer.h"
#include "kit/ReadyButtons.h"
#include "screens/CharacterInfo.h"

// The craft screen: one page per craft in a strip paged by swipes or the arrow buttons, the
// craft's life, attack and speed as figures and bars, and a bottom panel with what the next
// upgrade adds and costs. Crafts unlock strictly in order, for gems or coins, and only the
// next one to unlock is offered (further locked crafts show their price greyed); an
// unlocked craft climbs upgrade levels 0..9 for coins. Showing an unlocked craft makes it
// the one flown in battle.
class CharacterLayer : public engine::Layer, public engine::ScrollViewDelegate {
public:
    static constexpr int kBackTag = 10;
    static constexpr int kPlayTag = 11;
    static constexpr int kPreviousTag = 20;
    static constexpr int kNextTag = 21;
    // A swipe turns the page when the finger travels further than this sideways.
    static constexpr float kSwipeDistance = 50;

    static CharacterLayer* create();
    bool init() override;
    ~CharacterLayer() override;

    // (Re)makes one page per craft, locked ones covered.
    void buildPlayers();
    // A page to the right for dx < 0, to the left for dx > 0, or none for 0; then everything
    // shown for the craft on the page.
    void adjustScrollView(float dx);
    // Unlocks or upgrades the craft on the page.
    void upgradeClick(engine::Ref* sender);
    void menuItemCallBack(engine::Ref* sender);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;
    void scrollViewDidScroll(engine::ScrollView&) override {}

    int getpage() const { return page; }
    int pageCount() const { return static_cast<int>(roles.size()); }
    const RecordArray<RoleObject>& getroles() const { return roles; }
    engine::Node* getpageContainer() const { return pageContainer; }
    engine::ScrollView* getscrollView() const { return scrollView; }
    CharacterInfo* getstatsInfo() const { return statsInfo; }
    CharacterInfo* getgainsInfo() const { return gainsInfo; }
    BaseProgress* getlifeBar() const { return lifeBar; }
    BaseProgress* getattackBar() const { return attackBar; }
    BaseProgress* getspeedBar() const { return speedBar; }
    engine::Sprite* getcraftPicture() const { return craftPicture; }
    upgrade_button* getupgradeButton() const { return upgradeButton; }
    ButtonLayer* getbuttonLayer() const { return buttonLayer; }
    // The lock cover of a page, or null when the craft is unlocked.
    engine::Node* lockCover(int craft) const;

protected:
    friend struct engine::Construct;
    CharacterLayer() = default;

private:
    void turnPage(int craft);
    void rebuildAfterPurchase();

    RecordArray<RoleObject> roles;
    int page = 1;
    engine::Size pageSize;
    engine::Node* pageContainer = nullptr;     // the scroll view's content
    engine::ScrollView* scrollView = nullptr;  // child
    CharacterInfo* statsInfo = nullptr;        // child
    CharacterInfo* gainsInfo = nullptr;        // a child of the bottom panel
    BaseProgress* lifeBar = nullptr;           // children
    BaseProgress* attackBar = nullptr;
    BaseProgress* speedBar = nullptr;
    engine::Sprite* craftPicture = nullptr;   // a child of the bottom panel
    upgrade_button* upgradeButton = nullptr;  // a child of buttonLayer
    ButtonLayer* buttonLayer = nullptr;       // child
    engine::Vec2 touchStart;
    int touch_ = -1;
};
