#pragma once
#include "data/UserScores.h"
#include "engine/scene/Sprite.h"

// One row of the records screen: the place in a coloured figure on a disc, the score
// beside it and the date at the right; an empty place shows only its number.
class record_item : public engine::Sprite {
public:
    static constexpr int kBadgeTag = 120;
    static constexpr int kDateTag = 121;
    static constexpr int kPlaceTag = 122;
    static constexpr int kScoreTag = 123;
    static constexpr int kScoreShadowTag = 133;

    static record_item* create();
    bool init() override;
    void setData(const UserScores& record);
    // The highlighted (blue) or the plain row.
    void hightLight(bool highlighted);

protected:
    friend struct engine::Construct;
    record_item() = default;
};
