/*
 * Gives the physics tests a world to run in, short helpers to fill it, and a component that turns
 * events into text. Tests create objects with Box, add a body with Body where needed, attach a
 * Recorder to those whose events matter, and read the shared log after running frames.
 */
#pragma once
// A fresh application run with a fresh physics world, and helpers to build bodies.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace salvo::testing {

// Writes every event it receives to one shared log, so events to destroyed objects show.
class Recorder : public Component, public PhysicsListener {
 public:
  // A function-local static is made on first use and outlives the objects that write to it, so it
  // also carries over from test to test until cleared.
  static std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
  }
  // How often a line is in the log.
  static long Count(const std::string& line) {
    return static_cast<long>(std::count(log().begin(), log().end(), line));
  }
  std::string Prefix() const { return gameObject()->name() + ":"; }
  void OnTriggerEnter(Collider& other) override {
    log().push_back(Prefix() + "enter " + other.gameObject()->name());
  }
  void OnTriggerExit(Collider& other) override {
    log().push_back(Prefix() + "exit " + other.gameObject()->name());
  }
  void OnCollisionEnter(const Collision& collision) override {
    log().push_back(Prefix() + "hit " + collision.gameObject()->name());
  }
  void OnCollisionExit(const Collision& collision) override {
    log().push_back(Prefix() + "part " + collision.gameObject()->name());
  }
};

class PhysicsFixture : public EngineFixture {
 protected:
  // The engine's own setup runs before physics is installed, and the log is emptied last so that
  // no line from an earlier test remains.
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::Install();
    Recorder::log().clear();
  }

  static GameObject* Box(const std::string& name, Vector3 position, Vector3 size = Vector3(1.f),
                         Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Sets the world position, even when a parent is given.
    go->transform()->SetPosition(position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  static Rigidbody* Body(GameObject* go, bool kinematic, bool gravity = true) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
  }
};

}  // namespace salvo::testing
