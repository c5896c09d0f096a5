// Loading helpers shared by the skeleton runtime tests.
#pragma once

#include "skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skeltest {

inline std::string Fixture(const std::string& name) { return std::string(SKELETON_FIXTURES) + "/" + name; }

// An atlas and a skeleton read from fixture files; the test fails when either does not load.
struct Loaded {
    std::unique_ptr<tarn::skel::Atlas> atlas;
    std::unique_ptr<tarn::skel::SkeletonData> data;
};

inline Loaded Load(const std::string& json, const std::string& atlas = "") {
    Loaded loaded;
    std::string error;
    const tarn::skel::Services services;
    if (!atlas.empty()) {
        loaded.atlas = tarn::skel::Atlas::Load(Fixture(atlas), services, nullptr, error);
        EXPECT_TRUE(loaded.atlas) << error;
    }
    loaded.data = tarn::skel::SkeletonData::LoadJson(Fixture(json), loaded.atlas.get(), services, error);
    EXPECT_TRUE(loaded.data) << error;
    return loaded;
}

}  // namespace skeltest
