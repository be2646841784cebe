#pragma once
#include <string>

#include "engine/scene/Sprite.h"

// One stock in the store panel: the tool's picture on a tile with its count on a badge. The
// tile goes grey while the stock is empty.
class StoreToolIcon : public engine::Sprite {
public:
    static constexpr int kCountTag = 10;
    static constexpr int kBadgeTag = 11;
    static constexpr int kPictureTag = 12;

    static StoreToolIcon* create();
    bool init() override;
    // The tool's picture.
    void setImg(const std::string& frameName);
    // Shows the count.
    void setData(int count);

    int getval() const { return val; }
    void setval(int value) { val = value; }

protected:
    friend struct engine::Construct;
    StoreToolIcon() = default;

private:
    int val = 0;
};
