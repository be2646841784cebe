/*
 * Builds the whole panel once in init: the veil, a centred content layer, two frames, then the
 * title and the figure rows. Later updates reach the labels through their tags on the content
 * layer, so the texts must stay its direct children.
 */
#include "kit/GameBox.h"

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/NineSlice.h"
#include "frame/LangText.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

// The panel frames keep their corners inside their outer thirds.
constexpr NineSlice::Insets kPanelInsets{20, 20, 20, 20};

void addFrame(Node* box, const char* frameName, Size size, uint8_t opacity) {
    NineSlice* frame = NineSlice::create(frameName, kPanelInsets);
    if (!frame) return;
    frame->setPreferredSize(size);
    // The centre of the box, 140,100, for a frame of any size, so frames of different sizes lie
    // concentric.
    frame->setPosition(GameBox::kBoxWidth / 2, GameBox::kBoxHeight / 2);
    frame->setOpacity(opacity);
    box->addChild(frame);
}

// A caption and its value on one row, both from their left middle. A caption too long for
// its column (some languages say it at length) is narrowed so that it never runs into the
// value.
void addRow(Node* box, const char* captionKey, float y, int valueTag) {
    constexpr float kCaptionX = 40, kValueX = 165, kGap = 8;
    if (Label* name = caption::add(box, LangText::LocalString(captionKey), 16, {kCaptionX, y})) {
        name->setAnchorPoint({0, 0.5f});
        // The room is 165 - 40 - 8 = 117 points. A caption 130 wide gets a horizontal scale of
        // 0.9; its height is kept, so the rows still look alike.
        const float room = kValueX - kCaptionX - kGap, width = name->getContentSize().width;
        if (width > room) name->setScaleX(room / width);
    }
    // The value starts at 0 and carries the tag by which setData finds it.
    if (Label* value = caption::add(box, "0", 16, {kValueX, y}, valueTag)) value->setAnchorPoint({0, 0.5f});
}

}  // namespace

GameBox* GameBox::create() {
    return engine::create<GameBox>();
}

bool GameBox::init() {
    if (!ColorLayer::initWithColor({0, 0, 0, 100})) return false;
    // With the anchor honoured, a position given to the panel means its centre; the content layer
    // gets the same treatment below.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    Size win = getContentSize();
    Contentlayer = Layer::create();
    Contentlayer->setContentSize({kBoxWidth, kBoxHeight});
    Contentlayer->setIgnoreAnchorPointForPosition(false);
    Contentlayer->setAnchorPoint({0.5f, 0.5f});
    Contentlayer->setPosition(win.width / 2, win.height / 2);
    addChild(Contentlayer);

    addFrame(Contentlayer, "content_box1.png", {kBoxWidth, kBoxHeight}, 150);
    // Added second to lie over the larger frame. Being 20 points smaller both ways, it leaves a
    // rim of 10 on each side.
    addFrame(Contentlayer, "content_box0.png", {kBoxWidth - 20, kBoxHeight - 20}, 200);
    // The shadow goes in before the title so that it is drawn beneath, two points lower.
    if (Label* shadow = caption::add(Contentlayer, "", 24, {140, 170}, kTitleShadowTag))
        shadow->setColor({100, 100, 100});
    if (Label* title = caption::add(Contentlayer, "", 24, {140, 172}, kTitleTag))
        title->setColor({255, 255, 255});
    addRow(Contentlayer, "DefineLife", 135, kLivesLostTag);
    addRow(Contentlayer, "DamageCount", 110, kEnemiesTag);
    addRow(Contentlayer, "DefinePoint", 85, kPointsTag);
    return true;
}

void GameBox::setTitle(const std::string& text) {
    // Both labels change together, or the shadow would show another text than the title.
    caption::setText(Contentlayer, {kTitleShadowTag, kTitleTag}, text);
}

void GameBox::setData(int livesLost, int enemiesDamaged, int points) {
    caption::setText(Contentlayer, {kLivesLostTag}, format("%d", livesLost));
    caption::setText(Contentlayer, {kEnemiesTag}, format("%d", enemiesDamaged));
    caption::setText(Contentlayer, {kPointsTag}, format("%d", points));
}
