#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/camera/_3DCameraPoser.h"
#include "game/core/GameLayers.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/core/MoneyManager.h"
#include "game/run/Gate.h"
#include "game/run/GateBase.h"
#include "game/run/MissileManager.h"
#include "game/run/PlayerManager.h"
#include "game/ships/BattleshipBase.h"
#include "game/strike/PlayerShooter.h"
#include "game/strike/_3DButton.h"
#include "game/strike/_3DButtonListener.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/MapPanel.h"
#include "game/ui/ResultPanel.h"
#include "game/ui/UpgradeButton.h"

namespace salvo {

namespace {
// A tap holds for a few frames; the interface gets time to react before the next one.
constexpr int kTapFrames = 3, kAfterTapFrames = 20, kAfterPurchaseFrames = 45;
// The launch: a hold on the screen centre, tried again after a pause.
constexpr int kLaunchHoldFrames = 24, kAfterLaunchFrames = 30;
// Fastest finger move per frame, pixels, and the margin kept from the screen's edges.
constexpr float kMaxDragPerFrame = 240.f, kEdgeMargin = 60.f;
// Share of the remaining aim error the strike drag corrects each frame.
constexpr float kAimGain = 0.6f;
// Frames held on target without a volley leaving, and frames spent aiming at one part
// without getting on target, before the bot gives that part up for the attempt.
constexpr int kStallFrames = 45, kAimFrames = 45;
// Screen distance within which the parts around a given-up one are given up too, pixels.
constexpr float kGiveUpPixels = 24.f;
// Frames between two gatherings of the target's parts.
constexpr int kPartsFrames = 30;
// Steering finger height and strike finger height, as parts of the screen height.
constexpr float kSteerHeight = 0.3f, kStrikeHeight = 0.45f;
// The formation's count is capped (GateBalance): a gate cannot lift it past this.
constexpr int kMaxCount = 391;

bool Shown(const Component* c) {
  return c != nullptr && c->gameObject()->activeInHierarchy();
}

bool Shown(const Ref<GameObject>& object) {
  return object && object->activeInHierarchy();
}

Vector2 Centre() {
  return Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f);
}

// The formation's count after taking `gate` with `n` missiles.
int CountAfter(const GateBase& gate, int n) {
  if (const auto* arithmetic = dynamic_cast<const Gate*>(&gate))
    return std::min(Gate::Apply(arithmetic->gateType, arithmetic->amount, n), kMaxCount);
  return n;  // gold and upgrade gates change no count
}
}  // namespace

AutoplayBot::AutoplayBot(const Options& options)
    : options_(options), rng_(options.seed ^ 0x9e3779b97f4a7c15ull) {}

double AutoplayBot::Draw() {
  // splitmix64: the bot's choices never move the game's own random sequence.
  std::uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void AutoplayBot::BeginAttempt() {
  careless_ = Draw() < options_.carelessShare;
  continued_ = nullptr;
  pressedContinue_ = false;
  pair_ = nullptr;
  waitFrames_ = holdFrames_ = afterHold_ = stallFrames_ = aimFrames_ = 0;
  lastMissiles_ = -1;
  aim_ = Part();
  skipped_.clear();
  parts_.clear();
  partsAge_ = 0;
  if (finger_ == Finger::kDown)
    Up();
}

void AutoplayBot::Down(Vector2 at) {
  touches_.Down(0.0, at);
  position_ = at;
  finger_ = Finger::kDown;
  anyTouch_ = true;
}

void AutoplayBot::MoveBy(Vector2 delta) {
  position_ += delta;
  touches_.Move(0.0, position_);
  anyTouch_ = true;
}

void AutoplayBot::Up() {
  if (finger_ == Finger::kUp)
    return;
  touches_.Up(0.0, position_);
  finger_ = Finger::kUp;
  anyTouch_ = true;
}

void AutoplayBot::Drag(Vector2 delta) {
  delta = glm::clamp(delta, Vector2(-kMaxDragPerFrame), Vector2(kMaxDragPerFrame));
  if (finger_ == Finger::kUp) {
    Down(position_);
    return;
  }
  if (std::fabs(delta.x) < 0.5f && std::fabs(delta.y) < 0.5f)
    return;  // held still
  const Vector2 to = position_ + delta;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const bool outX = to.x < kEdgeMargin || to.x > w - kEdgeMargin;
  const bool outY = to.y < kEdgeMargin || to.y > h - kEdgeMargin;
  if (!outX && !outY) {
    MoveBy(delta);
    return;
  }
  // Lift, and come down next frame on the side the finger moves away from.
  Up();
  if (outX)
    position_.x = delta.x > 0.f ? kEdgeMargin : w - kEdgeMargin;
  if (outY)
    position_.y = delta.y > 0.f ? kEdgeMargin : h - kEdgeMargin;
}

void AutoplayBot::Step(GameManager::Phase phase) {
  touches_ = TouchScript();
  anyTouch_ = false;
  if (phase != phase_) {
    // Each phase starts with the finger up at its home: steering low, the strike look higher.
    phase_ = phase;
    Up();
    const float height = phase == GameManager::Phase::strike ? kStrikeHeight : kSteerHeight;
    position_ = Vector2(Screen::width() * 0.5f, Screen::height() * height);
  }
  Act(phase);
  if (anyTouch_)
    Input::Play(std::move(touches_));
}

void AutoplayBot::Act(GameManager::Phase phase) {
  if (holdFrames_ > 0) {
    if (--holdFrames_ == 0) {
      Up();
      waitFrames_ = afterHold_;
    }
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  GameManager* game = GameManager::Find();
  CanvasManager* canvas = CanvasManager::Find();
  if (game == nullptr || canvas == nullptr || Shown(canvas->whiteScreen)) {
    Up();  // loading
    return;
  }
  // Result panels: continue, once.
  if (!pressedContinue_)
    for (ResultPanel* panel : {static_cast<ResultPanel*>(canvas->completePanel.get()),
                               static_cast<ResultPanel*>(canvas->failPanel.get())})
      if (Shown(panel) && PressVisibleButton(panel->continueButton.get())) {
        continued_ = Ref<ResultPanel>(panel);
        pressedContinue_ = true;
        return;
      }
  // The progress map: its current card is the one that takes a press.
  if (Shown(canvas->mapPanel)) {
    if (MapPanel* map = MapPanel::Find())
      for (const Ref<MapButton>& card : map->mapButtons)
        if (card && PressVisibleButton(card->button.get()))
          return;
    Up();
    return;
  }
  switch (phase) {
    case GameManager::Phase::waiting:
      if (options_.upgrades && BuyUpgrade())
        return;
      Launch();
      return;
    case GameManager::Phase::run:
      Run();
      return;
    case GameManager::Phase::strike:
      Strike();
      return;
    default:
      Up();  // set-up, the launch's flight, the end move, the panels opening, boat
      return;
  }
}

bool AutoplayBot::PressVisibleButton(Button* button) {
  if (button == nullptr || !button->usable())
    return false;
  const auto* rect = button->GetComponent<RectTransform>();
  if (rect == nullptr)
    return false;
  const Vector2 at = rect->screenRect().center();
  const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (at.x < 0.f || at.y < 0.f || at.x > size.x || at.y > size.y)
    return false;  // off screen
  Up();
  Down(at);
  holdFrames_ = kTapFrames;
  afterHold_ = kAfterTapFrames;
  return true;
}

bool AutoplayBot::BuyUpgrade() {
  const int money = MoneyManager::money();
  for (UpgradeButton* upgrade : Scene::Current().FindObjectsOfType<UpgradeButton>()) {
    if (upgrade->price > money || Shown(upgrade->blackOut))
      continue;
    if (PressVisibleButton(upgrade->upgradeButton.get())) {
      afterHold_ = kAfterPurchaseFrames;
      return true;
    }
  }
  return false;
}

void AutoplayBot::Launch() {
  Up();
  Down(Centre());
  holdFrames_ = kLaunchHoldFrames;
  afterHold_ = kAfterLaunchFrames;
}

void AutoplayBot::Run() {
  PlayerManager* player = PlayerManager::Find();
  const LevelManager* levels = LevelManager::Find();
  const Level* level = levels != nullptr ? levels->activeLevel.get() : nullptr;
  const MissileManager* formation = MissileManager::Find();
  Transform* frame = player != nullptr ? player->transform()->parent() : nullptr;
  if (frame == nullptr || level == nullptr || formation == nullptr) {
    Up();
    return;
  }
  const Vector3 self = player->transform()->localPosition();
  // The nearest pair ahead whose gates both still stand.
  const GateBase* nearest = nullptr;
  float nearestZ = std::numeric_limits<float>::max();
  if (gatesOf_.get() != level) {  // empty once that level's scene is gone
    gatesOf_ = levels->activeLevel;
    gates_.clear();
    for (GateBase* gate : level->GetComponentsInChildren<GateBase>(true))
      gates_.emplace_back(gate);
  }
  for (const Ref<GateBase>& ref : gates_) {
    const GateBase* gate = ref.get();
    if (gate == nullptr || !gate->gameObject()->activeInHierarchy() || !gate->otherGate ||
        !gate->otherGate->gameObject()->activeInHierarchy())
      continue;
    const float z = frame->InverseTransformPoint(gate->transform()->position()).z - self.z;
    if (z > 0.f && z < nearestZ) {
      nearestZ = z;
      nearest = gate;
    }
  }
  float aimX = 0.f;
  if (nearest != nullptr) {
    const GateBase* a = nearest;
    const GateBase* b = nearest->otherGate.get();
    if (a->transform()->position().x > b->transform()->position().x)
      std::swap(a, b);  // one identity per pair whichever gate was met first
    if (pair_ != a) {
      pair_ = a;
      pickWorse_ = careless_ || Draw() < options_.slipChance;
    }
    const int n = formation->openedMissiles;
    const int countA = CountAfter(*a, n), countB = CountAfter(*b, n);
    // Better: the larger count; on a tie the gate that pays (gold, upgrade) over a plain one.
    const auto pays = [](const GateBase* g) { return dynamic_cast<const Gate*>(g) == nullptr; };
    bool aBetter = countA != countB ? countA > countB : pays(a) || !pays(b);
    if (pickWorse_)
      aBetter = !aBetter;
    const GateBase* pick = aBetter ? a : b;
    aimX = frame->InverseTransformPoint(pick->transform()->position()).x;
  }
  aimX = std::clamp(aimX, -player->clampValue, player->clampValue);
  // The run turns each pixel of drag into xSpeed x frame seconds x gain of steering target.
  const float perPixel = player->xSpeed * static_cast<float>(FrameLoop::kHeadlessFrameSeconds) *
                         player->screenMultiplier;
  const float target = player->targetX == -1.f ? self.x : player->targetX;
  Drag(Vector2(perPixel > 0.f ? (aimX - target) / perPixel : 0.f, 0.f));
}

// The camera's matrices once a frame; screen points as Camera::WorldToScreenPoint gives them.
struct AutoplayBot::ScreenProjection {
  explicit ScreenProjection(const Camera& camera)
      : cam(camera), toView(camera.worldToCameraMatrix()), projection(camera.projectionMatrix()) {}
  Vector3 operator()(const Vector3& world) const {
    const Vector3 v = Matrix::MultiplyPoint3x4(toView, world);
    const glm::vec4 clip = projection * glm::vec4(v, 1.f);
    const float w = clip.w != 0.f ? clip.w : 1e-6f;
    return cam.ViewportToScreenPoint(
        Vector3((clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, v.z));
  }
  const Camera& cam;
  const Matrix4x4 toView;
  const Matrix4x4 projection;
};

void AutoplayBot::Strike() {
  const CameraManager* cameras = CameraManager::Find();
  const Camera* cam = cameras != nullptr ? cameras->mainCam.get() : nullptr;
  const _3DButtonListener* listener = _3DButtonListener::Find();
  const _3DCameraPoser* look = _3DCameraPoser::Find();
  const PlayerShooter* shooter = PlayerShooter::Find();
  if (cam == nullptr || listener == nullptr || look == nullptr || shooter == nullptr ||
      !look->rotationSetuped()) {
    Up();
    return;
  }
  const Vector2 centre = Centre();
  bool giveUp = false;
  if (HoldsFire(OnTarget(*cam, *listener, centre), static_cast<int>(shooter->allMissiles.size()),
                giveUp))
    return;
  const ScreenProjection toScreen(*cam);
  if (giveUp)
    GiveUpAim(toScreen, centre);
  // A new part to aim at when the last one is gone or behind the camera.
  if (!Usable(aim_) || toScreen(aim_.part->transform()->position()).z <= 0.f)
    if (!PickAim(*listener, toScreen, centre)) {
      Up();  // nothing left to aim at
      return;
    }
  DragTowardsAim(*look, toScreen, centre);
}

bool AutoplayBot::OnTarget(const Camera& cam, const _3DButtonListener& listener,
                           Vector2 centre) const {
  const Ray ray = cam.ScreenPointToRay(Vector3(centre, 0.f));
  // On target: the crosshair holds a live ship's button with a strikeable part behind it,
  // which is what a volley needs.
  RaycastHit hit;
  if (!Physics::Raycast(ray, hit, listener.hitRange, 1u << GameLayers::k3DButton))
    return false;
  const auto* button = hit.collider->gameObject()->GetComponent<_3DButton>();
  const auto* ship = button != nullptr ? button->GetComponentInParent<BattleshipBase>() : nullptr;
  return button != nullptr && (ship == nullptr || !ship->destroyedShip) &&
         Physics::Raycast(ray, hit, listener.hitRange, GameLayers::StrikeMask());
}

bool AutoplayBot::HoldsFire(bool onTarget, int missiles, bool& giveUp) {
  if (!onTarget || missiles != lastMissiles_)
    stallFrames_ = 0;
  lastMissiles_ = missiles;
  if (onTarget) {
    aimFrames_ = 0;
    if (++stallFrames_ < kStallFrames) {
      Drag(Vector2(0.f));  // hold fire
      return true;
    }
    // Held on target without a volley leaving: the parts here are no use.
    stallFrames_ = 0;
    giveUp = true;
  } else if (++aimFrames_ > kAimFrames) {
    // Aimed at a part this long without getting on target (no button over it, or out of
    // the look's reach): try elsewhere.
    giveUp = true;
  }
  return false;
}

bool AutoplayBot::Usable(const Part& p) const {
  return p.part && p.ship && !p.ship->destroyedShip && p.part->enabled() &&
         p.part->gameObject()->activeInHierarchy() && skipped_.count(p.part.get()) == 0;
}

void AutoplayBot::GiveUpAim(const ScreenProjection& toScreen, Vector2 centre) {
  // Fragments lie behind each other and carry trigger copies at the same place, so every
  // part that shows near the given-up one is given up with it, for the rest of the attempt.
  const Vector2 here =
      Usable(aim_) ? Vector2(toScreen(aim_.part->transform()->position())) : centre;
  for (const Part& entry : parts_)
    if (Usable(entry) &&
        glm::length(Vector2(toScreen(entry.part->transform()->position())) - here) < kGiveUpPixels)
      skipped_.insert(entry.part.get());
  if (aim_.part)
    skipped_.insert(aim_.part.get());
  aim_ = Part();
}

void AutoplayBot::GatherParts(const _3DButtonListener& listener) {
  // Gathered again now and then: walking thousands of fragments every frame would cost
  // more than the frame itself.
  partsAge_ = kPartsFrames;
  parts_.clear();
  for (const Ref<BattleshipBase>& ship : listener.battleships)
    if (ship && !ship->destroyedShip)
      for (Collider* part : ship->GetComponentsInChildren<Collider>())
        if (((1u << part->gameObject()->layer()) & GameLayers::StrikeMask()) != 0)
          parts_.push_back({Ref<Collider>(part), ship});
}

bool AutoplayBot::PickAim(const _3DButtonListener& listener, const ScreenProjection& toScreen,
                          Vector2 centre) {
  if (--partsAge_ <= 0 || parts_.empty())
    GatherParts(listener);
  // Of the live ships' strikeable parts, the one nearest the crosshair on screen, else (all
  // behind the camera) the one nearest the view's direction.
  const Transform* view = toScreen.cam.transform();
  float best = std::numeric_limits<float>::max(), bestFacing = -2.f;
  const Part* front = nullptr;
  const Part* behind = nullptr;
  for (const Part& entry : parts_) {
    if (!Usable(entry))
      continue;
    // A fragment's origin is its middle.
    const Vector3 at = entry.part->transform()->position();
    const Vector3 screen = toScreen(at);
    if (screen.z > 0.f) {
      const float d = glm::length(Vector2(screen) - centre);
      if (d < best) {
        best = d;
        front = &entry;
      }
    } else if (front == nullptr) {
      const float facing = glm::dot(glm::normalize(at - view->position()), view->forward());
      if (facing > bestFacing) {
        bestFacing = facing;
        behind = &entry;
      }
    }
  }
  if (front == nullptr && behind == nullptr)
    return false;
  const Part& pick = front != nullptr ? *front : *behind;
  if (pick.part != aim_.part)
    aimFrames_ = 0;
  aim_ = pick;
  return true;
}

void AutoplayBot::DragTowardsAim(const _3DCameraPoser& look, const ScreenProjection& toScreen,
                                 Vector2 centre) {
  const Camera& cam = toScreen.cam;
  const Transform* view = cam.transform();
  const Vector3 at = aim_.part->transform()->position();
  const Vector3 aim = toScreen(at);
  if (aim.z <= 0.f) {
    // Behind the camera: turn the look towards its side as fast as a finger goes.
    const Vector3 to = glm::normalize(at - view->position());
    const float up = glm::dot(to, view->up());
    Drag(kMaxDragPerFrame * Vector2(glm::dot(to, view->right()) >= 0.f ? 1.f : -1.f,
                                    std::fabs(up) > 0.5f ? glm::sign(up) : 0.f));
    return;
  }
  // Screen pixels to drag pixels: the focus moves a fixed distance per pixel of drag; the
  // view spans 2 d tan(fov / 2) metres over the screen height at the target's distance.
  const float metresPerScreenPixel = 2.f * aim.z * std::tan(glm::radians(cam.fieldOfView * 0.5f)) /
                                     static_cast<float>(Screen::height());
  const float g = std::sqrt(Screen::dpi()) / look.refDpiRooted;
  const float perDrag = Input::kAxisUnitsPerPixel * look.sensitivity * look.smoothing / g;
  const float perDragX = perDrag * static_cast<float>(Screen::width()) / look.refWidth;
  const float perDragY = perDrag * static_cast<float>(Screen::height()) / look.refHeight *
                         *_3DCameraPoser::sensitivityMultiplierY;
  const Vector2 error = Vector2(aim) - centre;
  Drag(kAimGain * Vector2(error.x * metresPerScreenPixel / perDragX,
                          error.y * metresPerScreenPixel / perDragY));
}

}  // namespace salvo
