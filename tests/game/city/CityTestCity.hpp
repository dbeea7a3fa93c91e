#pragma once
// The shipped city, generated once per test binary (it is the same every time).
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Resources.hpp"
#include "game/city/CityGenerator.hpp"

namespace game::test {

inline std::shared_ptr<const CityLayout> ShippedCityLayout() {
  static std::shared_ptr<const CityLayout> layout = [] {
    engine::Resources::SetContentRoot(STREETLINE_SOURCE_CONTENT);
    CityPlan plan;
    EXPECT_TRUE(CityPlan::Load("city/layout.json", plan));
    return std::make_shared<const CityLayout>(CityGenerator::Generate(plan));
  }();
  return layout;
}

}  // namespace game::test
