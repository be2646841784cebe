#include <gtest/gtest.h>

#include <ostream>

#include "host/desktop/PortraitPicture.h"

namespace host {
namespace {

struct PictureCase {
    engine::Size window;
    engine::Size picture;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << "window " << c.window.width << " x " << c.window.height;
}

class HostPortraitPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(HostPortraitPicture, IsTheLargestPortraitThatFitsNeverSquarerThanTwoByThree) {
    EXPECT_EQ(portraitPicture(GetParam().window), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostPortraitPicture,
    testing::Values(PictureCase{{450, 800}, {450, 800}},     // a phone's shape: all of it
                    PictureCase{{320, 480}, {320, 480}},     // the squarest phone: all of it
                    PictureCase{{200, 1000}, {200, 1000}},   // taller than any phone: still all
                    PictureCase{{600, 800}, {533, 800}},     // portrait but too square: bars
                    PictureCase{{1000, 1000}, {667, 1000}},  // square
                    PictureCase{{800, 500}, {333, 500}},     // wide: a 2:3 picture as tall as it
                    PictureCase{{1920, 1080}, {720, 1080}}));

}  // namespace
}  // namespace host
