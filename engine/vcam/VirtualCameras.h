#pragma once
// The virtual cameras and brains of a run, and the camera-brain stage of the frame that
// drives them: every enabled virtual camera computes its state, then every enabled brain
// shows the winner on its real camera.
namespace salvo {

class VirtualCamera;
class VirtualCameraBrain;

class VirtualCameras {
 public:
  // Adds the camera-brain stage hook for a run; call after Application::BeginRun (the
  // camera lists themselves are class-wide and start empty with the run).
  static void Install();

  // The enabled virtual camera with the highest priority (of equals, the one enabled
  // last); null when none is enabled.
  static VirtualCamera* Highest();

 private:
  friend class VirtualCamera;
  friend class VirtualCameraBrain;
  static void Add(VirtualCamera* camera);
  static void Remove(VirtualCamera* camera);
  static void Add(VirtualCameraBrain* brain);
  static void Remove(VirtualCameraBrain* brain);
  static void RunStage();
};

}  // namespace salvo
