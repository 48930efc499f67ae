#include "app/demos/TweenDemo.h"

#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"

namespace salvo {
namespace {

std::shared_ptr<Material> Lit(Color color) {
  auto m = std::make_shared<Material>();
  m->name = "lit";
  m->color = color;
  return m;
}

Transform* Box(const char* name, const std::shared_ptr<Material>& material, Vector3 position,
               float size = 0.8f) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(Vector3(size));
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = Meshes::Primitive(PrimitiveType::kBevelledBox);
  renderer->material = material;
  return go->transform();
}

// What a headless run shows of the demo: a line each second.
class Reporter : public Component {
 public:
  Ref<Transform> spinner, jumper;
  void Start() override { InvokeRepeating("Report", &Reporter::Report, 1.f, 1.f); }
  void Report() {
    const Vector3 f = spinner->forward();
    std::printf(
        "tween demo: t=%.2f s, %d tweens, full-turn box facing (%.2f, %.2f), jumper at "
        "y=%.2f\n",
        Time::time(), Tweens::activeCount(), f.x, f.z, jumper->position().y);
  }
};

}  // namespace

void TweenDemo::Build() {
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag("MainCamera");
  Camera* camera = cameraObject->AddComponent<Camera>();
  cameraObject->transform()->SetPositionAndRotation(Vector3(1.5f, 5.f, -17.f),
                                                    Quaternion::Euler(3.f, 0.f, 0.f));
  // A slow zoom in and out, in real time so it ignores the time scale.
  DOFieldOfView(camera, 50.f, 3.f)
      .SetLoops(-1, LoopType::kYoyo)
      .SetEase(Ease::kInOutSine)
      .SetIgnoreTimeScale();

  // One box per ease family, out and back along x.
  const Ease::Type eases[] = {Ease::kLinear,     Ease::kInOutSine,  Ease::kInOutQuad,
                              Ease::kInOutCubic, Ease::kInOutQuart, Ease::kInOutQuint,
                              Ease::kInOutExpo,  Ease::kInOutCirc,  Ease::kOutBack,
                              Ease::kOutElastic, Ease::kOutBounce};
  const auto blue = Lit(Color(0.3f, 0.55f, 0.9f));
  for (int i = 0; i < static_cast<int>(std::size(eases)); ++i) {
    Transform* box = Box("ease", blue, Vector3(-2.f, 11.f - 0.9f * i, 0.f), 0.6f);
    DOMoveX(box, 1.f, 1.5f).SetEase(eases[i]).SetLoops(-1, LoopType::kYoyo).SetDelay(0.5f);
  }

  // The same -360 about y, the short way (no turn) and beyond 360 (a full turn).
  const auto orange = Lit(Color(0.95f, 0.55f, 0.2f));
  Transform* still = Box("shortest", orange, Vector3(3.5f, 8.f, 0.f));
  DOLocalRotate(still, Vector3(0, -360, 0), 2.f).SetLoops(-1);
  Transform* spinner = Box("beyond360", orange, Vector3(5.5f, 8.f, 0.f));
  DOLocalRotate(spinner, Vector3(0, -360, 0), 2.f, RotateMode::kFastBeyond360)
      .SetEase(Ease::kLinear)
      .SetLoops(-1);

  // A jump, a full spin while shrinking, a pause, and back to size: looped.
  const auto green = Lit(Color(0.35f, 0.8f, 0.4f));
  Transform* jumper = Box("jumper", green, Vector3(4.5f, 4.5f, 0.f));
  Sequence::Create()
      .Append(DOLocalMoveY(jumper, 1.f, 0.3f).SetRelative().SetEase(Ease::kOutQuad))
      .Append(DOLocalMoveY(jumper, -1.f, 0.3f).SetRelative().SetEase(Ease::kInQuad))
      .Append(
          DOLocalRotate(jumper, Vector3(0, 360, 0), 0.6f, RotateMode::kFastBeyond360).SetRelative())
      .Join(DOScale(jumper, 0.3f, 0.6f))
      .AppendInterval(0.3f)
      .Append(DOScale(jumper, 0.8f, 0.4f).SetEase(Ease::kOutBack))
      .SetLoops(-1);

  // A punch of the scale every 1.5 s, and a colour pulse through the material.
  const auto red = Lit(Color(0.9f, 0.25f, 0.25f));
  Transform* punched = Box("punched", red, Vector3(4.5f, 1.f, 0.f));
  Sequence::Create()
      .Append(DOPunchScale(punched, Vector3(0.4f), 0.6f, 6))
      .AppendInterval(0.9f)
      .SetLoops(-1);
  MeshRenderer* renderer = punched->gameObject()->GetComponent<MeshRenderer>();
  Tweens::To(
      renderer, [red] { return red->color; }, [red](Color c) { red->color = c; },
      Color(1.f, 0.9f, 0.2f), 1.f)
      .SetLoops(-1, LoopType::kYoyo)
      .SetEase(Ease::kInOutSine);

  auto* reporter = cameraObject->AddComponent<Reporter>();
  reporter->spinner = spinner;
  reporter->jumper = jumper;
}

}  // namespace salvo
