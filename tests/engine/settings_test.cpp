// loadSettings: each weight text reaches its own field of the engine.

#include "engine/settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/uchessEngine.h"

namespace {

TEST(loadSettings, EachWeightReachesItsField) {
    Settings s        = defaultSettings();
    s.pesomateriale   = "11";
    s.pesomobilita    = "12";
    s.pesospazio      = "13";
    s.pesosviluppo    = "14";
    s.pesostrpedonale = "15";
    s.pesoking        = "16";
    s.pesodoppiato    = "-17";
    s.pesoisolato     = "-18";
    s.pesoarretrato   = "-19";
    s.pesopassato     = "20";
    auto target       = std::make_unique<eng>();
    loadSettings(s, *target);
    EXPECT_EQ(target->materialWeight, 11);
    EXPECT_EQ(target->mobilityWeight, 12);
    EXPECT_EQ(target->spaceWeight, 13);
    EXPECT_EQ(target->developmentWeight, 14);
    EXPECT_EQ(target->pawnStructureWeight, 15);
    EXPECT_EQ(target->kingWeight, 16);
    EXPECT_EQ(target->doubledWeight, -17);
    EXPECT_EQ(target->isolatedWeight, -18);
    EXPECT_EQ(target->backwardWeight, -19);
    EXPECT_EQ(target->passedWeight, 20);
}

}  // namespace
