#pragma once
// A fresh application run per test, with helpers to run headless frames.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/time/FrameLoop.h"

namespace salvo::testing {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override { Application::BeginRun(1234); }
  void TearDown() override {
    Application::EndRun();
    Log::StopCapture();
  }
  // Runs `count` frames of the headless pace (1/60 s each).
  static void Frames(int count, double seconds = FrameLoop::kHeadlessFrameSeconds) {
    for (int i = 0; i < count; ++i)
      FrameLoop::RunFrame(seconds);
  }
};

}  // namespace salvo::testing
