/*
 * Runs the linked tests under a temporary home, set up first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_home.h"

int main(int argc, char** argv) {
  qv::testing::useTemporaryHome();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
