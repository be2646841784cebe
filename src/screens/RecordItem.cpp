/*
 * Builds the parts of a record row once, in init, and refills them in setData, which finds each
 * part again by its tag. Since the table reuses rows for other records, setData writes the score,
 * date, place, colours and background anew on each call. An empty record blanks the score and date
 * but still gets its place number.
 */
#include "screens/RecordItem.h"

#include "engine/core/Create.h"
#include "engine/core/Log.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/NumberLabel.h"
#include "frame/Global.h"
#include "kit/Caption.h"

using namespace engine;

namespace {

// The first three places in red, orange and yellow; the others white.
Color3B placeColour(int place) {
    switch (place) {
        case 1:
            return {205, 60, 45};
        case 2:
            return {253, 163, 54};
        case 3:
            return {255, 234, 0};
        default:
            return {255, 255, 255};
    }
}

Label* addRowLabel(Node* row, float fontSize, float boxWidth, Label::Alignment alignment, Vec2 at, int tag) {
    Label* label = Label::create("", global::GetFontFamaliy(), fontSize, {boxWidth, 0}, alignment);
    label->setAnchorPoint({0, 0});
    label->setPosition(at);
    row->addChild(label, 0, tag);
    return label;
}

}  // namespace

record_item* record_item::create() {
    return engine::create<record_item>();
}

bool record_item::init() {
    if (!Sprite::init()) return false;
    setSpriteFrame("table_item_bg_normal.png");
    const Size s = getContentSize();
    const float w = s.width, h = s.height;

    // One unit right of and below the score label that follows, and added first so that the score
    // is drawn over it.
    Label* shadow = addRowLabel(this, 16, w - 50, Label::Alignment::Left, {43, 11}, kScoreShadowTag);
    shadow->setColor(caption::kShadowColour);
    shadow->setOpacity(caption::kShadowOpacity);
    addRowLabel(this, 16, w - 50, Label::Alignment::Left, {42, 12}, kScoreTag)->setColor({254, 241, 135});

    Sprite* badge = Sprite::createWithSpriteFrameName("min-cile-bg.png");
    badge->setPosition(22, h / 2);
    badge->setOpacity(100);
    addChild(badge, 0, kBadgeTag);

    if (NumberLabel* place = NumberLabel::create("", "numbers_green_10.png", 10, 14, '.')) {
        place->setPosition(17, h / 2 - 7);
        place->setColor({251, 224, 45});
        addChild(place, 0, kPlaceTag);
    }
    addRowLabel(this, 10, w - 8, Label::Alignment::Right, {0, 16}, kDateTag)->setColor({0, 135, 157});
    return true;
}

void record_item::setData(const UserScores& record) {
    // A score of 0 or less marks a place nobody has filled yet.
    const bool empty = record.getiScores() < 1;
    const std::string score = empty ? "" : format("%d", record.getiScores());
    caption::setText(this, {kScoreShadowTag, kScoreTag}, score);
    caption::setText(this, {kDateTag}, empty ? "" : record.getdate());

    // The order id counts from 0: id 0 becomes place 1 in red, id 3 becomes place 4 in white.
    // RecordLayer::cellForIndex stores the row's index there before it calls setData.
    const int place = record.getorderid() + 1;
    if (auto* figure = dynamic_cast<NumberLabel*>(getChildByTag(kPlaceTag))) {
        figure->setString(format("%d", place));
        figure->setColor(placeColour(place));
    }
    // Replaces the yellow set in init; the shadow keeps its own colour.
    if (Node* label = getChildByTag(kScoreTag)) label->setColor(placeColour(place));
    hightLight(record.getSelected());
}

void record_item::hightLight(bool highlighted) {
    setSpriteFrame(highlighted ? "table_item_bg_blue.png" : "table_item_bg_normal.png");
}
