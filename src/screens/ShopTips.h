#pragma once
#include <string>

// How the shops answer a touch: a floating message in the player's language and, when coins
// are short, the coin shop.
namespace shop_tips {

// The message of the text key, over whatever scene is running.
void show(const std::string& key);

// Opens the coin shop on the next frame. A touch on a pop-up must not open it from inside
// the pop-up's own call-back: the coin shop replaces the pop-up, which would be destroyed
// under the call still running in it. The running scene does it a frame later instead.
void openCoinShopNextFrame();

}  // namespace shop_tips
