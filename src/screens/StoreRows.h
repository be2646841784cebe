#pragma once
#include "data/CoinsObject.h"
#include "data/StoreObject.h"
#include "engine/scene/Sprite.h"

// The rows of the two shops and the price plates on them. Touching a row buys it; the plate
// only shows the price.

// The coin price plate of a store row.
class coins_btn_buy : public engine::Sprite {
public:
    static constexpr int kPriceTag = 10;

    static coins_btn_buy* create();
    bool init() override;
    void setData(int price);

protected:
    friend struct engine::Construct;
    coins_btn_buy() = default;
};

// The gem price plate of a coin shop row.
class gems_btn_buy : public engine::Sprite {
public:
    static constexpr int kPriceTag = 10;

    static gems_btn_buy* create();
    bool init() override;
    void setData(int price);

protected:
    friend struct engine::Construct;
    gems_btn_buy() = default;
};

// A store row: the pack's picture, its name over its description in the player's language,
// and its price.
class buy_item : public engine::Sprite {
public:
    static constexpr int kIntroTag = 120;
    static constexpr int kPriceTag = 122;
    static constexpr int kTitleTag = 123;
    static constexpr int kPictureTag = 124;
    static constexpr int kTitleShadowTag = 133;

    static buy_item* create();
    bool init() override;
    void setData(const StoreObject& pack);
    // The blue row (the one touched last) or the plain one.
    void hightLight(bool selected);

protected:
    friend struct engine::Construct;
    buy_item() = default;
};

// A coin shop row: a coin, the amount of coins and the price in gems.
class coins_item : public engine::Sprite {
public:
    static constexpr int kAmountShadowTag = 120;
    static constexpr int kCoinTag = 121;
    static constexpr int kPriceTag = 122;
    static constexpr int kAmountTag = 123;

    static coins_item* create();
    bool init() override;
    void setData(const CoinsObject& pack);
    void hightLight(bool selected);

protected:
    friend struct engine::Construct;
    coins_item() = default;
};
