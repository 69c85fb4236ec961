#pragma once

#include <gtest/gtest.h>

#include "core/DrawClips.h"
#include "core/GameObjectBase.h"
#include "core/PauseFlags.h"

// Every object test starts and ends with an empty registry, no layer entries, no typed
// list entries and all freeze bytes clear.
class ObjectTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(CGameObjectBase::RegisteredCount(), 0u); }
    void TearDown() override {
        KillObjectsUpTo(9999);
        EXPECT_EQ(CGameObjectBase::RegisteredCount(), 0u);
        PauseFlag = CutInFreezeFlag = CutInShownFlag = 0;
        PlayFieldClip = &PlayFieldRect;
    }
};
